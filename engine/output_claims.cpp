#include "engine/output_claims.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <functional>

#include "engine/files.h"
#include "engine/job_states.h"
#include "engine/paths.h"
#include "engine/record_text.h"
#include "engine/text.h"
#include "engine/texts.h"
#include "platform/errors.h"
#include "platform/file_lock.h"

namespace orvane {
namespace {

// Long enough for another batch's planning of thousands of outputs on a slow share.
constexpr std::chrono::seconds kLockPatience(30);

struct Claim {
  platform::ProgramId Owner;
  std::string Name;  // the file's name in the folder
};

// A line: "number,start time", a tab, the name. Lines that do not read are no claims; a file that
// cannot be read is a FileError, not a file without claims that would then be written over.
std::vector<Claim> ReadClaims(const std::string& path) {
  std::vector<Claim> claims;
  if (!FileExists(path)) return claims;
  const std::string text = ReadWholeFile(path);
  for (const std::string_view line : RecordLines(text)) {
    const size_t comma = line.find(','), tab = line.find('\t');
    if (comma == std::string_view::npos || tab == std::string_view::npos || comma > tab || tab + 1 == line.size()) continue;
    Claim c;
    const auto number = std::from_chars(line.data(), line.data() + comma, c.Owner.Number);
    const auto start = std::from_chars(line.data() + comma + 1, line.data() + tab, c.Owner.StartTime);
    if (number.ec != std::errc() || number.ptr != line.data() + comma || start.ec != std::errc() ||
        start.ptr != line.data() + tab)
      continue;
    c.Name = line.substr(tab + 1);
    claims.push_back(std::move(c));
  }
  return claims;
}

void WriteClaims(const std::string& path, const std::vector<Claim>& claims) {
  if (claims.empty()) {
    std::error_code ec;
    std::filesystem::remove(PathFromUtf8(path), ec);
    if (ec) throw FileError(Text(TextId::CannotWrite, {path + " (" + ec.message() + ")"}));
    return;
  }
  std::string text;
  for (const Claim& c : claims)
    text += std::to_string(c.Owner.Number) + "," + std::to_string(c.Owner.StartTime) + "\t" + c.Name + "\r\n";
  WriteFileReplacing(path, text);
}

// Runs `change` on the folder's claims that still hold, under the folder's lock, and writes back
// what it leaves; `change` tells whether it changed them.
void ChangeClaims(const std::string& folder, const std::function<bool(std::vector<Claim>&)>& change) {
  const std::string path = folder + kClaimsFile;
  std::string why;
  const platform::FileLock lock = platform::TakeFileLock(PathFromUtf8(path + ".lock"), kLockPatience, why);
  if (!lock) throw FileError(Text(TextId::CannotWrite, {path + " (" + why + ")"}));
  std::vector<Claim> claims = ReadClaims(path);
  const size_t read = claims.size();
  std::vector<platform::ProgramId> running, ended;  // each program asked about once
  std::erase_if(claims, [&](const Claim& c) {
    if (std::find(running.begin(), running.end(), c.Owner) != running.end()) return false;
    if (std::find(ended.begin(), ended.end(), c.Owner) != ended.end()) return true;
    const bool runs = platform::ProgramRuns(c.Owner);
    (runs ? running : ended).push_back(c.Owner);
    return !runs;
  });
  const bool dropped = claims.size() != read;
  if (change(claims) || dropped) WriteClaims(path, claims);
}

}  // namespace

OutputClaims::OutputClaims(std::string_view outputFolder, const std::vector<std::string>& sources, int videoSize,
                           const std::vector<std::string>& claimed, const VerifiedOutputs& ours)
    : folder_(AddPathSeparator(outputFolder)), me_(platform::ThisProgram()) {
  ChangeClaims(folder_, [&](std::vector<Claim>& claims) {
    std::vector<std::string> taken = claimed;
    for (const Claim& c : claims) taken.push_back(folder_ + c.Name);
    plan_ = PlanOutputs(outputFolder, sources, videoSize, taken, ours);
    for (const std::string& path : plan_.Paths) {
      const std::string name = PathToUtf8(PathFromUtf8(TaggedOutputPath(path, videoSize)).filename());
      mine_.insert(PathCompareKey(name));
      claims.push_back({me_, name});
    }
    return !plan_.Paths.empty();
  });
}

OutputClaims::~OutputClaims() {
  if (handed_ || mine_.empty()) return;
  try {
    ChangeClaims(folder_, [&](std::vector<Claim>& claims) {
      return std::erase_if(claims, [&](const Claim& c) { return Mine(c.Owner, c.Name); }) > 0;
    });
  } catch (const std::exception&) {
    // They end with this program.
  }
}

bool OutputClaims::Mine(const platform::ProgramId& owner, const std::string& name) const {
  return owner == me_ && mine_.contains(PathCompareKey(name));
}

void OutputClaims::HandTo(const platform::Process& virtualDub) {
  const std::optional<platform::ProgramId> id = virtualDub.Id();
  if (!id) return;
  try {
    ChangeClaims(folder_, [&](std::vector<Claim>& claims) {
      for (Claim& c : claims)
        if (Mine(c.Owner, c.Name)) c.Owner = *id;
      return true;
    });
    handed_ = true;
  } catch (const std::exception&) {
  }
}

void DropEndedClaims(std::string_view outputFolder) {
  ChangeClaims(AddPathSeparator(outputFolder), [](std::vector<Claim>&) { return false; });
}

void NoteEndedBatch(const std::string& appDir, const BatchJobs& jobs, const std::vector<JobReport>& reports) {
  if (!jobs.Jobs.empty()) {
    try {
      DropEndedClaims(PathToUtf8(PathFromUtf8(jobs.Jobs.front().Output).parent_path()));
    } catch (const FileError&) {
      // The next batch into that folder drops them.
    }
  }
  RecordVerifiedOutputs(appDir, VerifiedOutputsOf(jobs, reports));
}

}  // namespace orvane
