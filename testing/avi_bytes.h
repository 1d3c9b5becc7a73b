#pragma once
// The bytes of a small finished AVI file, as VirtualDub leaves one: one video stream of
// uncompressed-looking frames, the headers with their totals, and the indexes. For the stand-in
// VirtualDub and the tests of the AVI reader; a large OpenDML file is written with its frames'
// data left as holes, so that it costs the disk only its headers and indexes.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::testing {

struct AviShape {
  std::int32_t Width = 320;
  std::int32_t Height = 240;
  std::uint32_t Frames = 40;
  std::uint32_t Rate = 200000;  // frames per Scale seconds
  std::uint32_t Scale = 10000;
  // RIFF "AVIX" parts after the first, with the OpenDML header, a super index and each part's own
  // index at the end of its movi list, as both VirtualDub and ffmpeg write them.
  bool OpenDml = false;
  std::uint32_t FramesPerPart = 0;  // OpenDML: frames in each part but the last; 0: half in the first
  bool Index = true;                // idx1 (in the first part), and the OpenDML indexes
  std::uint32_t FrameBytes = 192;
};

namespace avi_bytes {

inline void Put32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
inline void Put16(std::string& out, std::uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}
inline void Put64(std::string& out, std::uint64_t v) {
  Put32(out, static_cast<std::uint32_t>(v));
  Put32(out, static_cast<std::uint32_t>(v >> 32));
}

inline std::string Chunk(std::string_view id, std::string_view body) {
  std::string out(id);
  Put32(out, static_cast<std::uint32_t>(body.size()));
  out += body;
  if (body.size() % 2) out += '\0';
  return out;
}

inline std::string List(std::string_view id, std::string_view type, std::string_view body) {
  return Chunk(id, std::string(type) + std::string(body));
}

// A chunk's header alone, for a body given apart.
inline std::string Header(std::string_view id, std::uint64_t size) {
  std::string out(id);
  Put32(out, static_cast<std::uint32_t>(size));
  return out;
}

inline std::uint64_t Padded(std::uint64_t size) { return size + (size & 1); }

struct Part {
  std::uint32_t firstFrame, frames;
  std::uint64_t start = 0, size = 0;   // the RIFF's offset and size
  std::uint64_t movi = 0, index = 0;  // offsets of the movi list's type and of the part's ix00 chunk
};

}  // namespace avi_bytes

// Lays the file out in order: `put(bytes)` for headers and indexes, `frame(i)` for the data of
// frame i (FrameBytes and its pad byte).
template <typename Put, typename Frame>
void LayOutAvi(const AviShape& s, Put put, Frame frame) {
  using namespace avi_bytes;
  std::vector<Part> parts;
  if (!s.OpenDml) {
    parts.push_back({0, s.Frames});
  } else if (!s.FramesPerPart) {
    parts.push_back({0, s.Frames / 2});
    parts.push_back({s.Frames / 2, s.Frames - s.Frames / 2});
  } else {
    for (std::uint32_t first = 0; first < s.Frames; first += s.FramesPerPart)
      parts.push_back({first, std::min(s.FramesPerPart, s.Frames - first)});
  }
  const bool odmlIndex = s.OpenDml && s.Index;
  const std::uint64_t frameChunk = 8 + Padded(s.FrameBytes);
  auto ixSize = [](std::uint32_t n) { return 24 + 8ull * n; };

  std::string avih;
  Put32(avih, static_cast<std::uint32_t>(1000000ull * s.Scale / (s.Rate ? s.Rate : 1)));
  Put32(avih, 0);
  Put32(avih, 0);
  Put32(avih, 0x10);  // has an index
  Put32(avih, parts[0].frames);
  Put32(avih, 0);
  Put32(avih, 1);
  Put32(avih, s.FrameBytes + 8);
  Put32(avih, static_cast<std::uint32_t>(s.Width));
  Put32(avih, static_cast<std::uint32_t>(s.Height));
  avih += std::string(16, '\0');

  std::string strh = "vidsDIB ";
  Put32(strh, 0);
  Put32(strh, 0);
  Put32(strh, 0);
  Put32(strh, s.Scale);
  Put32(strh, s.Rate);
  Put32(strh, 0);
  Put32(strh, s.Frames);
  Put32(strh, s.FrameBytes);
  Put32(strh, 0xFFFFFFFF);
  Put32(strh, 0);
  for (int v : {0, 0, s.Width, s.Height}) Put16(strh, static_cast<std::uint16_t>(v));

  std::string strf;
  Put32(strf, 40);
  Put32(strf, static_cast<std::uint32_t>(s.Width));
  Put32(strf, static_cast<std::uint32_t>(s.Height));
  Put16(strf, 1);
  Put16(strf, 24);
  strf += std::string(24, '\0');

  // The header list, once with the parts' places unknown (its size does not depend on them).
  auto headerList = [&] {
    std::string strl = Chunk("strh", strh) + Chunk("strf", strf);
    if (odmlIndex) {
      std::string indx;
      Put16(indx, 4);
      indx += '\0';
      indx += '\0';  // an index of indexes
      Put32(indx, static_cast<std::uint32_t>(parts.size()));
      indx += "00dc";
      indx += std::string(12, '\0');
      for (const Part& p : parts) {
        Put64(indx, p.index);
        Put32(indx, static_cast<std::uint32_t>(8 + ixSize(p.frames)));
        Put32(indx, p.frames);
      }
      strl += Chunk("indx", indx);
    }
    std::string hdrl = Chunk("avih", avih) + List("LIST", "strl", strl);
    if (s.OpenDml) {
      std::string dmlh;
      Put32(dmlh, s.Frames);
      dmlh += std::string(244, '\0');
      hdrl += List("LIST", "odml", Chunk("dmlh", dmlh));
    }
    return List("LIST", "hdrl", hdrl);
  };
  const std::uint64_t hdrlSize = headerList().size();
  auto moviSize = [&](const Part& p) { return 4 + p.frames * frameChunk + (odmlIndex ? 8 + ixSize(p.frames) : 0); };
  const bool idx1 = s.Index;
  std::uint64_t at = 0;
  for (Part& p : parts) {
    p.start = at;
    const std::uint64_t head = &p == &parts[0] ? 12 + hdrlSize : 12;
    p.movi = at + head + 8;
    p.index = p.movi + 4 + p.frames * frameChunk;
    p.size = head - 8 + 8 + moviSize(p);
    if (&p == &parts[0] && idx1) p.size += 8 + 16ull * p.frames;
    at += 8 + Padded(p.size);
  }

  for (const Part& p : parts) {
    const bool first = &p == &parts[0];
    put(Header("RIFF", p.size) + (first ? "AVI " : "AVIX"));
    if (first) put(headerList());
    put(Header("LIST", moviSize(p)) + "movi");
    for (std::uint32_t i = 0; i < p.frames; ++i) {
      put(Header("00dc", s.FrameBytes));
      frame(p.firstFrame + i);
    }
    if (odmlIndex) {
      std::string ix = Header("ix00", ixSize(p.frames));
      Put16(ix, 2);
      ix += '\0';
      ix += '\1';  // an index of chunks
      Put32(ix, p.frames);
      ix += "00dc";
      Put64(ix, p.movi);
      Put32(ix, 0);
      for (std::uint32_t i = 0; i < p.frames; ++i) {
        Put32(ix, static_cast<std::uint32_t>(4 + i * frameChunk + 8));
        Put32(ix, s.FrameBytes);
      }
      put(ix);
    }
    if (first && idx1) {
      std::string index = Header("idx1", 16ull * p.frames);
      for (std::uint32_t i = 0; i < p.frames; ++i) {
        index += "00dc";
        Put32(index, 0x10);
        Put32(index, static_cast<std::uint32_t>(4 + i * frameChunk));
        Put32(index, s.FrameBytes);
      }
      put(index);
    }
  }
}

inline std::string AviBytes(const AviShape& s) {
  std::string out;
  LayOutAvi(
      s, [&](std::string_view bytes) { out += bytes; },
      [&](std::uint32_t i) {
        out.append(s.FrameBytes, static_cast<char>('a' + i % 26));
        if (s.FrameBytes % 2) out += '\0';
      });
  return out;
}

// The same file written to `path` with the frames' data left as holes (zeros that take no disk).
inline void WriteSparseAvi(const std::filesystem::path& path, const AviShape& s) {
  std::uint64_t at = 0;
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    LayOutAvi(
        s,
        [&](std::string_view bytes) {
          out.seekp(static_cast<std::streamoff>(at));
          out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
          at += bytes.size();
        },
        [&](std::uint32_t) { at += avi_bytes::Padded(s.FrameBytes); });
  }
  std::filesystem::resize_file(path, at);
}

// Where each RIFF part of the file ends, from the sizes in their headers.
inline std::vector<std::uintmax_t> RiffPartEnds(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uintmax_t> ends;
  char head[8];
  for (std::uintmax_t at = 0; in.seekg(static_cast<std::streamoff>(at)) && in.read(head, 8);) {
    const auto* b = reinterpret_cast<const unsigned char*>(head + 4);
    at += 8 + (b[0] | b[1] << 8 | b[2] << 16 | static_cast<std::uintmax_t>(b[3]) << 24);
    ends.push_back(at);
  }
  return ends;
}

}  // namespace orvane::testing
