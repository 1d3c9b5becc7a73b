// A probe worker that is killed while it probes a file whose name holds "killed-here" (as a
// crash or a user's task manager would end it), and that never answers for a file whose name holds
// "stopped-here" (as a read from a share that hangs; it ends by itself after five minutes, so that
// a test gone wrong leaves nothing behind); every other file it probes as the real one does.
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#endif

#include "engine/mediainfo.h"
#include "engine/probe_worker.h"

namespace {

class KilledAtMarkedFiles : public orvane::MediaInfoLibrary {
 public:
  explicit KilledAtMarkedFiles(std::unique_ptr<MediaInfoLibrary> object) : object_(std::move(object)) {}
  std::unique_ptr<orvane::MediaInfoSession> Open(std::string_view pathUtf8) override {
    if (pathUtf8.find("killed-here") != std::string_view::npos) {
#ifdef _WIN32
      TerminateProcess(GetCurrentProcess(), 9);
#else
      raise(SIGKILL);
#endif
    }
    if (pathUtf8.find("stopped-here") != std::string_view::npos) {
      std::this_thread::sleep_for(std::chrono::minutes(5));
      std::exit(1);
    }
    return object_->Open(pathUtf8);
  }

 private:
  std::unique_ptr<MediaInfoLibrary> object_;
};

}  // namespace

int main() {
  KilledAtMarkedFiles object(orvane::RealMediaInfo().OneObject());
  return orvane::ServeProbeRequests(object);
}
