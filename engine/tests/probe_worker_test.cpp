#include "engine/probe_worker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/file_info.h"
#include "engine/parallel_probe.h"
#include "engine/presets.h"
#include "engine/probe.h"
#include "engine/tests/clips.h"
#include "engine/tests/io_temp_folder.h"
#include "engine/tests/scoped_environment.h"
#include "engine/text.h"
#include "platform/errors.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

std::string Program(const std::string& name) {
#ifdef _WIN32
  return ClipPath("../bin/" + name + ".exe");
#else
  return ClipPath("../bin/" + name);
#endif
}

// Where a worker is expected to answer, a probe in this process is a fault.
class NoProbeHere : public MediaInfoLibrary {
 public:
  std::unique_ptr<MediaInfoSession> Open(std::string_view pathUtf8) override {
    // ADD_FAILURE does not stop the test, so the real library still answers and the comparison
    // runs on.
    ADD_FAILURE() << "probed in this process: " << pathUtf8;
    return RealMediaInfo().Open(pathUtf8);
  }
};

// The stand-in worker, which is killed at files named "killed-here" and never answers for files
// named "stopped-here"; a short deadline for these.
class StandInWorkers : public MediaInfoLibrary {
 public:
  std::unique_ptr<MediaInfoSession> Open(std::string_view pathUtf8) override { return RealMediaInfo().Open(pathUtf8); }
  std::unique_ptr<MediaInfoLibrary> ObjectInWorker() override {
    return ObjectInProbeWorker(Program("stand_in_probe_worker"), [] { return std::make_unique<NoProbeHere>(); },
                               {std::chrono::seconds(5), std::chrono::seconds(0)});
  }
};

ConversionSettings Settings() {
  ConversionSettings s;
  s.cbAudioQuality = 5;
  s.cbChannels = 0;
  SetTargetSize(s, 320, 240);
  return s;
}

// Every field of the record, or the error the probe ended with.
std::string Outcome(MediaInfoLibrary& object, const std::string& path) {
  std::ostringstream out;
  try {
    const TFileInfo i = GetTFileInfo(object, path, Settings(), MakeEmptyFileInfo());
    // The bars keep neighbouring fields apart: without them width 12 beside height 3 would read
    // the same as 1 beside 23.
    out << i.Valid << '|' << i.FileSize << '|' << i.Format << '|' << i.PlayTime << '|' << i.VideoBitRate << '|'
        << i.Width << '|' << i.Height << '|' << i.PixelAspect << '|' << i.FrameRate << '|' << i.FrameCount << '|'
        << i.VideoPlayTime << '|' << i.Channels << '|' << i.AudioCompression << '|' << i.Aspect << '|' << i.WideCropX
        << '|' << i.WidthCropY << '|' << i.HeightCropX << '|' << i.PadY << '|' << i.PadX << '|' << i.HalfPadY << '|'
        << i.HalfPadX << '|' << i.WidePadY << '|' << i.WidePadX << '|' << i.WidthPadY << '|' << i.WidthPadX << '|'
        << i.HeightPadY << '|' << i.HeightPadX << '|' << i.Fps << '|' << i.Frames;
  } catch (const ConversionError& e) {
    // Only ConversionError becomes text. ProbeWorkerLost has to leave this function, since the
    // test with killed workers expects WaitFor to throw it.
    out << "ConversionError: " << e.what();
  }
  return out.str();
}

// The build's clips (the benchmarks' mix among them), a text file, a name outside ASCII and a missing file.
std::vector<std::string> TestClips() {
  std::vector<std::string> paths;
  for (const auto& entry : fs::directory_iterator(PathFromUtf8(ClipPath(""))))
    paths.push_back(PathToUtf8(entry.path()));
  // A folder listing cannot supply a name that is not there, so this one is added by hand to
  // compare the errors.
  paths.push_back(ClipPath("missing.avi"));
  return paths;
}

TEST(ProbeWorker, RecordsAreThoseProbedInThisProcess) {
  auto worker = ObjectInProbeWorker(Program("orvane-cli"), [] { return std::make_unique<NoProbeHere>(); });
  auto here = RealMediaInfo().OneObject();
  const std::vector<std::string> clips = TestClips();
  // The missing file counts too, so 15 means at least 14 entries in the clips folder.
  ASSERT_GE(clips.size(), 15u);
  for (const std::string& path : clips) EXPECT_EQ(Outcome(*worker, path), Outcome(*here, path)) << path;
}

TEST(ProbeWorker, WithoutTheProgramTheProbesStayInThisProcess) {
  auto object = ObjectInProbeWorker(Program("no-such-program"), [] { return RealMediaInfo().OneObject(); });
  auto here = RealMediaInfo().OneObject();
  const std::string path = ClipPath("640x360.avi");
  EXPECT_EQ(Outcome(*object, path), Outcome(*here, path));
  EXPECT_EQ(Outcome(*object, path), Outcome(*here, path));
}

// Workers killed at their files, or stopped there until their deadline ends them: those entries
// fail, naming the file and why; the next files of the same threads go to new workers, and every
// other record is as probed here.
TEST(ProbeWorker, ALostOrLateWorkerFailsOnlyItsFile) {
  testing::ScopedEnvironment threads("ORVANE_PROBE_THREADS", "3");
  io_test::TempFolder folder;
  const std::vector<std::string> clips = {ClipPath("640x360.avi"), ClipPath("mix.mp4"), ClipPath("320x240.mkv"),
                                          ClipPath("notes.txt")};
  const struct {
    size_t entry;
    const char* name;
    const char* says;
  } lost[] = {{5, "killed-here", "its worker process stopped"},
              {9, "stopped-here", "Reading timed out"},
              {10, "stopped-here", "within 5 seconds"},
              {17, "killed-here", "its worker process stopped"}};
  std::vector<std::string> paths;
  for (size_t i = 0; i < 24; ++i) paths.push_back(clips[i % clips.size()]);
  for (const auto& l : lost) {
    paths[l.entry] = folder / std::string(l.name).append("-").append(std::to_string(l.entry)).append(".avi");
    fs::copy_file(PathFromUtf8(clips[0]), PathFromUtf8(paths[l.entry]));
  }
  StandInWorkers workers;
  std::vector<std::optional<std::string>> probed(paths.size());
  ParallelProbe probes(workers, paths.size(),
                       [&](MediaInfoLibrary& object, size_t i) { probed[i] = Outcome(object, paths[i]); });
  auto here = RealMediaInfo().OneObject();
  for (size_t i = 0; i < paths.size(); ++i) {
    const auto l = std::find_if(std::begin(lost), std::end(lost), [&](const auto& l) { return l.entry == i; });
    if (l == std::end(lost)) {
      probes.WaitFor(i);
      EXPECT_EQ(probed[i], Outcome(*here, paths[i])) << i;
      continue;
    }
    try {
      probes.WaitFor(i);
      ADD_FAILURE() << "entry " << i << " came back";
    } catch (const ProbeWorkerLost& e) {
      EXPECT_NE(std::string(e.what()).find(paths[i]), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(l->says), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace orvane
