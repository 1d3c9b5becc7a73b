#include "engine/files.h"

#include <chrono>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <string>
#include <system_error>

#include "platform/durable_file.h"
#include "platform/errors.h"
#include "platform/growing_wait.h"
#include "engine/text.h"
#include "engine/texts.h"

namespace orvane {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTempMark = ".~orvane-";
constexpr std::string_view kTempEnd = ".tmp";
constexpr size_t kTempRandomDigits = 8;

// A name beside the target that no other write uses at the same time, in this process or another,
// and that no user's file has: the target's name + ".~orvane-" + 8 random hexadecimal digits + ".tmp".
fs::path TempPathBeside(const fs::path& target) {
  static std::mutex mutex;
  static std::mt19937 random{std::random_device{}()};
  std::uint32_t value;
  {
    std::lock_guard<std::mutex> lock(mutex);
    value = static_cast<std::uint32_t>(random());
  }
  std::string random8(kTempRandomDigits, '0');
  for (size_t i = kTempRandomDigits; i-- > 0; value >>= 4) random8[i] = "0123456789abcdef"[value & 0xF];
  fs::path name = target.filename();
  name += std::string(kTempMark) + random8 + std::string(kTempEnd);
  return target.parent_path() / name;
}

bool IsReplaceTempName(std::string_view name) {
  if (!name.ends_with(kTempEnd)) return false;
  name.remove_suffix(kTempEnd.size());
  if (name.size() < kTempRandomDigits) return false;
  const std::string_view random = name.substr(name.size() - kTempRandomDigits);
  name.remove_suffix(kTempRandomDigits);
  return name.size() > kTempMark.size() && name.ends_with(kTempMark) &&
         random.find_first_not_of("0123456789abcdef") == std::string_view::npos;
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

void CreateFolder(std::string_view pathUtf8) {
  if (FolderExists(pathUtf8)) return;
  std::error_code ec;
  fs::create_directories(PathFromUtf8(pathUtf8), ec);
  if (FolderExists(pathUtf8)) return;
  const std::string why = ec ? ec.message() : "a file of that name is in the way";
  throw FileError(Text(TextId::CannotCreate, {std::string(pathUtf8) + " (" + why + ")"}));
}

std::string ReadWholeFile(std::string_view pathUtf8) {
  errno = 0;
  auto fail = [&] { return FileError(Text(TextId::CannotRead, {std::string(pathUtf8) + SystemReason()})); };
  // A folder opens as a stream on POSIX; only ordinary files are read.
  if (!FileExists(pathUtf8)) throw FileError(Text(TextId::CannotRead, {std::string(pathUtf8) + " (no such file)"}));
  std::ifstream in(PathFromUtf8(pathUtf8), std::ios::binary);
  // Another program replacing the file (a second window saving its settings) holds it for a moment.
  for (platform::GrowingWait wait(std::chrono::seconds(2)); !in && errno == EACCES && wait.Wait();) {
    errno = 0;
    in.clear();
    in.open(PathFromUtf8(pathUtf8), std::ios::binary);
  }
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
  // Flushed before the rename, so that a power cut leaves the old file or the whole new one.
  if (std::string why = platform::WriteFlushed(temp, bytes); !why.empty()) fail(" (" + why + ")");
  if (std::string why = platform::ReplaceFlushed(temp, target); !why.empty()) fail(" (" + why + ")");
}

void RemoveStrayReplaceFiles(std::string_view folderUtf8, bool withSubfolders) {
  std::error_code error;
  const auto now = fs::file_time_type::clock::now();
  for (fs::directory_iterator it(PathFromUtf8(folderUtf8), error), end; !error && it != end; it.increment(error)) {
    std::error_code ec;
    if (withSubfolders && it->is_directory(ec)) {
      RemoveStrayReplaceFiles(PathToUtf8(it->path()), false);
      continue;
    }
    if (!it->is_regular_file(ec) || !IsReplaceTempName(PathToUtf8(it->path().filename()))) continue;
    // A replace under way in another instance is younger than this.
    const auto written = it->last_write_time(ec);
    if (!ec && now - written > std::chrono::minutes(1)) fs::remove(it->path(), ec);
  }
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

std::string NewFileRefusal(std::string_view folderUtf8) {
  const fs::path probe = TempPathBeside(PathFromUtf8(folderUtf8) / "orvane-probe");
  const std::string why = platform::WriteFlushed(probe, {});
  std::error_code ignored;
  if (why.empty()) fs::remove(probe, ignored);
  return why;
}

}  // namespace orvane
