/*
 * Turns a description of subtitles into an index text and the packet stream it points into.
 * BuildVobSub puts the subpictures of all languages in order of time, has each encoded by
 * EncodeUnit and split into packets by UnitPackets, and notes the stream position where each
 * begins. The stream must be built before the index text, which lists those positions language by
 * language. Rows, areas and times that the formats cannot hold are refused with
 * std::invalid_argument.
 */
#include "filter/caprel/tests/vobsub_writer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace caprel::fixture {

namespace {

// High byte first. Only the low 16 bits are kept, so the range is the caller's to check.
void Be16(std::vector<std::uint8_t>& out, std::size_t v) {
  out.push_back(static_cast<std::uint8_t>(v >> 8));
  out.push_back(static_cast<std::uint8_t>(v));
}

// Packs four-bit values into bytes, high half first. While high_ is false the last byte is half
// filled, so bytes is not empty and back() is valid.
class NibbleWriter {
 public:
  void Put(unsigned nibble) {
    if (high_) {
      bytes.push_back(static_cast<std::uint8_t>(nibble << 4));
    } else {
      bytes.back() |= static_cast<std::uint8_t>(nibble);
    }
    high_ = !high_;
  }
  // Most significant nibble first, with leading zeros kept: code 0x40 in three nibbles goes out as
  // 0, 4, 0.
  void PutCode(unsigned code, int nibbles) {
    for (int i = nibbles - 1; i >= 0; --i) Put(code >> (4 * i) & 0x0F);
  }
  // The low half of an unfinished byte is already zero from Put; the next nibble simply opens a
  // new byte.
  void Align() { high_ = true; }
  std::vector<std::uint8_t> bytes;

 private:
  bool high_ = true;
};

// Runs of 1-3, 4-15, 16-63 and 64-255 pixels take 1, 2, 3 and 4 nibbles; the
// last run of a row is written as "to the end of the row".
void EncodeRow(const std::string& row, NibbleWriter& w) {
  std::size_t x = 0;
  while (x < row.size()) {
    std::size_t end = row.find_first_not_of(row[x], x);
    if (end == std::string::npos) end = row.size();
    unsigned value = static_cast<unsigned>(row[x] - '0') & 3;
    if (end == row.size()) {
      // A count of zero means "to the end of the row": value 3 becomes 00 03, however many pixels
      // are left.
      w.PutCode(value, 4);
      break;
    }
    for (std::size_t n = end - x; n > 0;) {
      // A code counts at most 255 pixels, so 300 pixels of value 3 become a run of 255 (03 FF) and
      // one of 45 (0B 7).
      unsigned run = static_cast<unsigned>(std::min<std::size_t>(n, 255));
      unsigned code = run << 2 | value;
      // The leading zero bits tell a reader how long the code is. A run of 16 with value 0 is 0x40
      // and needs three nibbles: in two, its first nibble 4 would read as a complete run of one
      // pixel.
      w.PutCode(code, run < 4 ? 1 : run < 16 ? 2 : run < 64 ? 3 : 4);
      n -= run;
    }
    x = end;
  }
  // Each row starts on a whole byte, also after an odd number of nibbles.
  w.Align();
}

// Takes every second row: from 0 for the top field, from 1 for the bottom. A picture of one row
// has an empty bottom field.
void Field(const Subpicture& sp, std::size_t first, NibbleWriter& w) {
  for (std::size_t row = first; row < sp.rows.size(); row += 2) EncodeRow(sp.rows[row], w);
}

std::uint8_t NibblePair(std::uint8_t high, std::uint8_t low) { return static_cast<std::uint8_t>(high << 4 | (low & 0x0F)); }

// Splits a 33-bit time into 3, 15 and 15 bits, each group followed by a marker bit of 1. With
// prefix 2, 90000 (one second) becomes 21 00 05 BF 21.
void PutPts(std::vector<std::uint8_t>& out, std::uint64_t pts, std::uint8_t prefix) {
  out.push_back(static_cast<std::uint8_t>(prefix << 4 | (pts >> 29 & 0x0E) | 1));
  Be16(out, static_cast<std::size_t>((pts >> 14 & 0xFFFE) | 1));
  Be16(out, static_cast<std::size_t>((pts << 1 & 0xFFFE) | 1));
}

void PackHeader(const VobSub& d, std::vector<std::uint8_t>& out) {
  out.insert(out.end(), {0x00, 0x00, 0x01, 0xBA});
  if (d.mpeg1Packs) {
    out.insert(out.end(), {0x21, 0x00, 0x01, 0x00, 0x01, 0x80, 0x00, 0x01});
    return;
  }
  out.insert(out.end(), {0x44, 0x00, 0x04, 0x00, 0x04, 0x01, 0x01, 0x89, 0xC3});
  // The low three bits announce the stuffing bytes that follow: 3 gives 0xFB and then three bytes
  // of 0xFF. Both lines mask the count alike, so the two stay in step.
  out.push_back(static_cast<std::uint8_t>(0xF8 | (d.packStuffing & 7)));
  out.insert(out.end(), static_cast<std::size_t>(d.packStuffing & 7), 0xFF);
}

// A whole packet of another stream: start code, length, body.
void OtherPacket(std::vector<std::uint8_t>& out, std::uint8_t stream, std::vector<std::uint8_t> body) {
  out.insert(out.end(), {0x00, 0x00, 0x01, stream});
  Be16(out, body.size());
  out.insert(out.end(), body.begin(), body.end());
}

// Gives each piece of the unit its own pack header and packet. Only the first packet carries the
// start time, which is how a reader can tell where a unit begins. maxPayload must be at least 1,
// as the loop advances by the piece's size.
void UnitPackets(const VobSub& d, std::uint8_t subStream, int startMs, const std::vector<std::uint8_t>& unit,
                 std::vector<std::uint8_t>& out) {
  for (std::size_t at = 0; at < unit.size();) {
    std::size_t n = std::min(d.maxPayload, unit.size() - at);
    bool first = at == 0;
    PackHeader(d, out);
    std::vector<std::uint8_t> header;
    // The time stamp counts at 90 kHz, 90 ticks a millisecond.
    std::uint64_t pts = static_cast<std::uint64_t>(startMs) * 90;
    if (d.mpeg1Packs) {
      if (first) {
        PutPts(header, pts, 0x2);
      } else {
        header.push_back(0x0F);
      }
    } else {
      header.push_back(0x81);
      // 0x80 announces a time stamp, and the next byte gives its length, 5; continuation packets
      // have 0 for both.
      header.push_back(first ? 0x80 : 0x00);
      header.push_back(first ? 5 : 0);
      if (first) PutPts(header, pts, 0x2);
    }
    out.insert(out.end(), {0x00, 0x00, 0x01, 0xBD});
    // The length covers all that follows it: header, sub-stream byte and piece. A first MPEG-2
    // packet with 2000 bytes of the unit has 8 + 1 + 2000 = 2009.
    Be16(out, header.size() + 1 + n);
    out.insert(out.end(), header.begin(), header.end());
    out.push_back(subStream);
    out.insert(out.end(), unit.begin() + static_cast<std::ptrdiff_t>(at),
               unit.begin() + static_cast<std::ptrdiff_t>(at + n));
    at += n;
    // Foreign packets go only between two pieces of a unit, so a unit that fits in one packet gets
    // none.
    if (d.otherStreams && at < unit.size()) {
      PackHeader(d, out);
      OtherPacket(out, 0xE0, {0x81, 0x00, 0x00, 0x00, 0x00, 0x01, 0xB3});
      OtherPacket(out, 0xBE, std::vector<std::uint8_t>(10, 0xFF));
      // The stranger must differ from the unit's own sub-stream, or a reader would join its bytes
      // to the unit.
      std::uint8_t stranger = subStream == 0x3F ? 0x3E : 0x3F;
      OtherPacket(out, 0xBD, {0x81, 0x00, 0x00, stranger, 0x00, 0x04, 0x00, 0x02});
    }
  }
}

std::string Hex6(std::uint32_t v) {
  char s[8];
  std::snprintf(s, sizeof s, "%06x", static_cast<unsigned>(v & 0xFFFFFF));
  return s;
}

// Hours, minutes, seconds and milliseconds: 3723004 gives 01:02:03:004. Negative times are refused
// because the remainders would be negative too.
std::string Timestamp(int ms) {
  if (ms < 0) throw std::invalid_argument("an index time is not negative");
  char s[40];
  std::snprintf(s, sizeof s, "%02d:%02d:%02d:%03d", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, ms % 1000);
  return s;
}

}  // namespace

// Lays a unit out as a four-byte head, the top field, the bottom field and the control sequences.
// All offsets count from the start of the unit.
std::vector<std::uint8_t> EncodeUnit(const Subpicture& sp) {
  if (sp.rows.empty() || sp.rows[0].empty()) throw std::invalid_argument("a subpicture needs pixels");
  for (const std::string& row : sp.rows) {
    if (row.size() != sp.rows[0].size() || row.find_first_not_of("0123") != std::string::npos) {
      throw std::invalid_argument("subpicture rows must be of one length, of the characters 0 to 3");
    }
  }
  // The signs are tested first because the sums are unsigned. A sum of 4096 is allowed, as the
  // last column or row is then 4095, the most that 12 bits hold.
  if (sp.x < 0 || sp.y < 0 || sp.x + sp.rows[0].size() > 4096 || sp.y + sp.rows.size() > 4096) {
    throw std::invalid_argument("a display area lies within 0..4095");
  }
  NibbleWriter top, bottom;
  Field(sp, 0, top);
  Field(sp, 1, bottom);
  std::size_t topAt = 4;
  std::size_t bottomAt = topAt + top.bytes.size();
  std::size_t control = bottomAt + bottom.bytes.size();
  std::vector<std::uint8_t> seq;
  // Delay and next offset, start, colours, contrast, area, field addresses, end: 24 bytes. The sum
  // is needed early because the sequence holds the offset of its successor; it must change with
  // the commands below.
  std::size_t firstLength = 4 + 1 + 3 + 3 + 7 + 5 + 1;
  std::size_t second = control + firstLength;
  Be16(seq, static_cast<std::size_t>(sp.startDelay));
  // The last sequence points at itself, which marks the end of the chain.
  Be16(seq, sp.stopDelay ? second : control);
  seq.push_back(0x01);
  // Value 3 comes first and value 0 last, the reverse of the array order.
  seq.insert(seq.end(), {0x03, NibblePair(sp.colour[3], sp.colour[2]), NibblePair(sp.colour[1], sp.colour[0])});
  seq.insert(seq.end(),
             {0x04, NibblePair(sp.contrast[3], sp.contrast[2]), NibblePair(sp.contrast[1], sp.contrast[0])});
  int x2 = sp.x + static_cast<int>(sp.rows[0].size()) - 1;
  int y2 = sp.y + static_cast<int>(sp.rows.size()) - 1;
  // Two 12-bit bounds share three bytes, and both ends are inclusive: x 16 to 19 is written 01 00
  // 13.
  seq.insert(seq.end(), {0x05, static_cast<std::uint8_t>(sp.x >> 4), static_cast<std::uint8_t>(sp.x << 4 | x2 >> 8),
                         static_cast<std::uint8_t>(x2), static_cast<std::uint8_t>(sp.y >> 4),
                         static_cast<std::uint8_t>(sp.y << 4 | y2 >> 8), static_cast<std::uint8_t>(y2)});
  seq.push_back(0x06);
  Be16(seq, topAt);
  Be16(seq, bottomAt);
  seq.push_back(0xFF);
  if (sp.stopDelay) {
    Be16(seq, static_cast<std::size_t>(*sp.stopDelay));
    Be16(seq, second);
    seq.insert(seq.end(), {0x02, 0xFF});
  }
  // The offsets above were already cut to 16 bits, but each is smaller than this total, so passing
  // the check shows that none lost a bit.
  if (control + seq.size() > 0xFFFF) throw std::invalid_argument("a subpicture unit holds at most 65535 bytes");
  std::vector<std::uint8_t> unit;
  Be16(unit, control + seq.size());
  Be16(unit, control);
  unit.insert(unit.end(), top.bytes.begin(), top.bytes.end());
  unit.insert(unit.end(), bottom.bytes.begin(), bottom.bytes.end());
  unit.insert(unit.end(), seq.begin(), seq.end());
  return unit;
}

Files BuildVobSub(const VobSub& d) {
  struct Placed {
    int startMs;
    std::size_t language;
    std::size_t subpicture;
  };
  std::vector<Placed> order;
  for (std::size_t l = 0; l < d.languages.size(); ++l) {
    for (std::size_t s = 0; s < d.languages[l].subpictures.size(); ++s) {
      order.push_back({d.languages[l].subpictures[s].startMs, l, s});
    }
  }
  // Stable, so subpictures with equal start times keep the order of the description.
  std::stable_sort(order.begin(), order.end(), [](const Placed& a, const Placed& b) { return a.startMs < b.startMs; });

  Files files;
  std::vector<std::vector<std::uint64_t>> positions(d.languages.size());
  for (std::size_t l = 0; l < d.languages.size(); ++l) positions[l].resize(d.languages[l].subpictures.size());
  for (const Placed& p : order) {
    const Language& language = d.languages[p.language];
    // Taken before the packets are appended, so it is the offset of the unit's first pack header.
    // It is stored by language and subpicture because the index is not in stream order.
    positions[p.language][p.subpicture] = files.sub.size();
    UnitPackets(d, static_cast<std::uint8_t>(0x20 + language.index), p.startMs,
                EncodeUnit(language.subpictures[p.subpicture]), files.sub);
  }
  files.sub.insert(files.sub.end(), {0x00, 0x00, 0x01, 0xB9});

  std::string& t = files.idx;
  t += "# VobSub index file, v7 (do not modify this line!)\n";
  t += "size: " + std::to_string(d.width) + "x" + std::to_string(d.height) + "\n";
  t += "org: " + std::to_string(d.orgX) + ", " + std::to_string(d.orgY) + "\n";
  t += "scale: " + std::to_string(d.scaleXPercent) + "%, " + std::to_string(d.scaleYPercent) + "%\n";
  t += "alpha: " + std::to_string(d.alphaPercent) + "%\n";
  t += "smooth: OFF\n";
  t += "fadein/out: " + std::to_string(d.fadeInMs) + ", " + std::to_string(d.fadeOutMs) + "\n";
  t += "align: OFF at LEFT TOP\n";
  t += "time offset: " + std::to_string(d.timeOffsetMs) + "\n";
  t += "forced subs: OFF\n";
  t += "palette: ";
  for (std::size_t i = 0; i < d.palette.size(); ++i) t += (i ? ", " : "") + Hex6(d.palette[i]);
  t += "\ncustom colors: OFF, tridx: 0000, colors: 000000, 000000, 000000, 000000\n";
  t += "langidx: " + std::to_string(d.langIdx) + "\n";
  // Delays add up and carry over from one language to the next. After delays of 500 and -200, a
  // subpicture meant for 10000 ms is written as 9700.
  int delayMs = 0;
  for (std::size_t l = 0; l < d.languages.size(); ++l) {
    const Language& language = d.languages[l];
    t += "\nid: " + language.id + ", index: " + std::to_string(language.index) + "\n";
    for (std::size_t s = 0; s < language.subpictures.size(); ++s) {
      const Subpicture& sp = language.subpictures[s];
      if (sp.delayLineMs) {
        delayMs += *sp.delayLineMs;
        // The sign is written apart, since Timestamp takes no negative value.
        t += "delay: " + std::string(*sp.delayLineMs < 0 ? "-" : "") + Timestamp(std::abs(*sp.delayLineMs)) + "\n";
      }
      char pos[16];
      std::snprintf(pos, sizeof pos, "%09llx", static_cast<unsigned long long>(positions[l][s]));
      // Throws when the summed delays exceed the start time.
      t += "timestamp: " + Timestamp(sp.startMs - delayMs) + ", filepos: " + pos + "\n";
    }
  }
  return files;
}

void WriteVobSub(const VobSub& description, const std::filesystem::path& base) {
  WriteFiles(BuildVobSub(description), base);
}

void WriteFiles(const Files& files, const std::filesystem::path& base) {
  std::filesystem::path idx = base, sub = base;
  // Appending, unlike replace_extension, keeps a dot that is already in the base name.
  idx += ".idx";
  sub += ".sub";
  std::ofstream(idx, std::ios::binary) << files.idx;
  std::ofstream out(sub, std::ios::binary);
  out.write(reinterpret_cast<const char*>(files.sub.data()), static_cast<std::streamsize>(files.sub.size()));
  if (!out) throw std::runtime_error("cannot write " + sub.string());
}

}  // namespace caprel::fixture
