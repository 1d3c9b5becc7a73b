/*
 * Writes through the C streams and flushes after each call; text needs no conversion, so it takes
 * the bytes' path.
 */
#include "platform/console.h"

#include <cstdio>

namespace orvane::platform {

void WriteBytes(StdStream stream, std::string_view bytes) {
  std::FILE* file = stream == StdStream::Out ? stdout : stderr;
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fflush(file);
}

void WriteText(StdStream stream, std::string_view utf8) { WriteBytes(stream, utf8); }

}  // namespace orvane::platform
