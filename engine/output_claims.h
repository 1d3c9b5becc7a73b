#pragma once
// Claims on output names, seen by every batch that writes into the folder, whichever program or
// user starts it: a batch names and claims its outputs under the folder's lock before it writes
// anything, so that two batches at once never take one name. A claim holds while the program that
// made it runs, and once it is handed to the VirtualDub started on the batch, while that runs.
// The claims are kept in kClaimsFile in the output folder, which goes when none is left.
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/output_names.h"
#include "engine/verified_outputs.h"
#include "platform/process.h"

namespace orvane {

struct BatchJobs;
struct JobReport;

inline constexpr const char* kClaimsFile = "Orvane.claims";

class OutputClaims {
 public:
  // Plans the outputs (PlanOutputs, with the folder's claims that hold added to `claimed`) and
  // claims them for this program. FileError when the folder's claims cannot be written.
  OutputClaims(std::string_view outputFolder, const std::vector<std::string>& sources, int videoSize,
               const std::vector<std::string>& claimed, const VerifiedOutputs& ours);
  // Lets the claims go, unless they were handed to a VirtualDub.
  ~OutputClaims();
  OutputClaims(const OutputClaims&) = delete;
  OutputClaims& operator=(const OutputClaims&) = delete;

  const OutputPlan& Plan() const { return plan_; }
  // The claims are that VirtualDub's from now on; nothing when none was started or it cannot be
  // named. Where the claims cannot be written they stay this program's, as the batch goes on.
  void HandTo(const platform::Process& virtualDub);

 private:
  bool Mine(const platform::ProgramId& owner, const std::string& name) const;

  std::string folder_;  // with its separator
  platform::ProgramId me_;
  std::unordered_set<std::string> mine_;  // the names claimed, as PathCompareKey gives them
  OutputPlan plan_;
  bool handed_ = false;
};

// Takes the claims that no longer hold out of the folder's claims.
void DropEndedClaims(std::string_view outputFolder);

// Once a batch's VirtualDub has ended: the outputs it wrote go into the record of the application
// folder (RecordVerifiedOutputs), and the claims that ended out of their folder. FileError when
// the record cannot be written.
void NoteEndedBatch(const std::string& appDir, const BatchJobs& jobs, const std::vector<JobReport>& reports);

}  // namespace orvane
