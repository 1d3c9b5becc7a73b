#pragma once
// What a CCaprelFile holds behind its public values.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "filter/caprel/caprel.h"
#include "filter/caprel/idx_index.h"
#include "filter/caprel/render.h"
#include "filter/caprel/subpicture.h"

struct CCaprelFile::Impl {
  CaprelProgress progress = nullptr;
  caprel::VobSubIndex index;
  std::wstring title;    // the ".idx" path without its extension
  std::wstring subPath;  // the ".sub" beside it

  // The subpicture last read, kept while the same one is asked again.
  int loadedLanguage = -1;
  int loadedIndex = -1;
  std::optional<caprel::Subpicture> loaded;
  caprel::PixelColours colours{};

  // Per language index and subpicture: its unit's start delay, once the unit has been read.
  std::array<std::vector<std::optional<int>>, 32> startDelayMs;

  // The picture of the last placement: what caprelFetch renders is kept inside it.
  int pictureWidth = 0;
  int pictureHeight = 0;

  // Reads subpicture `entry` of the language into `loaded`; null when it does not read.
  const caprel::Subpicture* Load(int language, int entry);
  // Its start delay; 0 when the unit does not read.
  int StartDelay(int language, int entry);
};

namespace caprel {
// Index texts are bytes; each becomes the character of the same number.
inline std::wstring Widen(std::string_view bytes) {
  std::wstring wide;
  for (char c : bytes) wide += static_cast<wchar_t>(static_cast<unsigned char>(c));
  return wide;
}
}  // namespace caprel
