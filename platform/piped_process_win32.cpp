#include "platform/piped_process.h"

#include <windows.h>

#include <mutex>
#include <string>

#include "platform/wide.h"

namespace orvane::platform {

struct PipedProcess::Handles {
  HANDLE input = nullptr;   // the program's standard input, our end
  HANDLE output = nullptr;  // its standard output, our end
};

namespace {

// The program's ends of the pipes are inheritable only while it is being started, one start at a
// time, so that no other program of ours gets them: a copy elsewhere would keep a pipe open after
// the program has gone.
std::mutex startMutex;

void CloseAll(std::initializer_list<HANDLE> handles) {
  for (HANDLE h : handles)
    if (h) CloseHandle(h);
}

}  // namespace

std::unique_ptr<PipedProcess> PipedProcess::Start(std::string_view exeUtf8, std::string_view parameters) {
  HANDLE inRead = nullptr, inWrite = nullptr, outRead = nullptr, outWrite = nullptr;
  if (!CreatePipe(&inRead, &inWrite, nullptr, 0)) return nullptr;
  if (!CreatePipe(&outRead, &outWrite, nullptr, 0)) {
    CloseAll({inRead, inWrite});
    return nullptr;
  }
  std::wstring line = L"\"" + WideFromUtf8(exeUtf8) + L"\"";
  if (!parameters.empty()) line += L" " + WideFromUtf8(parameters);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = inRead;
  startup.hStdOutput = outWrite;
  PROCESS_INFORMATION process{};
  BOOL started = FALSE;
  {
    std::lock_guard<std::mutex> lock(startMutex);
    SetHandleInformation(inRead, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    SetHandleInformation(outWrite, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    // Without a console of its own: none to show, and none to start (under Wine a process of its own).
    started = CreateProcessW(WideFromUtf8(exeUtf8).c_str(), line.data(), nullptr, nullptr, TRUE, DETACHED_PROCESS,
                             nullptr, nullptr, &startup, &process);
    CloseAll({inRead, outWrite});
  }
  if (!started) {
    CloseAll({inWrite, outRead});
    return nullptr;
  }
  CloseAll({process.hThread, process.hProcess});
  auto handles = std::make_unique<Handles>();
  handles->input = inWrite;
  handles->output = outRead;
  return std::make_unique<PipedProcess>(std::move(handles));
}

PipedProcess::PipedProcess(std::unique_ptr<Handles> handles) : handles_(std::move(handles)) {}

PipedProcess::~PipedProcess() { CloseAll({handles_->input, handles_->output}); }

namespace {

bool WriteAll(HANDLE handle, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    if (!WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) || written == 0)
      return false;
    bytes.remove_prefix(written);
  }
  return true;
}

std::size_t ReadSomeOf(HANDLE handle, char* buffer, std::size_t size) {
  DWORD read = 0;
  return ReadFile(handle, buffer, static_cast<DWORD>(size), &read, nullptr) ? read : 0;
}

}  // namespace

bool PipedProcess::Write(std::string_view bytes) { return WriteAll(handles_->input, bytes); }

std::size_t PipedProcess::ReadSome(char* buffer, std::size_t size) { return ReadSomeOf(handles_->output, buffer, size); }

std::size_t ReadStandardInput(char* buffer, std::size_t size) {
  return ReadSomeOf(GetStdHandle(STD_INPUT_HANDLE), buffer, size);
}

bool WriteStandardOutput(std::string_view bytes) { return WriteAll(GetStdHandle(STD_OUTPUT_HANDLE), bytes); }

}  // namespace orvane::platform
