#include "engine/avi_file.h"

#include <cstring>
#include <fstream>
#include <string>
#include <string_view>

namespace orvane {
namespace {

constexpr std::uint64_t kChunkHeader = 8;
// Far more than any header list VirtualDub writes; a larger one is no header of ours to read.
constexpr std::uint32_t kMaxHeaderList = 1 << 20;

std::uint32_t Le32(const char* p) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

std::uint64_t Padded(std::uint32_t size) { return size + (size & 1u); }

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
    if (!in_ || offset + count > size_) return false;
    in_.seekg(static_cast<std::streamoff>(offset));
    return static_cast<bool>(in_.read(buffer, static_cast<std::streamsize>(count)));
  }

 private:
  std::ifstream in_;
  std::uint64_t size_ = 0;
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

struct Headers {
  bool main = false, odml = false, superIndex = false;
  AviFacts facts;
};

// hdrl: the main header, each stream's index (OpenDML) and the OpenDML total.
bool ReadHeaderList(std::string_view list, Headers& h) {
  return EachChunk(list.substr(4), [&](const Chunk& c) {
    if (c.Id == "avih" && c.Body.size() >= 40) {
      h.main = true;
      h.facts.Frames = Le32(c.Body.data() + 16);
      h.facts.Width = static_cast<std::int32_t>(Le32(c.Body.data() + 32));
      h.facts.Height = static_cast<std::int32_t>(Le32(c.Body.data() + 36));
    } else if (IsList(c, "strl")) {
      EachChunk(c.Body.substr(4), [&](const Chunk& s) { h.superIndex |= s.Id == "indx"; });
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

}  // namespace

AviFacts ReadAviFacts(const std::filesystem::path& path) {
  Reader file(path);
  AviFacts cutOff;
  cutOff.Fault = AviFault::CutOff;
  char head[12];
  if (!file.Read(0, head, 12) || std::string_view(head, 4) != "RIFF" || std::string_view(head + 8, 4) != "AVI ")
    return AviFacts{};

  // The first RIFF: its chunks, with the header list read whole.
  Headers h;
  bool movi = false, idx1 = false;
  const std::uint64_t riffEnd = kChunkHeader + Le32(head + 4);
  if (riffEnd > file.Size()) return cutOff;
  for (std::uint64_t at = 12; at < riffEnd;) {
    char chunk[12] = {};
    if (at + kChunkHeader > riffEnd || !file.Read(at, chunk, kChunkHeader)) return cutOff;
    const std::string_view id(chunk, 4), type(chunk + 8, 4);
    const std::uint32_t size = Le32(chunk + 4);
    if (at + kChunkHeader + size > riffEnd) return cutOff;
    if (id == "LIST" && (size < 4 || !file.Read(at + kChunkHeader, chunk + 8, 4))) return cutOff;
    if (id == "LIST" && type == "hdrl") {
      if (size > kMaxHeaderList) return cutOff;
      std::string list(size, '\0');
      if (!file.Read(at + kChunkHeader, list.data(), size) || !ReadHeaderList(list, h)) return cutOff;
    }
    movi |= id == "LIST" && type == "movi";
    idx1 |= id == "idx1";
    at += kChunkHeader + Padded(size);
  }
  if (!h.main || !movi) return cutOff;

  // OpenDML extension parts: whole RIFF "AVIX" chunks up to the end of the file.
  bool extended = false;
  std::uint64_t at = riffEnd + (riffEnd & 1u);
  for (; at + kChunkHeader <= file.Size(); extended = true) {
    char chunk[12];
    if (!file.Read(at, chunk, 12) || std::string_view(chunk, 4) != "RIFF" || std::string_view(chunk + 8, 4) != "AVIX")
      return cutOff;
    at += kChunkHeader + Padded(Le32(chunk + 4));
  }
  // A pad byte after the last part is the only thing a whole file may end in.
  if (at != file.Size() && !(at == file.Size() + 1)) return cutOff;
  if (extended && !h.odml) return cutOff;

  AviFacts facts = h.facts;
  // Past the first part only the OpenDML index reaches the frames.
  const bool indexed = extended ? h.superIndex : idx1 || h.superIndex;
  if (!indexed) facts.Fault = AviFault::NoIndex;
  else if (facts.Frames == 0) facts.Fault = AviFault::NoFrames;
  else facts.Fault = AviFault::None;
  return facts;
}

}  // namespace orvane
