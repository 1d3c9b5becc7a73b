#include "shell/logic/option_rules.h"

#include "platform/errors.h"
#include "engine/numbers.h"
#include "engine/presets.h"

namespace orvane::shell {

namespace {

std::optional<std::int32_t> WholeNumber(std::string_view text) {
  try {
    return ParseInt32(text);
  } catch (const ConversionError&) {
    return std::nullopt;
  }
}

}  // namespace

bool KeepSizeKey(wchar_t ch) { return ch == 8 || ch == 13 || (ch >= L'0' && ch <= L'9'); }

bool KeepFpsKey(wchar_t ch) { return KeepSizeKey(ch) || ch == L'.'; }

PresetEffect PresetChosen(int index) {
  const VideoSizePreset& preset = kVideoSizePresets.at(static_cast<std::size_t>(index));
  PresetEffect effect;
  effect.Width = std::string(preset.Text.substr(0, 3));
  effect.Height = std::string(preset.Text.substr(4, 3));
  effect.Fps = std::string(preset.Fps);
  effect.UntickRotate = !preset.Fps.empty();
  return effect;
}

std::optional<std::string> FpsAfterRotate(int videoSizeIndex, bool rotate) {
  if (videoSizeIndex != 0) return std::nullopt;
  return rotate ? "20.000" : "18.000";
}

bool IsRefusedSize(std::string_view width, std::string_view height) {
  std::optional<std::int32_t> w = WholeNumber(width), h = WholeNumber(height);
  if (!w || !h) return false;
  auto refused = [](std::int32_t n) { return n == 0 || n % 2 != 0; };
  return refused(*w) || refused(*h);
}

int VcfFileFallback(int count) {
  if (count <= 0) return -1;
  return count > 9 ? 9 : 0;
}

}  // namespace orvane::shell
