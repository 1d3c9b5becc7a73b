#include "platform/piped_process.h"

#include <windows.h>

#include <string>
#include <vector>

#include "platform/wide.h"

namespace orvane::platform {

struct PipedProcess::Handles {
  HANDLE input = nullptr;   // the program's standard input, our end
  HANDLE output = nullptr;  // its standard output, our end
  HANDLE process = nullptr;
};

namespace {

void CloseAll(std::initializer_list<HANDLE> handles) {
  for (HANDLE h : handles)
    if (h) CloseHandle(h);
}

// The attribute that gives a started program only the handles listed, however many other
// inheritable ones this process holds at the time (another program's pipe ends among them: a copy
// elsewhere would keep that pipe open after its program has gone). So starts on other threads
// need not wait for each other, and under Wine a start lasts until the program has loaded.
class InheritOnly {
 public:
  explicit InheritOnly(std::initializer_list<HANDLE> handles) : handles_(handles) {
    SIZE_T size = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    storage_.resize(size);
    auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage_.data());
    if (InitializeProcThreadAttributeList(list, 1, 0, &size)) {
      list_ = list;
      if (!UpdateProcThreadAttribute(list_, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, handles_.data(),
                                     handles_.size() * sizeof(HANDLE), nullptr, nullptr)) {
        DeleteProcThreadAttributeList(list_);
        list_ = nullptr;
      }
    }
  }
  ~InheritOnly() {
    if (list_) DeleteProcThreadAttributeList(list_);
  }
  InheritOnly(const InheritOnly&) = delete;
  InheritOnly& operator=(const InheritOnly&) = delete;

  // Null when the list could not be made.
  LPPROC_THREAD_ATTRIBUTE_LIST List() const { return list_; }

 private:
  std::vector<HANDLE> handles_;
  std::vector<char> storage_;
  LPPROC_THREAD_ATTRIBUTE_LIST list_ = nullptr;
};

}  // namespace

std::unique_ptr<PipedProcess> PipedProcess::Start(std::string_view exeUtf8, std::string_view parameters) {
  HANDLE inRead = nullptr, inWrite = nullptr, outRead = nullptr, outWrite = nullptr;
  if (!CreatePipe(&inRead, &inWrite, nullptr, 0)) return nullptr;
  if (!CreatePipe(&outRead, &outWrite, nullptr, 0)) {
    CloseAll({inRead, inWrite});
    return nullptr;
  }
  // The program's ends are inheritable (and closed here once it has started), but it alone gets them.
  const InheritOnly inherit({inRead, outWrite});
  if (!inherit.List() || !SetHandleInformation(inRead, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT) ||
      !SetHandleInformation(outWrite, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT)) {
    CloseAll({inRead, inWrite, outRead, outWrite});
    return nullptr;
  }
  std::wstring line = L"\"" + WideFromUtf8(exeUtf8) + L"\"";
  if (!parameters.empty()) line += L" " + WideFromUtf8(parameters);
  STARTUPINFOEXW startup{};
  startup.StartupInfo.cb = sizeof startup;
  startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
  startup.StartupInfo.hStdInput = inRead;
  startup.StartupInfo.hStdOutput = outWrite;
  startup.lpAttributeList = inherit.List();
  PROCESS_INFORMATION process{};
  // Without a console of its own: none to show, and none to start (under Wine a process of its own).
  const BOOL started = CreateProcessW(WideFromUtf8(exeUtf8).c_str(), line.data(), nullptr, nullptr, TRUE,
                                      DETACHED_PROCESS | EXTENDED_STARTUPINFO_PRESENT, nullptr, nullptr,
                                      &startup.StartupInfo, &process);
  CloseAll({inRead, outWrite});
  if (!started) {
    CloseAll({inWrite, outRead});
    return nullptr;
  }
  CloseHandle(process.hThread);
  auto handles = std::make_unique<Handles>();
  handles->input = inWrite;
  handles->output = outRead;
  handles->process = process.hProcess;
  return std::make_unique<PipedProcess>(std::move(handles));
}

PipedProcess::PipedProcess(std::unique_ptr<Handles> handles) : handles_(std::move(handles)) {}

PipedProcess::~PipedProcess() { CloseAll({handles_->input, handles_->output, handles_->process}); }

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

void PipedProcess::End() { TerminateProcess(handles_->process, 1); }

std::size_t ReadStandardInput(char* buffer, std::size_t size) {
  return ReadSomeOf(GetStdHandle(STD_INPUT_HANDLE), buffer, size);
}

bool WriteStandardOutput(std::string_view bytes) { return WriteAll(GetStdHandle(STD_OUTPUT_HANDLE), bytes); }

}  // namespace orvane::platform
