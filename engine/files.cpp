#include "engine/files.h"

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

#include "platform/errors.h"
#include "engine/text.h"
#include "engine/texts.h"

namespace orvane {
namespace fs = std::filesystem;

namespace {

// A name beside the target that no other write uses at the same time, in this process or another.
fs::path TempPathBeside(const fs::path& target) {
  static const unsigned processSalt = std::random_device{}();
  static std::atomic<unsigned> counter{0};
  fs::path name = target.filename();
  name += ".~" + std::to_string(processSalt) + "-" + std::to_string(counter++) + ".tmp";
  return target.parent_path() / name;
}

// The C library's text for the error of the stream operation that just failed.
std::string SystemReason() {
  const int error = errno;
  return error ? " (" + std::generic_category().message(error) + ")" : "";
}

}  // namespace

bool FileExists(std::string_view pathUtf8) {
  std::error_code ec;
  return fs::is_regular_file(PathFromUtf8(pathUtf8), ec);
}

bool FolderExists(std::string_view pathUtf8) {
  std::error_code ec;
  return fs::is_directory(PathFromUtf8(pathUtf8), ec);
}

std::string ReadWholeFile(std::string_view pathUtf8) {
  errno = 0;
  auto fail = [&] { return FileError(Text(TextId::CannotRead, {std::string(pathUtf8) + SystemReason()})); };
  // A folder opens as a stream on POSIX; only ordinary files are read.
  if (!FileExists(pathUtf8)) throw FileError(Text(TextId::CannotRead, {std::string(pathUtf8) + " (no such file)"}));
  std::ifstream in(PathFromUtf8(pathUtf8), std::ios::binary);
  std::string bytes;
  if (in) {
    in.seekg(0, std::ios::end);
    auto size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > 0) bytes.resize(static_cast<size_t>(size));
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  if (!in) throw fail();
  return bytes;
}

void WriteFileReplacing(std::string_view pathUtf8, std::string_view bytes) {
  const fs::path target = PathFromUtf8(pathUtf8);
  const fs::path temp = TempPathBeside(target);
  auto fail = [&](const std::string& why) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    throw FileError(Text(TextId::CannotWrite, {std::string(pathUtf8) + why}));
  };
  // A read-only file is not replaced; the rename alone would not refuse it on POSIX.
  std::error_code statusError;
  auto status = fs::status(target, statusError);
  if (fs::is_regular_file(status) && (status.permissions() & fs::perms::owner_write) == fs::perms::none)
    throw FileError(Text(TextId::CannotWrite, {std::string(pathUtf8) + " (it is read-only)"}));
  {
    errno = 0;
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) fail(SystemReason());
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) fail(SystemReason());
  }
  std::error_code ec;
  fs::rename(temp, target, ec);
  if (ec) fail(" (" + ec.message() + ")");
}

void WriteNewFile(std::string_view pathUtf8, std::string_view bytes) {
  const fs::path target = PathFromUtf8(pathUtf8);
  errno = 0;
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  if (out) {
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
  }
  if (!out) {
    const std::string why = SystemReason();
    std::error_code ignored;
    fs::remove(target, ignored);
    throw FileError(Text(TextId::CannotWrite, {std::string(pathUtf8) + why}));
  }
}

}  // namespace orvane
