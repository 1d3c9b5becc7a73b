#pragma once
// MediaInfo, loaded at run time: libmediainfo.so.0 on Linux, MediaInfo.dll beside the program on Windows.
// Tests put a scripted stand-in behind the same interface.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orvane {

// The library could not be loaded; the text names the file that was looked for.
struct MediaInfoUnavailable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One MediaInfo object with one file opened; closed when destroyed.
class MediaInfoSession {
 public:
  virtual ~MediaInfoSession() = default;
  // Sets the global "Inform" option to the template (empty: the complete report) and reads the inform text.
  virtual std::string Inform(std::string_view tmpl) = 0;
};

// Open and OneObject may be called from several threads at once.
class MediaInfoLibrary {
 public:
  virtual ~MediaInfoLibrary() = default;
  // Creates an object and opens the file (the outcome of the open is not tested); its answers
  // include the complete report.
  virtual std::unique_ptr<MediaInfoSession> Open(std::string_view pathUtf8) = 0;
  // The library through one object of its own that opens file after file, for a thread that
  // probes many: its sessions must not overlap, and they answer the probe's plain values, not
  // the complete report. By default each open still makes its own object.
  virtual std::unique_ptr<MediaInfoLibrary> OneObject();
  // The same, its object in a worker process of its own, for a thread that probes beside others
  // (the real library keeps one lock for all its objects in a process). By default OneObject().
  virtual std::unique_ptr<MediaInfoLibrary> ObjectInWorker();
};

// The real library, loaded on first use; throws MediaInfoUnavailable when it cannot be loaded.
MediaInfoLibrary& RealMediaInfo();

}  // namespace orvane
