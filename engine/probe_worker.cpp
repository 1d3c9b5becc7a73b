#include "engine/probe_worker.h"

#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/errors.h"
#include "platform/piped_process.h"
#include "platform/program_dir.h"

namespace orvane {

const char kProbeWorkerArgument[] = "--probe-worker";

namespace {

// The worker's first words, once its library is loaded: what started is a worker that works.
constexpr std::string_view kReady = "ORVANE-PROBE-WORKER-1\n";
// Longer fields are no request or answer of ours.
constexpr std::uint32_t kLongestField = 64u << 20;

// An answer's first byte: the inform text, or the text of the error the library's use ended with.
constexpr char kAnswer = 'A';
constexpr char kConversionError = 'C';
constexpr char kOtherError = 'E';

// A field: its length in four bytes, lowest first, then its bytes.
void AppendField(std::string& message, std::string_view field) {
  const auto n = static_cast<std::uint32_t>(field.size());
  for (int shift = 0; shift < 32; shift += 8) message += static_cast<char>((n >> shift) & 0xFF);
  message += field;
}

// Reads a field through `read` (which fills a buffer completely or fails).
template <typename Read>
bool ReadField(Read read, std::string& field) {
  unsigned char length[4];
  if (!read(reinterpret_cast<char*>(length), sizeof length)) return false;
  const std::uint32_t n = length[0] | length[1] << 8 | length[2] << 16 | static_cast<std::uint32_t>(length[3]) << 24;
  if (n > kLongestField) return false;
  field.assign(n, '\0');
  return n == 0 || read(field.data(), n);
}

// A worker started and ready, or nullptr.
std::unique_ptr<platform::PipedProcess> StartWorker(const std::string& program) {
  std::unique_ptr<platform::PipedProcess> worker = platform::PipedProcess::Start(program, kProbeWorkerArgument);
  std::string greeting(kReady.size(), '\0');
  if (!worker || !worker->Read(greeting.data(), greeting.size()) || greeting != kReady) return nullptr;
  return worker;
}

class WorkerObject : public MediaInfoLibrary {
 public:
  WorkerObject(std::string program, std::unique_ptr<MediaInfoLibrary> inProcess)
      : program_(std::move(program)), inProcess_(std::move(inProcess)) {}

  std::unique_ptr<MediaInfoSession> Open(std::string_view pathUtf8) override;

  std::string Inform(const std::string& path, std::string_view tmpl) {
    if (!worker_ && !inProcessOnly_) {
      worker_ = StartWorker(program_);
      inProcessOnly_ = !worker_;
    }
    if (inProcessOnly_) return inProcess_->Open(path)->Inform(tmpl);

    std::string request;
    AppendField(request, tmpl);
    AppendField(request, path);
    char kind = 0;
    std::string text;
    const auto read = [this](char* buffer, std::size_t size) { return worker_->Read(buffer, size); };
    if (!worker_->Write(request) || !read(&kind, 1) || !ReadField(read, text)) {
      worker_.reset();  // the next file gets a new one
      throw ProbeWorkerLost("The probe of " + path + " ended unexpectedly: its worker process stopped.");
    }
    if (kind == kConversionError) throw ConversionError(text);
    if (kind != kAnswer) throw std::runtime_error(text);
    return text;
  }

 private:
  std::string program_;
  std::unique_ptr<MediaInfoLibrary> inProcess_;
  std::unique_ptr<platform::PipedProcess> worker_;
  bool inProcessOnly_ = false;
};

// The file is read when the answer is asked for, in one request.
class WorkerSession : public MediaInfoSession {
 public:
  WorkerSession(WorkerObject& object, std::string_view path) : object_(object), path_(path) {}
  std::string Inform(std::string_view tmpl) override { return object_.Inform(path_, tmpl); }

 private:
  WorkerObject& object_;
  std::string path_;
};

std::unique_ptr<MediaInfoSession> WorkerObject::Open(std::string_view pathUtf8) {
  return std::make_unique<WorkerSession>(*this, pathUtf8);
}

}  // namespace

std::string ProbeWorkerProgram() {
#ifdef _WIN32
  return platform::ProgramDirectory() + "orvane-cli.exe";
#else
  return platform::ProgramDirectory() + "orvane-cli";
#endif
}

std::unique_ptr<MediaInfoLibrary> ObjectInProbeWorker(std::string program,
                                                      std::unique_ptr<MediaInfoLibrary> inProcess) {
  return std::make_unique<WorkerObject>(std::move(program), std::move(inProcess));
}

int ServeProbeRequests(MediaInfoLibrary& object) {
  if (!platform::WriteStandardOutput(kReady)) return 1;
  for (;;) {
    std::string tmpl, path;
    if (!ReadField(platform::ReadStandardInput, tmpl)) return 0;  // the input ended: nothing more to do
    if (!ReadField(platform::ReadStandardInput, path)) return 1;
    char kind = kAnswer;
    std::string text;
    try {
      text = object.Open(path)->Inform(tmpl);
    } catch (const ConversionError& e) {
      kind = kConversionError;
      text = e.what();
    } catch (const std::exception& e) {
      kind = kOtherError;
      text = e.what();
    }
    std::string answer(1, kind);
    AppendField(answer, text);
    if (!platform::WriteStandardOutput(answer)) return 1;
  }
}

}  // namespace orvane
