/*
 * Runs a helper program over one Unix socket pair: Start gives the child one end as both its
 * standard input and output and keeps the other, which Write and ReadSome use until the destructor
 * closes it and reaps the child. Reads and writes interrupted by a signal are tried again. The
 * last two functions serve the helper's own side, on descriptors 0 and 1.
 */
#include "platform/piped_process.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/process.h"

extern char** environ;

namespace orvane::platform {

// One socket for both directions: unlike a pipe's, a write to it after the program has gone
// gives an error instead of SIGPIPE.
struct PipedProcess::Handles {
  int socket = -1;
  pid_t pid = 0;
};

std::unique_ptr<PipedProcess> PipedProcess::Start(std::string_view exeUtf8, std::string_view parameters) {
  std::vector<std::string> args = {std::string(exeUtf8)};
  for (std::string& a : SplitCommandLine(parameters)) args.push_back(std::move(a));
  // These pointers lead into the strings of args, so args must stay unchanged until the spawn.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int ends[2];
  // Close-on-exec keeps both ends out of other programs; the copies that dup2 makes as 0 and 1
  // lack that flag and so reach the child.
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return nullptr;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], 0);
  posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  auto handles = std::make_unique<Handles>();
  const int rc = posix_spawn(&handles->pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With our copy of the child's end still open, a read would not see the end once the child has
  // gone.
  close(ends[1]);
  if (rc != 0) {
    close(ends[0]);
    return nullptr;
  }
  handles->socket = ends[0];
  return std::make_unique<PipedProcess>(std::move(handles));
}

PipedProcess::PipedProcess(std::unique_ptr<Handles> handles) : handles_(std::move(handles)) {}

PipedProcess::~PipedProcess() {
  // The close must come first: it is the end of input that lets the child finish, and the wait
  // lasts until it does.
  close(handles_->socket);
  while (waitpid(handles_->pid, nullptr, 0) < 0 && errno == EINTR) {
  }
}

bool PipedProcess::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = send(handles_->socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    // A send may take only a part: if 4 of 10 bytes went, the next round sends the other 6.
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

namespace {

std::size_t ReadSomeOf(int fd, char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t n = read(fd, buffer, size);
    if (n < 0 && errno == EINTR) continue;
    return n > 0 ? static_cast<std::size_t>(n) : 0;
  }
}

}  // namespace

std::size_t PipedProcess::ReadSome(char* buffer, std::size_t size) { return ReadSomeOf(handles_->socket, buffer, size); }

// Not yet waited for (the destructor does that), so the id still names this program.
void PipedProcess::End() { kill(handles_->pid, SIGKILL); }

std::size_t ReadStandardInput(char* buffer, std::size_t size) { return ReadSomeOf(0, buffer, size); }

bool WriteStandardOutput(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(1, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace orvane::platform
