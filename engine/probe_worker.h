#pragma once
// Probing in helper processes: MediaInfo keeps one lock for all its objects in a process (its
// configuration, asked at every field it fills), so probes on threads of one process mostly
// wait for each other. The command-line program, started in its worker mode, answers a thread's
// probes with a MediaInfo of its own: a path and a template go in, the inform text comes out.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/mediainfo.h"

namespace orvane {

// The worker ended while probing the file, or was ended when its answer did not come in time;
// the text says which and names the file.
struct ProbeWorkerLost : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// How long a worker may take over one request before it is ended: a minute, and half a minute
// more for each gigabyte of the file (a network share gives a large file's far parts slowly,
// and MediaInfo reads there in some formats).
struct ProbeDeadline {
  std::chrono::milliseconds Base{60000};
  std::chrono::milliseconds PerGigabyte{30000};
  std::chrono::milliseconds For(std::uint64_t fileBytes) const;
};

// The command-line program beside the running one, which the real library starts as its workers.
std::string ProbeWorkerProgram();
// The argument that starts that program in its worker mode.
extern const char kProbeWorkerArgument[];

// One object in a worker process of `program`, started at its first probe and started again for
// the next file after it was lost. Where no worker starts (the program is missing or cannot run)
// it probes through an object of the same kind in this process, made then by `inProcess` (so
// that a program whose workers probe need not load the library itself). A worker that gives no
// answer within the deadline is ended, and the probe fails with TextId::ProbeTimedOut. Its
// sessions must not overlap.
std::unique_ptr<MediaInfoLibrary> ObjectInProbeWorker(std::string program,
                                                      std::function<std::unique_ptr<MediaInfoLibrary>()> inProcess,
                                                      ProbeDeadline deadline = {});

// The worker's side: answers requests on standard input through `object` until the input ends.
// Returns the program's exit status.
int ServeProbeRequests(MediaInfoLibrary& object);

}  // namespace orvane
