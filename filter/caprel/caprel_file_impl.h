#pragma once
// What a CCaprelFile holds behind its public values.
#include <optional>
#include <string>
#include <string_view>

#include "filter/caprel/caprel.h"
#include "filter/caprel/idx_index.h"
#include "filter/caprel/render.h"
#include "filter/caprel/subpicture.h"

struct CCaprelFile::Impl {
  CaprelProgress progress = nullptr;
  caprel::VobSubIndex index;
  std::wstring title;    // the ".idx" path without its extension
  std::wstring subPath;  // the ".sub" beside it

  // The subpicture last asked for with GetFrame, kept while the same one is asked again.
  int loadedLanguage = -1;
  int loadedIndex = -1;
  std::optional<caprel::Subpicture> loaded;
  caprel::PixelColours colours{};
};

namespace caprel {
// Index texts are bytes; each becomes the character of the same number.
inline std::wstring Widen(std::string_view bytes) {
  std::wstring wide;
  for (char c : bytes) wide += static_cast<wchar_t>(static_cast<unsigned char>(c));
  return wide;
}
}  // namespace caprel
