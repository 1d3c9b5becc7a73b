#include "engine/avi_file.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {
namespace {

constexpr std::uint64_t kChunkHeader = 8;
// Far more than any header list VirtualDub writes; a larger one is no header of ours to read.
constexpr std::uint32_t kMaxHeaderList = 1 << 20;
// An OpenDML standard index: its header after the chunk header, then 8 bytes an entry.
constexpr std::uint32_t kStdIndexHeader = 24;
constexpr std::uint32_t kSuperIndexHeader = 24;
// Index entries read at a time.
constexpr std::uint64_t kEntryBatch = 4096;

std::uint32_t Le16(const char* p) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  return b[0] | (b[1] << 8);
}
std::uint32_t Le32(const char* p) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}
std::uint64_t Le64(const char* p) { return Le32(p) | static_cast<std::uint64_t>(Le32(p + 4)) << 32; }

std::uint64_t Padded(std::uint64_t size) { return size + (size & 1u); }

// Reads through a block of its own: an index's entries mostly point at chunks close together.
class Reader {
 public:
  explicit Reader(const std::filesystem::path& path) : in_(path, std::ios::binary) {
    if (in_) {
      in_.seekg(0, std::ios::end);
      size_ = static_cast<std::uint64_t>(in_.tellg());
    }
  }
  std::uint64_t Size() const { return size_; }
  // The bytes at `offset`; false when the file holds fewer.
  bool Read(std::uint64_t offset, char* buffer, std::uint64_t count) {
    if (!in_ || offset > size_ || count > size_ - offset) return false;
    if (count > kBlock) return ReadDirect(offset, buffer, count);
    if (offset < blockAt_ || offset + count > blockAt_ + block_.size()) {
      block_.resize(static_cast<std::size_t>(std::min<std::uint64_t>(kBlock, size_ - offset)));
      blockAt_ = offset;
      if (!ReadDirect(offset, block_.data(), block_.size())) {
        block_.clear();
        return false;
      }
    }
    std::memcpy(buffer, block_.data() + (offset - blockAt_), static_cast<std::size_t>(count));
    return true;
  }

 private:
  static constexpr std::uint64_t kBlock = 8192;
  bool ReadDirect(std::uint64_t offset, char* buffer, std::uint64_t count) {
    in_.seekg(static_cast<std::streamoff>(offset));
    return static_cast<bool>(in_.read(buffer, static_cast<std::streamsize>(count)));
  }
  std::ifstream in_;
  std::uint64_t size_ = 0;
  std::vector<char> block_;
  std::uint64_t blockAt_ = 0;
};

// The fixed-size entries of an index, read a batch at a time: however many an index claims, no
// more than a batch is held.
class Entries {
 public:
  Entries(Reader& file, std::uint64_t at, std::uint32_t size) : file_(file), at_(at), size_(size) {}
  // Entry i, taken in order from 0; null when the file does not hold it.
  const char* Next(std::uint64_t i, std::uint64_t count) {
    if (i % kEntryBatch == 0) {
      batch_.resize(static_cast<std::size_t>(size_ * std::min(kEntryBatch, count - i)));
      if (!file_.Read(at_ + size_ * i, batch_.data(), batch_.size())) return nullptr;
    }
    return batch_.data() + size_ * (i % kEntryBatch);
  }

 private:
  Reader& file_;
  std::uint64_t at_;
  std::uint32_t size_;
  std::string batch_;
};

struct Chunk {
  std::string_view Id;
  std::string_view Body;  // for a LIST: its type, then its chunks
};

// The chunks of a body in memory; false when one reaches past its end.
template <typename Visit>
bool EachChunk(std::string_view body, Visit visit) {
  while (body.size() >= kChunkHeader) {
    const std::uint32_t size = Le32(body.data() + 4);
    if (kChunkHeader + size > body.size()) return false;
    visit(Chunk{body.substr(0, 4), body.substr(kChunkHeader, size)});
    body.remove_prefix(std::min<std::uint64_t>(body.size(), kChunkHeader + Padded(size)));
  }
  return body.empty();
}

bool IsList(const Chunk& c, std::string_view type) {
  return c.Id == "LIST" && c.Body.size() >= 4 && c.Body.substr(0, 4) == type;
}

// A stretch of the file, [Begin, End).
struct Span {
  std::uint64_t Begin = 0, End = 0;
  bool Holds(std::uint64_t at, std::uint64_t size) const { return at >= Begin && at <= End && size <= End - at; }
};

// One entry of a super index: where a part's own index of the stream lies.
struct PartIndex {
  std::uint64_t Offset;
  std::uint32_t Size;
};

struct Stream {
  bool Video = false;
  bool SuperIndex = false;
  bool SuperIndexRead = true;  // false: its header or entries do not fit
  std::string ChunkId;
  std::vector<PartIndex> Parts;
};

struct Headers {
  bool main = false, odml = false;
  AviFacts facts;
  std::vector<Stream> streams;
};

void ReadSuperIndex(std::string_view body, Stream& s) {
  s.SuperIndex = true;
  s.SuperIndexRead = false;
  if (body.size() < kSuperIndexHeader) return;
  const std::uint32_t longs = Le16(body.data()), type = static_cast<unsigned char>(body[3]);
  const std::uint32_t entries = Le32(body.data() + 4);
  if (longs != 4 || type != 0 || entries > (body.size() - kSuperIndexHeader) / 16) return;
  s.ChunkId = std::string(body.substr(8, 4));
  for (std::uint32_t i = 0; i < entries; ++i) {
    const char* e = body.data() + kSuperIndexHeader + 16 * i;
    s.Parts.push_back({Le64(e), Le32(e + 8)});
  }
  s.SuperIndexRead = true;
}

// hdrl: the main header, each stream's kind and index (OpenDML) and the OpenDML total.
bool ReadHeaderList(std::string_view list, Headers& h) {
  return EachChunk(list.substr(4), [&](const Chunk& c) {
    if (c.Id == "avih" && c.Body.size() >= 40) {
      h.main = true;
      if (!h.odml) h.facts.Frames = Le32(c.Body.data() + 16);
      h.facts.Width = static_cast<std::int32_t>(Le32(c.Body.data() + 32));
      h.facts.Height = static_cast<std::int32_t>(Le32(c.Body.data() + 36));
    } else if (IsList(c, "strl")) {
      Stream& s = h.streams.emplace_back();
      EachChunk(c.Body.substr(4), [&](const Chunk& d) {
        if (d.Id == "strh" && d.Body.size() >= 4) s.Video = d.Body.substr(0, 4) == "vids";
        if (d.Id == "indx") ReadSuperIndex(d.Body, s);
      });
    } else if (IsList(c, "odml")) {
      EachChunk(c.Body.substr(4), [&](const Chunk& d) {
        if (d.Id == "dmlh" && d.Body.size() >= 4) {
          h.odml = true;
          h.facts.Frames = Le32(d.Body.data());
        }
      });
    }
  });
}

// What the walk over the parts found.
struct Layout {
  Headers headers;
  std::vector<Span> parts;    // each RIFF part, from its type to its end
  std::vector<Span> movi;     // each part's movi list, from its type to its end
  std::optional<Span> idx1;   // the first part's, its entries
  bool extended = false;      // RIFF "AVIX" parts after the first
};

// The top-level chunks of a part, from `at` to `end`: visit(offset, id, size, list type).
template <typename Visit>
bool EachPartChunk(Reader& file, std::uint64_t at, std::uint64_t end, Visit visit) {
  while (at < end) {
    char head[12] = {};
    if (end - at < kChunkHeader || !file.Read(at, head, kChunkHeader)) return false;
    const std::string_view id(head, 4);
    const std::uint32_t size = Le32(head + 4);
    if (size > end - at - kChunkHeader) return false;
    if (id == "LIST" && (size < 4 || !file.Read(at + kChunkHeader, head + 8, 4))) return false;
    if (!visit(at, id, size, std::string_view(head + 8, 4))) return false;
    at += kChunkHeader + Padded(size);
  }
  return true;
}

// The parts in order, each whole, the last ending where the file ends; nothing when they do not.
std::optional<Layout> WalkParts(Reader& file) {
  Layout layout;
  std::uint64_t at = 0;
  while (at < file.Size()) {
    const bool first = at == 0;
    char head[12];
    if (!file.Read(at, head, 12) || std::string_view(head, 4) != "RIFF" ||
        std::string_view(head + 8, 4) != (first ? "AVI " : "AVIX"))
      return std::nullopt;
    const std::uint64_t size = Le32(head + 4), end = at + kChunkHeader + size;
    if (size < 4 || end > file.Size()) return std::nullopt;
    bool movi = false;
    const bool whole = EachPartChunk(file, at + 12, end, [&](std::uint64_t c, std::string_view id, std::uint32_t n,
                                                              std::string_view type) {
      if (id == "LIST" && type == "movi") {
        movi = true;
        layout.movi.push_back({c + 12, c + kChunkHeader + n});
      } else if (first && id == "LIST" && type == "hdrl") {
        std::string list(n, '\0');
        return n <= kMaxHeaderList && file.Read(c + kChunkHeader, list.data(), n) &&
               ReadHeaderList(list, layout.headers);
      } else if (first && id == "idx1") {
        layout.idx1 = Span{c + kChunkHeader, c + kChunkHeader + n};
      }
      return true;
    });
    if (!whole || !movi) return std::nullopt;
    layout.parts.push_back({at + kChunkHeader, end});
    layout.extended = !first;
    // A writer may leave out the pad byte of an odd-sized last part; after an even size there is none.
    at = end + (size & 1u);
    if (at == file.Size() + 1) break;
  }
  return layout;
}

// The span (a part, a movi list) that holds the bytes [at, at + size), if one does.
const Span* SpanHolding(const std::vector<Span>& spans, std::uint64_t at, std::uint64_t size) {
  for (const Span& s : spans)
    if (s.Holds(at, size)) return &s;
  return nullptr;
}

// Whether a chunk with this id and size starts at `at`, inside a movi list.
bool ChunkThere(Reader& file, const std::vector<Span>& movi, std::uint64_t at, std::string_view id,
                std::uint32_t size) {
  char head[kChunkHeader];
  if (!SpanHolding(movi, at, kChunkHeader + std::uint64_t{size}) || !file.Read(at, head, kChunkHeader)) return false;
  const std::string_view found(head, 4);
  // An index may name a record list by its type.
  const bool same = found == id || (id == "rec " && found == "LIST");
  return same && Le32(head + 4) == size;
}

// idx1: every entry names a chunk that is there; offsets count from the movi list's type or,
// as some writers have it, from the start of the file.
AviFault CheckIdx1(Reader& file, const Layout& layout) {
  const Span& index = *layout.idx1;
  const std::uint64_t count = (index.End - index.Begin) / 16;
  if (count == 0) return AviFault::NoIndex;
  Entries entries(file, index.Begin, 16);
  std::uint64_t base = layout.movi.front().Begin - 4;
  for (std::uint64_t i = 0; i < count; ++i) {
    const char* e = entries.Next(i, count);
    if (!e) return AviFault::CutOff;
    const std::string_view id(e, 4);
    const std::uint64_t offset = Le32(e + 8);
    const std::uint32_t size = Le32(e + 12);
    if (std::all_of(e, e + 16, [](char b) { return b == 0; })) return AviFault::NoIndex;
    if (i == 0 && !ChunkThere(file, layout.movi, base + offset, id, size) &&
        ChunkThere(file, layout.movi, offset, id, size))
      base = 0;
    if (!ChunkThere(file, layout.movi, base + offset, id, size)) return AviFault::CutOff;
  }
  return AviFault::None;
}

// One part's own index of a stream: every entry names a chunk of the stream that is there.
// Counts the entries into `entries`.
AviFault CheckPartIndex(Reader& file, const Layout& layout, const Stream& stream, const PartIndex& part,
                        std::uint64_t& entries) {
  // Writers put a part's index at the end of its movi list, but it may stand anywhere in a part.
  char head[kChunkHeader + kStdIndexHeader];
  if (!SpanHolding(layout.parts, part.Offset, sizeof head) || !file.Read(part.Offset, head, sizeof head))
    return AviFault::CutOff;
  const std::uint32_t size = Le32(head + 4);
  const std::uint32_t count = Le32(head + 12);
  if (std::string_view(head, 2) != "ix" || size < kStdIndexHeader || Le16(head + 8) != 2 || head[11] != 1 ||
      count > (size - kStdIndexHeader) / 8 || std::string_view(head + 16, 4) != stream.ChunkId)
    return AviFault::NoIndex;
  if (!SpanHolding(layout.parts, part.Offset, kChunkHeader + std::uint64_t{size})) return AviFault::CutOff;
  Entries list(file, part.Offset + sizeof head, 8);
  const std::uint64_t base = Le64(head + 20);
  // The stream's chunks, which a writer may name by either of the video kinds ("dc", "db").
  const std::string_view streamNumber = std::string_view(stream.ChunkId).substr(0, 2);
  for (std::uint32_t i = 0; i < count; ++i) {
    const char* e = list.Next(i, count);
    if (!e) return AviFault::CutOff;
    const std::uint64_t data = base + Le32(e);
    const std::uint32_t bytes = Le32(e + 4) & 0x7FFFFFFFu;
    char chunk[kChunkHeader];
    if (data < kChunkHeader || !SpanHolding(layout.movi, data - kChunkHeader, kChunkHeader + std::uint64_t{bytes}) ||
        !file.Read(data - kChunkHeader, chunk, kChunkHeader))
      return AviFault::CutOff;
    if (std::string_view(chunk, 2) != streamNumber || Le32(chunk + 4) != bytes) return AviFault::CutOff;
  }
  entries += count;
  return AviFault::None;
}

// The OpenDML indexes: each stream's parts' indexes there and whole, and as many video frames in
// them as the total promises.
AviFault CheckOpenDmlIndexes(Reader& file, const Layout& layout) {
  bool video = false;
  for (const Stream& stream : layout.headers.streams) {
    if (!stream.SuperIndex) continue;
    // A stream that wrote nothing (a silent sound track) may have no part to index.
    if (!stream.SuperIndexRead || (stream.Video && stream.Parts.empty())) return AviFault::NoIndex;
    std::uint64_t entries = 0;
    for (const PartIndex& part : stream.Parts)
      if (AviFault fault = CheckPartIndex(file, layout, stream, part, entries); fault != AviFault::None) return fault;
    if (stream.Video && !video) {
      video = true;
      if (entries < layout.headers.facts.Frames) return AviFault::CutOff;
    }
  }
  return video ? AviFault::None : AviFault::NoIndex;
}

}  // namespace

AviFacts ReadAviFacts(const std::filesystem::path& path) {
  Reader file(path);
  AviFacts cutOff;
  cutOff.Fault = AviFault::CutOff;
  char head[12];
  if (!file.Read(0, head, 12) || std::string_view(head, 4) != "RIFF" || std::string_view(head + 8, 4) != "AVI ")
    return AviFacts{};
  const std::optional<Layout> layout = WalkParts(file);
  if (!layout || !layout->headers.main || (layout->extended && !layout->headers.odml)) return cutOff;

  AviFacts facts = layout->headers.facts;
  const bool openDml = std::any_of(layout->headers.streams.begin(), layout->headers.streams.end(),
                                   [](const Stream& s) { return s.SuperIndex; });
  // Past the first part only the OpenDML indexes reach the frames.
  if (!openDml && (layout->extended || !layout->idx1)) facts.Fault = AviFault::NoIndex;
  else if (facts.Frames == 0) facts.Fault = AviFault::NoFrames;
  else facts.Fault = openDml ? CheckOpenDmlIndexes(file, *layout) : CheckIdx1(file, *layout);
  return facts;
}

}  // namespace orvane
