#pragma once
// A helper program that this process talks to through its standard input and output: requests
// written to it, answers read back, raw bytes both ways.
#include <cstddef>
#include <memory>
#include <string_view>

namespace orvane::platform {

class PipedProcess {
 public:
  // Starts the program with the parameters as one command-line text (split on POSIX as
  // StartProgram splits it), without a window and with no standard error; nullptr when it cannot
  // be started.
  static std::unique_ptr<PipedProcess> Start(std::string_view exeUtf8, std::string_view parameters);
  // Ends its input, which tells the program to end.
  ~PipedProcess();
  PipedProcess(const PipedProcess&) = delete;
  PipedProcess& operator=(const PipedProcess&) = delete;

  // False once the program has gone.
  bool Write(std::string_view bytes);
  // What it has written, up to `size` bytes, waiting for at least one; 0 once it has ended (or
  // closed its output).
  std::size_t ReadSome(char* buffer, std::size_t size);
  // Ends the program at once, as the task manager would; a read waiting on another thread then
  // returns 0. Safe to call while another thread reads or writes.
  void End();

  struct Handles;  // per platform
  explicit PipedProcess(std::unique_ptr<Handles> handles);

 private:
  std::unique_ptr<Handles> handles_;
};

// The other side, in the helper program: this process's standard input and output as raw bytes,
// read as ReadSome reads (0 at the end of the input).
std::size_t ReadStandardInput(char* buffer, std::size_t size);
bool WriteStandardOutput(std::string_view bytes);

}  // namespace orvane::platform
