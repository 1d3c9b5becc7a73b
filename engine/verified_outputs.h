#pragma once
// The outputs our batches wrote and checked, kept in the application folder (outside jobs\,
// which the window empties at close) for every later batch, of this program or another: a file
// at a planned output's name is replaced only when it is such an output, unchanged since. An
// incomplete output is ours too: converting it again replaces it.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/file_identity.h"

namespace orvane {

struct BatchJobs;
struct JobReport;

// The record's file in the application folder; beside it while one writes it, its lock.
inline constexpr const char* kVerifiedOutputsFile = "Outputs.lst";

struct VerifiedOutput {
  std::string Path;           // full, as the job saved it
  platform::FileStamp Stamp;  // the file as its check found it
};

// Adds the outputs to the record (each in place of what it had for that file), and leaves out
// the outputs that changed or went since they were recorded. Under a lock that every program of
// ours takes for it; the new record reaches the disk whole before it replaces the old one.
// FileError when it cannot be read or written.
void RecordVerifiedOutputs(const std::string& appDir, const std::vector<VerifiedOutput>& outputs);

// The outputs a batch's jobs wrote (done or incomplete), each as its check found it.
std::vector<VerifiedOutput> VerifiedOutputsOf(const BatchJobs& jobs, const std::vector<JobReport>& reports);

class VerifiedOutputs {
 public:
  VerifiedOutputs() = default;  // none recorded
  // The record as it is now; lines that cannot be read are passed over, a record missing or
  // unreadable is empty.
  static VerifiedOutputs Read(const std::string& appDir);

  // Whether the file at that path, with the stamp it has now, is a recorded output unchanged since
  // and still under its own name.
  bool Unchanged(const std::string& path, const platform::FileStamp& now) const;

 private:
  std::unordered_map<platform::FileIdentity, VerifiedOutput, platform::FileIdentityHash> byFile_;
};

}  // namespace orvane
