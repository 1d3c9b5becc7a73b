/*
 * Checks that ParallelProbe, which runs a callback for each index on several threads, gives what
 * probing one file at a time gives. The callback gets a library object and an index and stores its
 * result in that index's own slot; the caller reads a slot only after WaitFor. Errors stay with
 * their entry, and destroying the object early ends the work. The last tests cover how many
 * threads ProbeThreadCount chooses.
 */
#include "engine/parallel_probe.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "engine/presets.h"
#include "engine/probe.h"
#include "engine/tests/clips.h"
#include "engine/tests/scoped_environment.h"
#include "engine/tests/scripted_mediainfo.h"
#include "platform/processors.h"

#ifndef _WIN32
#include <sched.h>
#endif

namespace orvane {
namespace {

// Repeats the seven clips in turn, so a thread's object meets files without video and a missing
// one between good ones, and an answer left over from the file before would show.
std::vector<std::string> ClipList(size_t count) {
  const std::array<const char*, 7> clips = {"640x360.avi", "720x576-silent.avi", "320x240-6ch.avi", "320x240.mkv",
                                            "tone.mp3",    "notes.txt",          "missing.avi"};
  std::vector<std::string> paths;
  for (size_t i = 0; i < count; ++i) paths.push_back(ClipPath(clips[i % clips.size()]));
  return paths;
}

// The real library, one object per thread opening file after file, against a fresh object per probe.
TEST(ParallelProbe, RealLibraryGivesWhatSeparateProbesGive) {
  ConversionSettings s;
  s.cbAudioQuality = 5;
  s.cbChannels = 0;
  SetTargetSize(s, 320, 240);
  const TFileInfo empty = MakeEmptyFileInfo();
  const std::vector<std::string> paths = ClipList(60);

  // Sized before the threads start and never resized, so callbacks can write to different elements
  // without a lock. It is declared ahead of the ParallelProbe so that it is destroyed after it.
  std::vector<TFileInfo> probed(paths.size());
  std::atomic<size_t> doneCalls{0};
  ParallelProbe probes(
      RealMediaInfo(), paths.size(),
      [&](MediaInfoLibrary& object, size_t i) { probed[i] = GetTFileInfo(object, paths[i], s, empty); },
      [&] { ++doneCalls; });
  for (size_t i = 0; i < paths.size(); ++i) {
    probes.WaitFor(i);
    const TFileInfo alone = GetTFileInfo(paths[i], s, empty);
    SCOPED_TRACE(paths[i]);
    EXPECT_EQ(probed[i].Valid, alone.Valid);
    EXPECT_EQ(probed[i].FileSize, alone.FileSize);
    EXPECT_EQ(probed[i].Format, alone.Format);
    EXPECT_EQ(probed[i].Width, alone.Width);
    EXPECT_EQ(probed[i].Height, alone.Height);
    EXPECT_EQ(probed[i].Fps, alone.Fps);
    EXPECT_EQ(probed[i].Frames, alone.Frames);
    EXPECT_EQ(probed[i].AudioCompression, alone.AudioCompression);
    EXPECT_EQ(probed[i].PadY, alone.PadY);
  }
  // Nothing more is waited for here, so the done call of an entry must have been made by the time
  // WaitFor returns for it.
  EXPECT_EQ(doneCalls, paths.size());
}

// The probes' objects leave out the human-readable forms; a report asked for meanwhile keeps them.
TEST(ParallelProbe, CompleteReportAskedMeanwhileKeepsItsReadableForms) {
  ConversionSettings s;
  SetTargetSize(s, 320, 240);
  const TFileInfo empty = MakeEmptyFileInfo();
  const std::vector<std::string> paths = ClipList(200);
  std::vector<TFileInfo> probed(paths.size());
  ParallelProbe probes(RealMediaInfo(), paths.size(), [&](MediaInfoLibrary& object, size_t i) {
    probed[i] = GetTFileInfo(object, paths[i], s, empty);
  });
  // With 200 files queued, the reports are asked for while probes are likely to be running, which
  // is when a setting shared across the library would spoil them.
  for (int i = 0; i < 5; ++i) {
    const std::string report = FullInformationText(ClipPath("640x360.avi"));
    EXPECT_NE(report.find(" KiB"), std::string::npos) << report;   // File size
    EXPECT_NE(report.find(" kb/s"), std::string::npos) << report;  // Overall bit rate
  }
  probes.WaitFor(paths.size() - 1);
  EXPECT_EQ(probed[0].FileSize, GetTFileInfo(paths[0], s, empty).FileSize);
}

// The next two ask no library: a loaded library that never made an object leaves one allocation
// of its own behind, which the leak checker would report.
TEST(ParallelProbe, ErrorComesBackAtItsEntryAndLaterEntriesStillProbe) {
  std::vector<int> seen(20, 0);
  ScriptedMediaInfo none;
  ParallelProbe probes(none, seen.size(), [&](MediaInfoLibrary&, size_t i) {
    // This is thrown on a probing thread, where nothing in the test could catch it; it has to be
    // kept and thrown again in the caller.
    if (i == 7) throw ConversionError("entry 7");
    seen[i] = static_cast<int>(i) + 1;
  });
  for (size_t i = 0; i < 7; ++i) {
    probes.WaitFor(i);
    EXPECT_EQ(seen[i], static_cast<int>(i) + 1);
  }
  EXPECT_THROW(probes.WaitFor(7), ConversionError);
  // Asking a second time must throw again: the error is not used up by the WaitFor above.
  EXPECT_THROW(probes.Done(7), ConversionError);
  // Entry 7's error must not come out here, as it belongs to that entry alone.
  probes.WaitFor(19);
  EXPECT_TRUE(probes.Done(19));
  EXPECT_EQ(seen[19], 20);
}

TEST(ParallelProbe, LeftEarlyItStopsWithoutProbingEverything) {
  std::atomic<size_t> probed{0};
  ScriptedMediaInfo none;
  {
    ParallelProbe probes(none, 100000, [&](MediaInfoLibrary&, size_t) {
      // At a millisecond each, 100000 probes need 100 seconds of thread time, so even 64 threads
      // could not finish them before the block is left.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      ++probed;
    });
    probes.WaitFor(3);
  }
  // Entries 0 to 3 make four. The counter can be compared here because the block's end has
  // destroyed the object that ran the callbacks.
  EXPECT_GE(probed, 4u);
  EXPECT_LT(probed, 100000u);
}

TEST(ProbeThreadCount, FollowsTheProcessorsAtMostEightUnlessSet) {
  const unsigned usable = std::min(platform::UsableProcessorCount(), 8u);
  EXPECT_GE(usable, 1u);
  // Whole numbers from 1 to 64 are taken as they are, even above the eight that limit the default.
  // Values outside that range, or with other characters, count as not set.
  const std::pair<const char*, unsigned> cases[] = {
      {"", usable}, {"1", 1}, {"3", 3}, {"12", 12}, {"64", 64}, {"0", usable}, {"65", usable}, {"-2", usable},
      {"4x", usable}, {" 4", usable}, {"many", usable},
  };
  for (const auto& [value, expected] : cases) {
    testing::ScopedEnvironment set("ORVANE_PROBE_THREADS", value);
    EXPECT_EQ(ProbeThreadCount(), expected) << "'" << value << "'";
  }
}

#ifndef _WIN32
// As under `taskset -c 0`: the processors the process may not use do not count.
TEST(ProbeThreadCount, OneAllowedProcessorMakesOneThread) {
  cpu_set_t saved;
  ASSERT_EQ(sched_getaffinity(0, sizeof saved, &saved), 0);
  cpu_set_t one;
  CPU_ZERO(&one);
  // Takes the first processor this thread may use rather than number 0, which may itself be
  // excluded.
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &saved)) {
      CPU_SET(cpu, &one);
      break;
    }
  }
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);  // this thread only
  const unsigned threads = ProbeThreadCount();
  // The old mask is put back at once, or the later tests of this program would stay on one
  // processor.
  sched_setaffinity(0, sizeof saved, &saved);
  EXPECT_EQ(threads, 1u);
}
#endif

}  // namespace
}  // namespace orvane
