#pragma once
// Starting outside programs without waiting for them, following them when asked, and noticing
// their windows.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::platform {

enum class ShowMode { Hidden, Normal, Default };

// Who a started program is, so that a later run of ours can find it again: its process number
// and when it started, so that another program given that number later is not taken for it.
struct ProgramId {
  std::uint64_t Number = 0;
  std::uint64_t StartTime = 0;  // Windows: the creation time; POSIX: clock ticks since the system started
  bool operator==(const ProgramId&) const = default;
};

// A program started by StartProgram: its process handle on Windows, its pid on POSIX. Copies share
// the one handle; it is safe to ask from several threads at once.
class Process {
 public:
  Process() = default;  // none started: counts as ended

  // True when the system accepted the start.
  bool Started() const { return state_ != nullptr; }
  explicit operator bool() const { return Started(); }
  // Never blocks. False once the program has ended (or when none was started, or a document was
  // opened in a program that the system does not name).
  bool Running() const;
  // Blocks until the program has ended.
  void Wait() const;
  // How the program ended: its exit status, or on POSIX 128 + the signal that ended it. None while
  // it runs, or when the system gave no program to ask.
  std::optional<int> ExitCode() const;
  // None when none was started, or the system cannot tell.
  std::optional<ProgramId> Id() const;
  // Ends the program at once, as the task manager does (no clean-up of its own). False when it
  // could not be ended (or none runs).
  bool Terminate() const;
  // Holds every thread of the program, and lets them go on; false when the system refused.
  bool Suspend() const;
  bool Resume() const;

  struct State;  // per platform
  explicit Process(std::shared_ptr<State> state) : state_(std::move(state)) {}

 private:
  std::shared_ptr<State> state_;
};

// Starts the program (or opens the document) with the parameters as one command-line text and
// returns at once. POSIX: the parameters are split as a Windows command line is, and a Windows
// ".exe" goes through wine when wine is installed.
Process StartProgram(std::string_view exeUtf8, std::string_view parameters, ShowMode show);

// The program of that id while it still runs, perhaps started by an earlier run of ours; none
// (counts as ended) once it has ended or when it cannot be asked about.
Process FindRunningProgram(const ProgramId& id);

// This program's own id.
ProgramId ThisProgram();

// Whether the program of that id still runs, asked once. True too when it runs under another user
// whom the system does not let us ask.
bool ProgramRuns(const ProgramId& id);

// The arguments a Windows program sees for this command-line text (blanks separate, double quotes
// group, backslashes escape only before a double quote).
std::vector<std::string> SplitCommandLine(std::string_view parameters);

// True when a top-level window of that window class exists (never on POSIX, which has none).
bool TopLevelWindowExists(std::string_view className);

}  // namespace orvane::platform
