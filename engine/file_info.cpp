#include "engine/file_info.h"

namespace orvane {

TFileInfo MakeEmptyFileInfo() {
  TFileInfo info;
  info.Aspect = -1.0;
  info.Fps = 18.0;
  return info;
}

}  // namespace orvane
