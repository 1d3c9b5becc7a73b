// libFuzzer target: the ".idx" text reader.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "filter/caprel/idx_index.h"

// Beyond crashes, this checks that times never fall within a language, which the binary search in
// GetFrameIdxByTimeStamp relies on. Equal times are allowed.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto index = caprel::ParseIndex(std::string_view(reinterpret_cast<const char*>(data), size));
  if (index) {
    for (const auto& language : index->languages) {
      for (std::size_t i = 1; i < language.entries.size(); ++i) {
        if (language.entries[i - 1].timeMs > language.entries[i].timeMs) __builtin_trap();
      }
    }
  }
  return 0;
}
