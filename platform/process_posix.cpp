#include "platform/process.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

extern char** environ;

namespace orvane::platform {
namespace {

// A Windows program: named ".exe" and beginning with the "MZ" of its file format. A native
// program given that name (a stand-in in an application folder) runs as itself.
bool IsWindowsProgram(std::string_view path) {
  if (path.size() < 4) return false;
  std::string tail(path.substr(path.size() - 4));
  for (char& c : tail) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
  if (tail != ".exe") return false;
  char magic[2] = {};
  int fd = open(std::string(path).c_str(), O_RDONLY);
  if (fd < 0) return true;
  bool mz = read(fd, magic, 2) == 2 && magic[0] == 'M' && magic[1] == 'Z';
  close(fd);
  return mz;
}

bool WineInstalled() {
  const char* pathList = std::getenv("PATH");
  std::string_view rest = pathList ? pathList : "";
  while (!rest.empty()) {
    size_t colon = rest.find(':');
    std::string folder(rest.substr(0, colon));
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    if (!folder.empty() && access((folder + "/wine").c_str(), X_OK) == 0) return true;
  }
  return false;
}

// When the process of that number started, in clock ticks since the system started (field 22 of
// its /proc stat line); none when there is no such process or it has ended (a zombie).
std::optional<std::uint64_t> StartTicks(std::uint64_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(in, line)) return std::nullopt;
  const size_t name = line.rfind(')');  // the program's name may hold blanks and parentheses
  if (name == std::string::npos) return std::nullopt;
  std::istringstream fields(line.substr(name + 1));
  std::string state, field;
  fields >> state;
  for (int i = 4; i < 22 && fields >> field; ++i) {
  }
  std::uint64_t ticks = 0;
  if (state == "Z" || state == "X" || !(fields >> ticks)) return std::nullopt;
  return ticks;
}

}  // namespace

struct Process::State {
  std::mutex mutex;
  std::condition_variable ended;
  bool done = false;
  std::optional<int> exitCode;  // none for a program found again: it is not ours to wait for
  pid_t pid = 0;
};

bool Process::Running() const {
  if (!state_) return false;
  std::lock_guard lock(state_->mutex);
  return !state_->done;
}

std::optional<int> Process::ExitCode() const {
  if (!state_) return std::nullopt;
  std::lock_guard lock(state_->mutex);
  if (!state_->done) return std::nullopt;
  return state_->exitCode;
}

void Process::Wait() const {
  if (!state_) return;
  std::unique_lock lock(state_->mutex);
  state_->ended.wait(lock, [this] { return state_->done; });
}

std::optional<ProgramId> Process::Id() const {
  if (!state_) return std::nullopt;
  const auto ticks = StartTicks(static_cast<std::uint64_t>(state_->pid));
  if (!ticks) return std::nullopt;
  return ProgramId{static_cast<std::uint64_t>(state_->pid), *ticks};
}

namespace {

bool Signal(const std::shared_ptr<Process::State>& state, int signal) {
  if (!state) return false;
  std::lock_guard lock(state->mutex);
  return !state->done && state->pid > 0 && kill(state->pid, signal) == 0;
}

}  // namespace

bool Process::Terminate() const { return Signal(state_, SIGKILL); }
bool Process::Suspend() const { return Signal(state_, SIGSTOP); }
bool Process::Resume() const { return Signal(state_, SIGCONT); }

Process FindRunningProgram(const ProgramId& id) {
  if (StartTicks(id.Number) != id.StartTime) return {};
  // Not our child: no waiting for it, only looking whether it is still there.
  auto state = std::make_shared<Process::State>();
  state->pid = static_cast<pid_t>(id.Number);
  std::thread([id, state] {
    while (StartTicks(id.Number) == id.StartTime) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::lock_guard lock(state->mutex);
    state->done = true;
    state->ended.notify_all();
  }).detach();
  return Process(state);
}

ProgramId ThisProgram() {
  const auto pid = static_cast<std::uint64_t>(getpid());
  return {pid, StartTicks(pid).value_or(0)};
}

bool ProgramRuns(const ProgramId& id) { return StartTicks(id.Number) == id.StartTime; }

Process StartProgram(std::string_view exeUtf8, std::string_view parameters, ShowMode) {
  std::vector<std::string> args;
  if (IsWindowsProgram(exeUtf8) && WineInstalled()) args.push_back("wine");
  args.emplace_back(exeUtf8);
  for (std::string& a : SplitCommandLine(parameters)) args.push_back(std::move(a));

  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  // Like a program started through the Windows shell, it shares no standard handles with us
  // (whoever reads our output would otherwise wait for it too).
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (int fd : {0, 1, 2}) posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return {};
  // One thread reaps the program when it ends, so it leaves no zombie behind and its pid cannot
  // be given to another program while a handle still asks about it.
  auto state = std::make_shared<Process::State>();
  state->pid = pid;
  std::thread([pid, state] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    std::lock_guard lock(state->mutex);
    state->exitCode = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
    state->done = true;
    state->ended.notify_all();
  }).detach();
  return Process(state);
}

bool TopLevelWindowExists(std::string_view) { return false; }

}  // namespace orvane::platform
