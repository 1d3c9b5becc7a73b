#include "engine/probe_worker.h"

#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string_view>
#include <thread>
#include <utility>

#include "engine/text.h"
#include "engine/texts.h"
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

// What comes through a function that reads what has come (0 at the end), in a buffer: a whole
// message mostly arrives in one read (under Wine each read of a pipe asks its server).
class MessageReader {
 public:
  explicit MessageReader(std::function<std::size_t(char*, std::size_t)> readSome) : readSome_(std::move(readSome)) {}

  // Exactly `size` bytes; false when the input ended before.
  bool Take(char* out, std::size_t size) {
    while (end_ - start_ < size) {
      if (start_ > 0) {
        buffer_.erase(0, start_);
        end_ -= start_;
        start_ = 0;
      }
      if (buffer_.size() < end_ + kChunk) buffer_.resize(end_ + kChunk);
      const std::size_t n = readSome_(buffer_.data() + end_, kChunk);
      if (n == 0) return false;
      end_ += n;
    }
    std::memcpy(out, buffer_.data() + start_, size);
    start_ += size;
    return true;
  }

  bool TakeField(std::string& field) {
    unsigned char length[4];
    if (!Take(reinterpret_cast<char*>(length), sizeof length)) return false;
    const std::uint32_t n = length[0] | length[1] << 8 | length[2] << 16 | static_cast<std::uint32_t>(length[3]) << 24;
    if (n > kLongestField) return false;
    field.assign(n, '\0');
    return n == 0 || Take(field.data(), n);
  }

 private:
  static constexpr std::size_t kChunk = 64 * 1024;
  std::function<std::size_t(char*, std::size_t)> readSome_;
  std::string buffer_;
  std::size_t start_ = 0, end_ = 0;  // the bytes not taken yet
};

// A worker started and ready, with the reader of its answers; none when it could not start.
struct Worker {
  std::unique_ptr<platform::PipedProcess> process;
  std::unique_ptr<MessageReader> answers;
};

Worker StartWorker(const std::string& program) {
  Worker worker;
  worker.process = platform::PipedProcess::Start(program, kProbeWorkerArgument);
  if (!worker.process) return {};
  platform::PipedProcess& process = *worker.process;
  worker.answers = std::make_unique<MessageReader>(
      [&process](char* buffer, std::size_t size) { return process.ReadSome(buffer, size); });
  std::string greeting(kReady.size(), '\0');
  if (!worker.answers->Take(greeting.data(), greeting.size()) || greeting != kReady) return {};
  return worker;
}

// Ends a worker whose answer is late, from a thread of its own: the probing thread is then
// waiting for the answer, and the end of the worker gives that read its end.
class Watchdog {
 public:
  Watchdog() : thread_([this] { Run(); }) {}
  ~Watchdog() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

  void Arm(platform::PipedProcess& process, std::chrono::milliseconds limit) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      process_ = &process;
      deadline_ = std::chrono::steady_clock::now() + limit;
      ended_ = false;
    }
    changed_.notify_all();
  }
  // Whether the process was ended; it is no longer watched.
  bool Disarm() {
    std::lock_guard<std::mutex> lock(mutex_);
    process_ = nullptr;
    return ended_;
  }

 private:
  void Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stop_) {
      if (!process_) {
        changed_.wait(lock);
      } else if (std::chrono::steady_clock::now() >= deadline_) {
        process_->End();
        process_ = nullptr;
        ended_ = true;
      } else {
        changed_.wait_until(lock, deadline_);
      }
    }
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  platform::PipedProcess* process_ = nullptr;
  std::chrono::steady_clock::time_point deadline_;
  bool ended_ = false, stop_ = false;
  std::thread thread_;  // last: it starts once the rest is there
};

class WorkerObject : public MediaInfoLibrary {
 public:
  WorkerObject(std::string program, std::function<std::unique_ptr<MediaInfoLibrary>()> inProcess,
               ProbeDeadline deadline)
      : program_(std::move(program)), makeInProcess_(std::move(inProcess)), deadline_(deadline) {}

  std::unique_ptr<MediaInfoSession> Open(std::string_view pathUtf8) override;

  std::string Inform(const std::string& path, std::string_view tmpl) {
    if (!worker_.process && !inProcess_) {
      worker_ = StartWorker(program_);
      if (!worker_.process) inProcess_ = makeInProcess_();
    }
    if (inProcess_) return inProcess_->Open(path)->Inform(tmpl);

    std::string request;
    AppendField(request, tmpl);
    AppendField(request, path);
    char kind = 0;
    std::string text;
    std::error_code noSize;
    const std::uintmax_t bytes = std::filesystem::file_size(PathFromUtf8(path), noSize);
    const std::chrono::milliseconds limit = deadline_.For(noSize ? 0 : bytes);
    if (!watchdog_) watchdog_ = std::make_unique<Watchdog>();
    watchdog_->Arm(*worker_.process, limit);
    const bool answered =
        worker_.process->Write(request) && worker_.answers->Take(&kind, 1) && worker_.answers->TakeField(text);
    const bool ended = watchdog_->Disarm();
    if (!answered || ended) worker_ = {};  // the next file gets a new one
    if (!answered && ended)
      throw ProbeWorkerLost(Text(TextId::ProbeTimedOut, {path, static_cast<long long>((limit.count() + 999) / 1000)}));
    if (!answered) throw ProbeWorkerLost(Text(TextId::ProbeWorkerLost, {path}));
    if (kind == kConversionError) throw ConversionError(text);
    if (kind != kAnswer) throw std::runtime_error(text);
    return text;
  }

 private:
  std::string program_;
  std::function<std::unique_ptr<MediaInfoLibrary>()> makeInProcess_;
  ProbeDeadline deadline_;
  Worker worker_;
  std::unique_ptr<Watchdog> watchdog_;  // once a worker has started
  std::unique_ptr<MediaInfoLibrary> inProcess_;  // once no worker started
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

std::string ProbeWorkerProgram() { return platform::ProgramDirectory() + "orvane-cli" + platform::ExecutableSuffix(); }

std::chrono::milliseconds ProbeDeadline::For(std::uint64_t fileBytes) const {
  constexpr std::uint64_t kGigabyte = 1ull << 30;
  return Base + PerGigabyte * static_cast<std::int64_t>(fileBytes / kGigabyte) +
         PerGigabyte * static_cast<std::int64_t>(fileBytes % kGigabyte) / static_cast<std::int64_t>(kGigabyte);
}

std::unique_ptr<MediaInfoLibrary> ObjectInProbeWorker(std::string program,
                                                      std::function<std::unique_ptr<MediaInfoLibrary>()> inProcess,
                                                      ProbeDeadline deadline) {
  return std::make_unique<WorkerObject>(std::move(program), std::move(inProcess), deadline);
}

int ServeProbeRequests(MediaInfoLibrary& object) {
  if (!platform::WriteStandardOutput(kReady)) return 1;
  MessageReader requests(platform::ReadStandardInput);
  for (;;) {
    std::string tmpl, path;
    if (!requests.TakeField(tmpl)) return 0;  // the input ended: nothing more to do
    if (!requests.TakeField(path)) return 1;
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
