#pragma once
// The bytes of a small finished AVI file, as VirtualDub leaves one: one video stream of
// uncompressed-looking frames, the headers with their totals, and the index. For the stand-in
// VirtualDub and the tests of the AVI reader.
#include <cstdint>
#include <string>
#include <string_view>

namespace orvane::testing {

struct AviShape {
  std::int32_t Width = 320;
  std::int32_t Height = 240;
  std::uint32_t Frames = 40;
  std::uint32_t Rate = 200000;  // frames per Scale seconds
  std::uint32_t Scale = 10000;
  bool OpenDml = false;  // the later half of the frames in a RIFF "AVIX" part, an OpenDML index
  bool Index = true;     // idx1, or the OpenDML index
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

inline std::string Frames(std::uint32_t count, std::uint32_t bytes) {
  std::string out;
  for (std::uint32_t i = 0; i < count; ++i) out += Chunk("00dc", std::string(bytes, static_cast<char>('a' + i % 26)));
  return out;
}

}  // namespace avi_bytes

inline std::string AviBytes(const AviShape& s) {
  using namespace avi_bytes;
  const std::uint32_t first = s.OpenDml ? s.Frames / 2 : s.Frames;
  std::string avih;
  Put32(avih, static_cast<std::uint32_t>(1000000ull * s.Scale / (s.Rate ? s.Rate : 1)));
  Put32(avih, 0);
  Put32(avih, 0);
  Put32(avih, 0x10);  // has an index
  Put32(avih, first);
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

  std::string strl = Chunk("strh", strh) + Chunk("strf", strf);
  if (s.OpenDml && s.Index) {
    // A super index naming the two parts' own indexes; the reader only needs it there.
    std::string indx;
    Put16(indx, 4);
    indx += '\0';
    indx += '\0';
    Put32(indx, 2);
    indx += "00dc";
    indx += std::string(12 + 2 * 16, '\0');
    strl += Chunk("indx", indx);
  }
  std::string hdrl = Chunk("avih", avih) + List("LIST", "strl", strl);
  if (s.OpenDml) {
    std::string dmlh;
    Put32(dmlh, s.Frames);
    dmlh += std::string(244, '\0');
    hdrl += List("LIST", "odml", Chunk("dmlh", dmlh));
  }

  std::string body = List("LIST", "hdrl", hdrl) + List("LIST", "movi", Frames(first, s.FrameBytes));
  if (s.Index && !s.OpenDml) {
    std::string idx1;
    for (std::uint32_t i = 0, offset = 4; i < first; ++i, offset += s.FrameBytes + 8) {
      idx1 += "00dc";
      Put32(idx1, 0x10);
      Put32(idx1, offset);
      Put32(idx1, s.FrameBytes);
    }
    body += Chunk("idx1", idx1);
  }
  std::string file = List("RIFF", "AVI ", body);
  if (s.OpenDml) file += List("RIFF", "AVIX", List("LIST", "movi", Frames(s.Frames - first, s.FrameBytes)));
  return file;
}

}  // namespace orvane::testing
