/*
 * Decides from plain values alone which keys, rates and sizes the option controls take.
 */
#include "shell/logic/option_rules.h"

#include "engine/config.h"

namespace orvane::shell {

bool KeepSizeKey(wchar_t ch) { return ch == 8 || ch == 13 || (ch >= L'0' && ch <= L'9'); }

bool KeepFpsKey(wchar_t ch) { return KeepSizeKey(ch) || ch == L'.'; }

std::optional<std::string> FpsAfterRotate(int videoSizeIndex, bool rotate) {
  // Index 0 alone ties the rate to rotation; -1 and later indices leave the text as it is.
  if (videoSizeIndex != 0) return std::nullopt;
  return rotate ? "20.000" : "18.000";
}

std::optional<TextId> SizeRefusal(std::string_view width, std::string_view height) {
  for (std::string_view text : {width, height}) {
    if (text.empty()) return TextId::SizeEmpty;
    // An empty text would give npos here as well, so the test for it has to come first.
    if (text.find_first_not_of('0') == std::string_view::npos) return TextId::SizeZero;  // "0", "00"
    if (!IsAcceptedSizeText(text)) return TextId::SizeOdd;
  }
  return std::nullopt;
}

}  // namespace orvane::shell
