#pragma once
// The text of our own record files (a batch's record, the outputs' record, the claims): lines
// that end in CR LF, and a file's stamp as "volume,index,size,write time" in whole decimal numbers.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_identity.h"

namespace orvane {

// The lines of the text, without their CR LF; the last may lack it.
std::vector<std::string_view> RecordLines(std::string_view text);

std::string StampText(const platform::FileStamp& stamp);
// None unless the text is exactly such a stamp.
std::optional<platform::FileStamp> ReadStampText(std::string_view text);

}  // namespace orvane
