#pragma once
// Writes small ".idx" + ".sub" subtitle sets from a description, for tests.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace caprel::fixture {

struct Subpicture {
  int startMs = 0;
  int x = 0;  // display area's top-left, in the index's picture
  int y = 0;
  std::vector<std::string> rows;  // one string a row, a character '0'..'3' a pixel
  std::array<std::uint8_t, 4> colour{0, 1, 2, 3};      // palette index per pixel value
  std::array<std::uint8_t, 4> contrast{0, 15, 15, 15};  // 0..15 per pixel value
  int startDelay = 0;                 // in units of 1024/90000 s
  std::optional<int> stopDelay = 176;  // 176 units: 2002 ms; none: no stop command
  // A "delay:" line before its timestamp. startMs stays the time meant: this
  // timestamp and every later one in the index are written that much earlier.
  std::optional<int> delayLineMs;
};

struct Language {
  std::string id = "en";
  int index = 0;
  std::vector<Subpicture> subpictures;
};

struct VobSub {
  int width = 720;
  int height = 576;
  int orgX = 0;
  int orgY = 0;
  int scaleXPercent = 100;
  int scaleYPercent = 100;
  int alphaPercent = 100;
  int fadeInMs = 0;
  int fadeOutMs = 0;
  int timeOffsetMs = 0;
  std::array<std::uint32_t, 16> palette{0x000000, 0xFFFFFF, 0x808080, 0x202020, 0xFF0000, 0x00FF00,
                                        0x0000FF, 0xFFFF00, 0x00FFFF, 0xFF00FF, 0x123456, 0x654321,
                                        0xC0C0C0, 0x404040, 0x8000FF, 0xFF8000};
  int langIdx = 0;
  std::vector<Language> languages;

  // How the ".sub" is laid out.
  bool mpeg1Packs = false;
  int packStuffing = 0;          // stuffing bytes after each MPEG-2 pack header (0..7)
  std::size_t maxPayload = 2000;  // a unit is split into packets of at most this many bytes
  bool otherStreams = false;     // video, padding and another sub-stream's packets inside each unit
};

struct Files {
  std::string idx;
  std::vector<std::uint8_t> sub;
};

// One subpicture unit: two fields of run-length pixels, a start sequence and,
// when stopDelay is set, a stop sequence.
std::vector<std::uint8_t> EncodeUnit(const Subpicture& subpicture);

Files BuildVobSub(const VobSub& description);

// Writes <base>.idx and <base>.sub.
void WriteFiles(const Files& files, const std::filesystem::path& base);
void WriteVobSub(const VobSub& description, const std::filesystem::path& base);

}  // namespace caprel::fixture
