#pragma once
// A file's stamp in our own record files: "volume,index,size,write time", whole decimal numbers.
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_identity.h"

namespace orvane {

std::string StampText(const platform::FileStamp& stamp);
// None unless the text is exactly such a stamp.
std::optional<platform::FileStamp> ReadStampText(std::string_view text);

}  // namespace orvane
