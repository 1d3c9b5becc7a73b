#pragma once
// The ".idx" text index of a subtitle set: picture geometry, colours, fades and,
// per language, where each subpicture starts in the ".sub" stream.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace caprel {

struct IndexEntry {
  std::int32_t timeMs = 0;
  std::uint64_t filePos = 0;
};

struct IndexLanguage {
  std::string id;         // "en"
  int index = 0;          // sub-stream 0x20 + index in the ".sub"
  std::vector<IndexEntry> entries;  // sorted by time
};

struct VobSubIndex {
  int width = 0;
  int height = 0;
  int orgX = 0;
  int orgY = 0;
  int scaleXPercent = 100;
  int scaleYPercent = 100;
  int alphaPercent = 100;
  int fadeInMs = 0;
  int fadeOutMs = 0;
  int timeOffsetMs = 0;
  std::array<std::uint32_t, 16> palette{};  // 0xRRGGBB
  bool customColors = false;
  std::array<bool, 4> customTransparent{};  // per pixel value, from "tridx"
  std::array<std::uint32_t, 4> customColorValues{};
  int langIdx = 0;
  std::vector<IndexLanguage> languages;

  const IndexLanguage* Language(int index) const;
};

// Picture sides the index may give; anything outside is refused.
inline constexpr int kMaxPictureSide = 4096;

// nullopt when a value is impossible (no or bad picture size, bad scale, a
// language index outside the 32 sub-streams). Unknown lines are ignored; a
// setting that does not read keeps its default (a palette entry its own); a bad
// "timestamp:" line drops only that subpicture. Each "delay:" line moves every
// later timestamp, the delays adding up. A "langidx:" that names no language
// gives the first one listed.
std::optional<VobSubIndex> ParseIndex(std::string_view text);

}  // namespace caprel
