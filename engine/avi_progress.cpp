#include "engine/avi_progress.h"

#include <fstream>
#include <string>
#include <system_error>

namespace orvane {
namespace {

std::uint32_t Le32(const char* p) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(p[0])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(p[1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(p[2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(p[3])) << 24;
}

bool IsFourCc(const char* p) {
  for (int i = 0; i < 4; ++i)
    if (p[i] < 0x20 || p[i] > 0x7E) return false;
  return true;
}

bool Is(const char* p, const char* id) { return std::string(p, 4) == id; }

// The number of the first video stream in a header list's bytes (after "hdrl"): streams are
// numbered in the order of their strl lists.
int VideoStreamOf(const std::string& hdrl) {
  int stream = 0;
  for (size_t at = 0; at + 12 <= hdrl.size();) {
    const char* p = hdrl.data() + at;
    const std::uint32_t size = Le32(p + 4);
    if (Is(p, "LIST") && Is(p + 8, "strl")) {
      if (at + 24 <= hdrl.size() && Is(p + 12, "strh") && Is(p + 20, "vids")) return stream;
      ++stream;
    }
    at += 8 + size + (size & 1);
  }
  return 0;
}

// A video frame's chunk: two digits of its stream, then "dc" (compressed) or "db" (uncompressed).
bool IsFrameOf(const char* id, int stream) {
  return id[0] == '0' + stream / 10 && id[1] == '0' + stream % 10 && id[2] == 'd' && (id[3] == 'c' || id[3] == 'b');
}

}  // namespace

void GrowingAvi::Restart() {
  next_ = 0;
  frames_ = 0;
  videoStream_ = 0;
  ++restarts_;
}

std::uint32_t GrowingAvi::Look(const std::filesystem::path& path) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return frames_;
  if (started_ && size < next_) Restart();
  started_ = true;
  std::ifstream in(path, std::ios::binary);
  if (!in) return frames_;
  char header[12];
  while (next_ + 8 <= size) {
    in.seekg(static_cast<std::streamoff>(next_));
    const std::uint64_t wanted = next_ + 12 <= size ? 12 : 8;
    if (!in.read(header, static_cast<std::streamsize>(wanted))) break;
    if (!IsFourCc(header)) break;  // not (yet) a chunk: zeros, or a file written anew
    const std::uint32_t chunk = Le32(header + 4);
    if (next_ == 0 && !Is(header, "RIFF")) break;
    const bool container = wanted == 12 && (Is(header, "RIFF") || (Is(header, "LIST") && (Is(header + 8, "movi") ||
                                                                                          Is(header + 8, "rec "))));
    if (container) {
      next_ += 12;  // its size may not be written yet: its chunks are walked as they come
      continue;
    }
    if ((Is(header, "RIFF") || Is(header, "LIST")) && wanted < 12) break;  // its type is not written yet
    const std::uint64_t end = next_ + 8 + chunk + (chunk & 1);
    if (next_ + 8 + chunk > size) break;  // still being written
    if (Is(header, "LIST") && Is(header + 8, "hdrl")) {
      std::string hdrl(chunk - 4, '\0');
      if (chunk >= 4 && in.read(hdrl.data(), static_cast<std::streamsize>(hdrl.size()))) videoStream_ = VideoStreamOf(hdrl);
    } else if (IsFrameOf(header, videoStream_)) {
      ++frames_;
    }
    next_ = end;
  }
  return frames_;
}

}  // namespace orvane
