#pragma once
// Reading the shipped data files of shell/appdir in tests.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/text.h"

namespace orvane::appdir {

inline std::string AppDirFile(const std::string& relativeUtf8) {
  const char* source = std::getenv("ORVANE_SOURCE_DIR");
  return std::string(source ? source : ".") + "/shell/appdir/" + relativeUtf8;
}

inline std::string ReadBytes(const std::string& pathUtf8) {
  std::ifstream in(PathFromUtf8(pathUtf8), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace orvane::appdir
