#pragma once
// What a CCaprelFile holds behind its public values.
#include <array>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "filter/caprel/caprel.h"
#include "filter/caprel/file_access.h"
#include "filter/caprel/idx_index.h"
#include "filter/caprel/render.h"
#include "filter/caprel/subpicture.h"

struct CCaprelFile::Impl {
  CaprelProgress progress = nullptr;
  caprel::VobSubIndex index;
  std::wstring indexPath;  // whole, in its long form
  std::wstring title;    // the ".idx" path without its extension
  std::wstring subPath;  // the ".sub" beside it
  std::uint64_t subSize = 0;

  // The subpicture last read, kept while the same one is asked again.
  int loadedLanguage = -1;
  int loadedIndex = -1;
  std::optional<caprel::Subpicture> loaded;
  caprel::PixelColours colours{};

  // Per language index: each subpicture's start delay once learnt, and the delay of
  // each unit read, by file position (entries may share a unit).
  std::array<std::vector<std::optional<int>>, 32> startDelayMs;
  std::array<std::unordered_map<std::uint64_t, int>, 32> unitStartDelayMs;

  // The picture of the last placement: what caprelFetch renders is kept inside it.
  int pictureWidth = 0;
  int pictureHeight = 0;

  // Reads subpicture `entry` of the language into `loaded`; null when it does not read.
  const caprel::Subpicture* Load(int language, int entry);
  // Its start delay, from its unit's control sequences alone; 0 when they do not read.
  int StartDelay(caprel::BlockReader& sub, int language, int entry);
};
