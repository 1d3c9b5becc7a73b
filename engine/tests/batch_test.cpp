#include "engine/batch.h"

#include <gtest/gtest.h>

#include "scoped_environment.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>
#include <tuple>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "engine/avs_script.h"
#include "engine/batch_record.h"
#include "platform/errors.h"
#include "engine/files.h"
#include "engine/presets.h"
#include "engine/probe.h"
#include "engine/probe_worker.h"
#include "engine/tests/scripted_mediainfo.h"
#include "engine/text.h"
#include "engine/texts.h"
#include "engine/vd_script.h"
#include "engine/verified_outputs.h"
#include "platform/codepage.h"
#include "platform/program_dir.h"
#include "platform/tests/scratch_folder.h"
#include "testing/avi_bytes.h"
#include "testing/stand_in_control.h"
#include "testing/stand_in_jobs.h"
#include "testing/unreadable_file.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

const char kSep = platform::PathSeparator();

// The same two lines go into the request and into ExpectedJobList, so a job list that differs was
// put together differently and not given other codec settings.
const VcfCodecLines kCodecLines{
    "VirtualDub.video.SetCompression(0x78766964,0,10000,0);",
    "VirtualDub.video.SetCompData(1816,\"AAAAALQAAAABAAAA\");",
};

// Written out as literal text with its CRLF line ends, so that a changed header fails the
// comparison instead of changing on both sides.
constexpr std::string_view kHeader =
    "// VirtualDub job list (Sylia script format)\r\n"
    "// This is a program generated file -- edit at your own risk.\r\n"
    "// This script created by Orvane 3.5.0\r\n"
    "//\r\n";
// Closes a job once, after all its passes: a two-pass job holds two scripts but one of these
// endings.
constexpr std::string_view kJobEnd =
    "// endjob\r\n"
    "//\r\n"
    "//--------------------------------------------------\r\n"
    "\r\n";
constexpr std::string_view kDone = "// done\r\n\r\n";

// Ten seconds at 25 frames a second, hence a FrameCount of 250; converted at 20 frames a second
// the same clip is expected to give 200 frames. Width and height are text, as MediaInfo answers,
// so that a test can also pass a width that is no number.
ScriptedFile Clip(std::string width, std::string height) {
  return {
      {"General", {{"Format", "MPEG-4"}, {"FileSize", "123456"}, {"PlayTime", "10000"}}},
      {"Video", {{"Width", width}, {"Height", height}, {"FrameRate", "25.000"}, {"PlayTime", "10000"},
                 {"FrameCount", "250"}, {"BitRate", "500000"}}},
      {"Audio", {{"Channel(s)", "2"}}},
  };
}

// Adds the separator without looking whether one is there, so the path passed in must not end with
// one already.
std::string Folder(const fs::path& path) { return PathToUtf8(path) + kSep; }

// An application folder with the stand-in VirtualDub and its jobs folder, an output folder and sources.
class BatchRun : public ::testing::Test {
 protected:
  BatchRun() {
    fs::create_directories(app_ / "jobs");
    fs::create_directories(out_);
    exe_ = testing::InstallStandInVirtualDub(app_ / "VirtualDub", 100);
    request_.AppDir = Folder(app_);
    request_.VirtualDubExe = PathToUtf8(exe_);
    request_.Settings.edtDstDirectory = Folder(out_);
    // With 1 the outputs are named plainly, "a.avi" for "a.mp4", which ExpectedJobList counts on;
    // with 0 the same source would give "[Q8]a.avi".
    request_.Settings.cbVideoSize = 1;
    request_.Settings.cbResize = 0;
    request_.Settings.cbAudioQuality = 5;
    request_.Settings.cbChannels = 0;
    SetTargetSize(request_.Settings, 320, 240);
    request_.CodecLines = kCodecLines;
    request_.EmptyFileInfo = MakeEmptyFileInfo();
  }
  ~BatchRun() override {
    // Every stand-in started here ends before the folder goes (a running program cannot be
    // deleted on Windows); a test that stopped early leaves none of them held.
    for (int job = 1; job <= static_cast<int>(request_.Sources.size()); ++job) Release(job);
    // This wait has no time limit. It ends because the loop before it released as many jobs as
    // request_.Sources holds now, so a test that shortens the list must not leave a job with a
    // higher number held.
    for (const platform::Process& p : started_) p.Wait();
  }

  // Opening the stream empties the file, so each call replaces the instructions of the one before
  // and an empty text takes them all away. The temporary stream is closed at the end of the
  // statement, so the text is on disk before the run that follows.
  void Control(const std::string& instructions) {
    std::ofstream(exe_.parent_path() / testing::kConvertControl) << instructions;
  }
  // An empty file is enough, and opening the stream creates it. Jobs are counted from 1 here,
  // while the scripts in the batch folder are counted from 0.
  void Release(int job) { std::ofstream(exe_.parent_path() / testing::ReleaseFileName(job)); }

  // Only the name is registered; no file is made on disk. A source with answers converts all the
  // same, while one without answers is left out: as "source file does not exist" when nothing is
  // there, or as "not a video file" when the test writes a readable file at the returned path.
  std::string AddSource(const std::string& name, std::optional<ScriptedFile> answers) {
    std::string path = PathToUtf8(scratch_.path() / "src" / name);
    if (answers) mi_.Add(path, *answers);
    request_.Sources.push_back(path);
    return path;
  }

  // Progress is cleared first, so a test that runs several batches sees the steps of the last one
  // only. The started program is also kept in started_ for the destructor to wait on; a test that
  // calls RunBatch itself has to do that on its own.
  BatchOutcome Run() {
    progress_.clear();
    BatchOutcome outcome = RunBatch(mi_, request_, [this](int k, int n) { progress_.push_back({k, n}); });
    if (outcome.Jobs.VirtualDub) started_.push_back(outcome.Jobs.VirtualDub);
    return outcome;
  }

  // The job list the run should have written, from the builders' own scripts for the paths it should have used.
  std::string ExpectedJobList(const std::string& batchFolder) {
    std::string text(kHeader);
    // The count is that of the sources and not of the passes: two sources in two passes still give
    // "numjobs 2".
    text += "// numjobs " + std::to_string(request_.Sources.size()) + "\r\n//\r\n\r\n";
    for (size_t i = 0; i < request_.Sources.size(); ++i) {
      const std::string& source = request_.Sources[i];
      std::string avs = batchFolder + "me" + std::to_string(i) + ".avs";
      // "Second Clip.AVI" becomes "Second Clip.avi". No numbering is tried here, so sources
      // compared through this function need different stems and output names that are free.
      std::string name = PathToUtf8(PathFromUtf8(source).stem()) + ".avi";
      std::string output = Folder(out_) + name;
      // Probed anew through mi_, whose answers are fixed, so the result equals what the run itself
      // worked with even if that run got its answers through another library.
      TFileInfo cur = GetTFileInfo(mi_, source, request_.Settings, request_.EmptyFileInfo);
      text += "// job" + std::to_string(i + 1) + "\r\n\r\n";
      if (request_.Settings.cb2pass) {
        text += CreateVDScript_Mode1_2pass(avs, output, request_.Settings, cur, kCodecLines, 1);
        text += CreateVDScript_Mode1_2pass(avs, output, request_.Settings, cur, kCodecLines, 2);
      } else {
        text += CreateVDScript_Mode1(avs, output, request_.Settings, cur, kCodecLines);
      }
      text += kJobEnd;
    }
    return text += kDone;
  }

  // A folder is walked in no particular order, hence the sort. The batch folder's name is the
  // beginning of the path of everything in it, so it sorts before its contents and the tests can
  // take entries[0] as the batch folder.
  std::vector<std::string> JobsFolderEntries() {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(app_ / "jobs"))
      names.push_back(PathToUtf8(fs::relative(e.path(), app_ / "jobs")));
    std::sort(names.begin(), names.end());
    return names;
  }

  // The program starts on its own time, so its record is awaited for up to 20 seconds. Exactly one
  // record is expected, which suits a test that starts a single batch. The failed ASSERT leaves
  // this helper only; the calling test goes on.
  void ExpectStandInStartedOn(const std::string& batchFolder) {
    auto records = testing::WaitForStartRecords(exe_.parent_path(), 1, std::chrono::seconds(20));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], (std::vector<std::string>{"/r", "/s", batchFolder + "me.jobs", "/x"}));
  }

  // Declared first because app_ and out_ are built from its path, and members are initialised in
  // the order they are declared. It is also destroyed last, after the process handles.
  testing::ScratchFolder scratch_{"orvane-batch"};
  fs::path app_ = scratch_.path() / "Orvane App";
  fs::path out_ = scratch_.path() / "Out";
  fs::path exe_;
  ScriptedMediaInfo mi_;
  BatchRequest request_;
  std::vector<std::pair<int, int>> progress_;
  std::vector<platform::Process> started_;
};

TEST_F(BatchRun, ThreeSourcesGiveThreeScriptsAndThreeJobs) {
  AddSource("a.mp4", Clip("640", "360"));
  AddSource("Second Clip.AVI", Clip("720", "576"));
  AddSource("c.rmvb", Clip("352", "288"));

  BatchOutcome outcome = Run();
  ASSERT_EQ(outcome.Message, "");
  EXPECT_TRUE(outcome.Jobs.VirtualDub.Started());

  // The batch folder is a fresh "me....tmp" folder in the jobs folder, written with its separator.
  const std::string jobs = Folder(app_ / "jobs");
  ASSERT_EQ(outcome.BatchFolder.substr(0, jobs.size()), jobs);
  std::string name = outcome.BatchFolder.substr(jobs.size());
  EXPECT_EQ(name.substr(0, 2), "me");
  // The last five characters are ".tmp" and the separator. They are compared in lower case, so the
  // case of the extension is left open.
  EXPECT_EQ(AsciiLower(name.substr(name.size() - 5)), std::string(".tmp") + kSep);

  // Scripts are numbered from 0 and jobs from 1: "me0.avs" belongs to "// job1", "me2.avs" to "//
  // job3".
  for (size_t i = 0; i < 3; ++i) {
    const std::string& source = request_.Sources[i];
    TFileInfo cur = GetTFileInfo(mi_, source, request_.Settings, request_.EmptyFileInfo);
    EXPECT_EQ(ReadWholeFile(outcome.BatchFolder + "me" + std::to_string(i) + ".avs"),
              AvsScriptFileBytes(CreateAvsScript(source, request_.AppDir, request_.Settings, cur)))
        << source;
  }
  EXPECT_EQ(ReadWholeFile(outcome.BatchFolder + "me.jobs"), ExpectedJobList(outcome.BatchFolder));
  EXPECT_EQ(JobsFolderEntries().size(), 6u);  // the folder, three scripts, the job list and the batch's record
  EXPECT_EQ(progress_, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
  ExpectStandInStartedOn(outcome.BatchFolder);
}

// The head and the tail are spelled out here because ExpectedJobList takes the script text from
// the builders: a change in where the first Open or the last Close stands would alter both sides
// of that comparison alike.
TEST_F(BatchRun, OneSourceSinglePassJobListIsLaidOutLineByLine) {
  AddSource("clip.mp4", Clip("640", "360"));
  BatchOutcome outcome = Run();
  ASSERT_EQ(outcome.Message, "");

  std::string list = ReadWholeFile(outcome.BatchFolder + "me.jobs");
  const std::string head = std::string(kHeader) + "// numjobs 1\r\n//\r\n\r\n// job1\r\n\r\nVirtualDub.Open(\"";
  EXPECT_EQ(list.substr(0, head.size()), head);
  const std::string tail = "VirtualDub.Close();\r\n\r\n" + std::string(kJobEnd) + std::string(kDone);
  // Without this check a list shorter than the tail would make the unsigned difference below wrap
  // round, and substr would throw instead of the test failing plainly.
  ASSERT_GE(list.size(), tail.size());
  EXPECT_EQ(list.substr(list.size() - tail.size()), tail);
  EXPECT_EQ(list, ExpectedJobList(outcome.BatchFolder));
}

TEST_F(BatchRun, TwoPassJobsHoldBothPassesAndCountSources) {
  request_.Settings.cb2pass = true;
  AddSource("one.mp4", Clip("640", "360"));
  AddSource("two.mp4", Clip("640", "480"));

  BatchOutcome outcome = Run();
  ASSERT_EQ(outcome.Message, "");
  std::string list = ReadWholeFile(outcome.BatchFolder + "me.jobs");
  EXPECT_EQ(list, ExpectedJobList(outcome.BatchFolder));
  EXPECT_NE(list.find("// numjobs 2\r\n"), std::string::npos);
  // Each pass opens the script anew, so two sources in two passes give 2 x 2 = 4 opens under two
  // job headings.
  size_t opens = 0;
  for (size_t at = list.find("VirtualDub.Open("); at != std::string::npos; at = list.find("VirtualDub.Open(", at + 1))
    ++opens;
  EXPECT_EQ(opens, 4u);
  ExpectStandInStartedOn(outcome.BatchFolder);
}

TEST_F(BatchRun, OutputFolderGetsItsSeparatorOnce) {
  AddSource("clip.mkv", Clip("640", "360"));
  request_.StartVirtualDub = false;  // nothing written, nothing claimed: both runs name the same output
  // The folder is given once without and once with its separator, while ExpectedJobList writes it
  // with exactly one. A separator left out or doubled therefore shows in the output name.
  for (std::string dst : {PathToUtf8(out_), Folder(out_)}) {
    request_.Settings.edtDstDirectory = dst;
    BatchOutcome outcome = Run();
    ASSERT_EQ(outcome.Message, "") << dst;
    EXPECT_EQ(ReadWholeFile(outcome.BatchFolder + "me.jobs"), ExpectedJobList(outcome.BatchFolder)) << dst;
    EXPECT_NE(ReadWholeFile(outcome.BatchFolder + "me.jobs").find(MakeVDScriptPath(Folder(out_) + "clip.avi")),
              std::string::npos)
        << dst;
  }
}


TEST_F(BatchRun, ExpectedFailuresStopTheRunAndLeaveWhatTheyShould) {
  const std::string gone = Folder(scratch_.path() / "gone");
  const std::string fileInTheWay = Folder(scratch_.path() / "a file");
  std::ofstream(scratch_.path() / "a file") << "where the output folder should be";
  struct Case {
    const char* what;
    std::string message;  // the whole message, or with `because` its start before the system's reason
    bool because;
    bool leavesEmptyBatchFolder;
  };
  const Case cases[] = {
      {"VirtualDub missing",
       "Error: VirtualDub not found. Please put VirtualDub there: " + PathToUtf8(app_ / "VirtualDub" / "missing.exe"),
       false, false},
      {"no sources", "Please add video files first!", false, false},
      {"no temporary name", "Error: Temporary directory is invalid: " + Folder(scratch_.path() / "no such folder"),
       false, false},
      {"output folder missing", "Error: Target directory is invalid: " + gone + " (", true, false},
      {"a file where the output folder should be", "Error: Target directory is invalid: " + fileInTheWay + " (", true,
       false},
      {"output folder ending in dots", "Error: Target directory is invalid: " + Folder(out_) + "in.." + kSep +
       " (a part of its name ends in a dot or a blank, which Windows leaves out: another folder would be written)",
       false, false},
      {"output folder ending in a blank", "Error: Target directory is invalid: " + Folder(out_) + "in " +
       " (a part of its name ends in a dot or a blank, which Windows leaves out: another folder would be written)",
       false, false},
      {"output folder empty", "Error: Target directory is invalid: ", false, false},
      {"no codec lines", "Error: Cannot detect the VirtualDub configuration file (*.VCF), try another one! ", false,
       true},
  };
  // Both folders are made beforehand, so the refusal can come only from how their names end and
  // not from a folder that is missing.
  fs::create_directories(out_ / "in..");
  fs::create_directories(out_ / "in ");
  AddSource("clip.mp4", Clip("640", "360"));
  // Every case starts again from this copy and changes one thing in it, so no case inherits the
  // fault set up for the one before.
  const BatchRequest good = request_;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptied for each case, so that what is found afterwards was left by this run. No case is
    // expected to start a program, so nothing should be holding these files open.
    fs::remove_all(app_ / "jobs");
    fs::create_directories(app_ / "jobs");
    request_ = good;
    std::optional<testing::ScopedEnvironment> temp;
    // The text in the table selects the change made below. A case renamed in one place alone would
    // run the good request unchanged and start VirtualDub.
    const std::string what = c.what;
    if (what == "VirtualDub missing") request_.VirtualDubExe = PathToUtf8(app_ / "VirtualDub" / "missing.exe");
    if (what == "no sources") request_.Sources.clear();
    if (what == "no temporary name")
      temp.emplace(testing::kTempVariable, PathToUtf8(scratch_.path() / "no such folder"));
    if (what == "output folder missing") request_.Settings.edtDstDirectory = gone;
    if (what == "a file where the output folder should be") request_.Settings.edtDstDirectory = fileInTheWay;
    if (what == "output folder ending in dots") request_.Settings.edtDstDirectory = Folder(out_) + "in.." + kSep;
    if (what == "output folder ending in a blank") request_.Settings.edtDstDirectory = Folder(out_) + "in ";
    if (what == "output folder empty") request_.Settings.edtDstDirectory = "";
    if (what == "no codec lines") request_.CodecLines.CompDataLine.clear();

    BatchOutcome outcome = Run();
    // The changed temporary folder is needed during the run alone, so it is given up before the
    // checks and the next case.
    temp.reset();
    if (c.because) {
      EXPECT_EQ(outcome.Message.substr(0, c.message.size()), c.message);
      // The expected start ends with an opening parenthesis. One character more would be the
      // closing one with no reason between them, so the message must be longer than that by at
      // least one.
      EXPECT_GT(outcome.Message.size(), c.message.size() + 1) << outcome.Message;
      EXPECT_EQ(outcome.Message.back(), ')');
    } else {
      EXPECT_EQ(outcome.Message, c.message);
    }
    EXPECT_FALSE(outcome.Jobs.VirtualDub.Started());
    // None of these failures gets as far as reporting a first source, the missing codec lines
    // included, although that case already has its batch folder.
    EXPECT_TRUE(progress_.empty());
    std::vector<std::string> entries = JobsFolderEntries();
    if (c.leavesEmptyBatchFolder) {
      // The walk goes into subfolders, so a single entry means that the batch folder is there and
      // holds nothing.
      ASSERT_EQ(entries.size(), 1u);
      EXPECT_EQ(Folder(app_ / "jobs") + entries[0] + kSep, outcome.BatchFolder);
    } else {
      EXPECT_TRUE(entries.empty());
    }
  }
  EXPECT_TRUE(testing::ReadStartRecords(exe_.parent_path()).empty());
  // The output folder's probe is gone again.
  for (const auto& entry : fs::directory_iterator(out_))
    EXPECT_FALSE(PathToUtf8(entry.path().filename()).starts_with("orvane-probe")) << entry.path();
}

TEST_F(BatchRun, AnOutputFolderWrittenAsItIsTakenIsAccepted) {
  AddSource("clip.mp4", Clip("640", "360"));
#ifdef _WIN32
  // Windows takes a path with this prefix literally, so its leading backslashes and question mark
  // must not count as a faulty folder name. On other systems the test runs with the plain folder.
  request_.Settings.edtDstDirectory = "\\\\?\\" + Folder(out_);
#endif
  BatchOutcome outcome = Run();
  EXPECT_EQ(outcome.Message, "");
  EXPECT_TRUE(outcome.Jobs.VirtualDub.Started());
  for (const auto& entry : fs::directory_iterator(out_))  // the probe is removed
    EXPECT_FALSE(PathToUtf8(entry.path().filename()).starts_with("orvane-probe")) << entry.path();
}

TEST_F(BatchRun, VirtualDubThatFailsToStartLeavesAllFilesAndNoMessage) {
  AddSource("a.mp4", Clip("640", "360"));
  // Named like the program there, but no program (natively a ".exe" would go to wine).
  const fs::path broken = app_ / "VirtualDub" / fs::path("Broken").replace_extension(exe_.extension());
  std::ofstream(broken) << "not a program";
  request_.VirtualDubExe = PathToUtf8(broken);

  BatchOutcome outcome = Run();
  // An empty message does not mean that VirtualDub runs; a caller has to ask Started() as well.
  // The scripts and the job list are complete by then and stay where they are.
  EXPECT_EQ(outcome.Message, "");
  EXPECT_FALSE(outcome.Jobs.VirtualDub.Started());
  EXPECT_TRUE(FileExists(outcome.BatchFolder + "me0.avs"));
  EXPECT_EQ(ReadWholeFile(outcome.BatchFolder + "me.jobs"), ExpectedJobList(outcome.BatchFolder));
}

TEST_F(BatchRun, JobsFolderThatCannotBeCreatedIsTheErrorNotTheBatchFolderAfterIt) {
  AddSource("clip.mp4", Clip("640", "360"));
  fs::remove_all(app_ / "jobs");
  std::ofstream(app_ / "jobs") << "a file where the jobs folder belongs";
  try {
    // This failure is thrown as a FileError and not told in outcome.Message. A plain file at the
    // path of the jobs folder keeps it from being created, and the error must name that folder,
    // not the "me....tmp" folder that would have been made in it.
    Run();
    FAIL() << "no error";
  } catch (const FileError& e) {
    // The folder with its separator, then the system's reason.
    const std::string start = "Cannot create " + Folder(app_ / "jobs") + " (";
    const std::string text = e.what();
    EXPECT_EQ(text.substr(0, start.size()), start);
    EXPECT_NE(text.find(std::string(1, kSep) + " ("), std::string::npos) << text;
    EXPECT_EQ(text.back(), ')');
  }
}

TEST_F(BatchRun, SourcesThatNoLongerProbeAreLeftOutWithTheirReasonsAndTheOthersConverted) {
  if (!testing::UnreadableFile::Possible()) GTEST_SKIP() << "no unreadable file on this system";
  fs::create_directories(scratch_.path() / "src");
  const std::string gone = AddSource("gone.mp4", std::nullopt);
  const std::string a = AddSource("a.mp4", Clip("640", "360"));
  const std::string held = AddSource("held.mp4", std::nullopt);
  // Kept as a local of the test, so the file stays unreadable for as long as the run probes it.
  testing::UnreadableFile unreadable(PathFromUtf8(held));
  const std::string text = AddSource("notes.mp4", std::nullopt);
  std::ofstream(PathFromUtf8(text)) << "no video";
  const std::string c = AddSource("c.mp4", Clip("640", "480"));

  BatchOutcome outcome = Run();
  EXPECT_EQ(outcome.Message, "");
  ASSERT_EQ(outcome.LeftOut.size(), 3u);
  const std::pair<std::string, std::string> leftOut[] = {
      {gone, "source file does not exist"}, {held, "cannot be read"}, {text, "not a video file"}};
  // Index is the position in the list as it was requested: gone 0, a 1, held 2, notes 3, c 4. The
  // sources left out are therefore 0, 2 and 3.
  const size_t places[] = {0, 2, 3};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(outcome.LeftOut[i].Index, places[i]);
    EXPECT_EQ(outcome.LeftOut[i].Source, leftOut[i].first);
    EXPECT_EQ(outcome.LeftOut[i].Reason, leftOut[i].second);
  }
  // The job list is that of the good ones alone.
  const std::vector<std::string> all = request_.Sources;
  // ExpectedJobList and the destructor both go by this list, so it is cut down to the two sources
  // that became jobs. The full list was copied before, for the comparison after PutBackLeftOut.
  request_.Sources = {a, c};
  EXPECT_EQ(ReadWholeFile(outcome.BatchFolder + "me.jobs"), ExpectedJobList(outcome.BatchFolder));
  EXPECT_EQ(SourcesOf(outcome.Jobs), request_.Sources);
  // Scripts are numbered among the sources kept, without gaps: "c.mp4" is the fifth source but has
  // "me1.avs" and job 2.
  EXPECT_FALSE(FileExists(outcome.BatchFolder + "me2.avs"));
  // Sources left out count as steps too, so the progress still runs over all five.
  EXPECT_EQ(progress_.size(), 5u);
  ExpectStandInStartedOn(outcome.BatchFolder);
  Release(1);
  Release(2);
  outcome.Jobs.VirtualDub.Wait();

  // Put back among the others, they are the failed ones of the end, with their reasons.
  std::vector<JobReport> reports = ReadJobStates(outcome.Jobs);
  std::vector<std::string> sources = SourcesOf(outcome.Jobs);
  // Changes both lists in place, setting each left-out source back at its Index. The two reports
  // become five: a, which was report 0, moves to 1, and the unreadable file comes at 2.
  PutBackLeftOut(outcome.LeftOut, sources, reports);
  EXPECT_EQ(sources, all);
  ASSERT_EQ(reports.size(), 5u);
  EXPECT_EQ(reports[1].State, JobState::Done);
  EXPECT_EQ(reports[2].Reason, "cannot be read");
  EXPECT_EQ(BatchSummaryText(sources, reports),
            "Conversion finished: 2 of 5 files converted.\r\nFailed:\r\ngone.mp4 (source file does not exist)"
            "\r\nheld.mp4 (cannot be read)\r\nnotes.mp4 (not a video file)");
}

// Names beyond the code page: the AviSynth script names the file by another form, the output keeps
// the source's own name. Natively that form is a link in the batch folder, which another volume
// cannot give: that source is left out, saying why.
TEST_F(BatchRun, NamesBeyondTheCodePageConvertUnderTheirOwnNames) {
  fs::create_directories(scratch_.path() / "src");
  const std::string beyond = "\xED\x95\x9C\xEA\xB8\x80 \xE2\x99\xA5 \xF0\x9F\x98\x80";  // Hangul, a heart, an emoji
  const std::string source = PathToUtf8(scratch_.path() / "src" / PathFromUtf8(beyond + ".mp4"));
  mi_.Add(source, Clip("640", "360"));
  request_.Sources.push_back(source);
  // The files have to be on disk here, unlike in most tests: fs::equivalent below compares what
  // two paths lead to, which takes existing files.
  std::ofstream(PathFromUtf8(source)) << "bytes";
  std::ofstream(PathFromUtf8(source.substr(0, source.size() - 4) + ".srt")) << "1";
#ifndef _WIN32
  const fs::path shm = "/dev/shm";
  // The second source needs a place on another volume than the scratch folder. Where there is no
  // such folder, or the scratch folder lies in it, that part of the test is left out.
  const bool otherVolume = fs::is_directory(shm) && !PathToUtf8(scratch_.path()).starts_with("/dev/shm");
  // Named with the process, so that test runs of two build folders at once keep apart.
  const fs::path elsewhere = shm / PathFromUtf8(beyond + " elsewhere " + std::to_string(getpid()) + ".mp4");
  if (otherVolume) {
    std::ofstream(elsewhere) << "bytes";
    mi_.Add(PathToUtf8(elsewhere), Clip("640", "360"));
    request_.Sources.push_back(PathToUtf8(elsewhere));
  }
#endif
  BatchOutcome outcome = Run();
  ASSERT_EQ(outcome.Message, "");
  const std::string avs = ReadWholeFile(outcome.BatchFolder + "me0.avs");
  // The text searched for is 13 characters long with its opening quote, so the name starts right
  // after it and runs to the next quote. The script holds code page bytes, which are turned back
  // into UTF-8 before they are used as a path.
  const size_t at = avs.find("VideoFile = \"") + 13;
  const std::string named = platform::AnsiToUtf8(avs.substr(at, avs.find('"', at) - at));
  // Compared by the file reached and not by the text, because the script may name the source by
  // another form, such as a link in the batch folder.
  EXPECT_TRUE(fs::equivalent(PathFromUtf8(named), PathFromUtf8(source))) << named;
  const size_t subtitle = avs.find("Glossen(\"") + 9;
  EXPECT_TRUE(fs::equivalent(PathFromUtf8(platform::AnsiToUtf8(avs.substr(subtitle, avs.find('"', subtitle) - subtitle))),
                             PathFromUtf8(source.substr(0, source.size() - 4) + ".srt")))
      << avs;
  ASSERT_EQ(outcome.Jobs.Jobs.size(), 1u);
  EXPECT_EQ(outcome.Jobs.Jobs[0].Output, Folder(out_) + beyond + ".avi");
  EXPECT_NE(ReadWholeFile(outcome.BatchFolder + "me.jobs").find(MakeVDScriptPath(Folder(out_) + beyond + ".avi")),
            std::string::npos);
#ifndef _WIN32
  if (otherVolume) {
    ASSERT_EQ(outcome.LeftOut.size(), 1u);
    EXPECT_EQ(outcome.LeftOut[0].Source, PathToUtf8(elsewhere));
    EXPECT_EQ(outcome.LeftOut[0].Reason, Text(TextId::ReasonNoAnsiName));
    // This file lies outside the scratch folder, whose removal would not take it along.
    fs::remove(elsewhere);
  }
#endif
}

TEST_F(BatchRun, NoSourceLeftStartsNothingAndSaysWhyForEach) {
  const std::string gone = AddSource("gone.mp4", std::nullopt);
  const std::string other = AddSource("other.mkv", std::nullopt);
  BatchOutcome outcome = Run();
  // Each source is named with its whole path here, whereas the summary at the end of a batch gives
  // file names alone.
  EXPECT_EQ(outcome.Message, "Error: None of the files can be converted:\r\n" + gone +
                                 " (source file does not exist)\r\n" + other + " (source file does not exist)");
  EXPECT_EQ(outcome.LeftOut.size(), 2u);
  EXPECT_FALSE(outcome.Jobs.VirtualDub.Started());
  EXPECT_FALSE(FileExists(outcome.BatchFolder + "me.jobs"));
  EXPECT_TRUE(testing::ReadStartRecords(exe_.parent_path()).empty());
}

// Both sources would be saved as "clip.avi", and the one left out comes first. Had it kept its
// claim on the name, the second would have been renamed and would be listed in Renamed.
TEST_F(BatchRun, ASourceLeftOutTakesNoOutputNameFromAnother) {
  AddSource("clip.mp4", std::nullopt);
  AddSource("clip.mkv", Clip("640", "360"));
  BatchOutcome outcome = Run();
  ASSERT_EQ(outcome.Message, "");
  EXPECT_TRUE(outcome.Renamed.empty());
  ASSERT_EQ(outcome.Jobs.Jobs.size(), 1u);
  EXPECT_EQ(outcome.Jobs.Jobs[0].Output, Folder(out_) + "clip.avi");
}

// A library whose worker is lost at files named "lost", as when it dies or misses its deadline.
class LosesWorkerAt : public MediaInfoLibrary {
 public:
  explicit LosesWorkerAt(MediaInfoLibrary& answers) : answers_(answers) {}
  std::unique_ptr<MediaInfoSession> Open(std::string_view pathUtf8) override {
    // The whole path is searched and not just the file name, so no folder above the sources may
    // contain the word. The text thrown is the very one the test expects as the reason of the
    // source left out.
    if (pathUtf8.find("lost") != std::string_view::npos)
      throw ProbeWorkerLost(Text(TextId::ProbeTimedOut, {pathUtf8, 60}));
    return answers_.Open(pathUtf8);
  }

 private:
  // Borrowed, not owned: the library wrapped here has to outlive this one.
  MediaInfoLibrary& answers_;
};

// A lost probe is that source's failure, told with its reason, not an error that ends everything.
TEST_F(BatchRun, AProbeWhoseWorkerWasLostIsItsSourcesFailure) {
  AddSource("a.mp4", Clip("640", "360"));
  // It has good answers in mi_, so only the lost worker can be the cause of its failure.
  const std::string lost = AddSource("lost.mp4", Clip("640", "360"));
  AddSource("c.mp4", Clip("640", "360"));
  LosesWorkerAt losing(mi_);
  // Called directly because Run() always probes through mi_; the started program is therefore
  // added to started_ by hand.
  BatchOutcome outcome = RunBatch(losing, request_, {});
  if (outcome.Jobs.VirtualDub) started_.push_back(outcome.Jobs.VirtualDub);
  EXPECT_EQ(outcome.Message, "");
  ASSERT_EQ(outcome.LeftOut.size(), 1u);
  EXPECT_EQ(outcome.LeftOut[0].Source, lost);
  EXPECT_EQ(outcome.LeftOut[0].Reason, Text(TextId::ProbeTimedOut, {lost, 60}));
  EXPECT_EQ(outcome.Jobs.Jobs.size(), 2u);  // the others are converted
  EXPECT_TRUE(outcome.Jobs.VirtualDub.Started());
}

TEST_F(BatchRun, FrameRateTextThatIsNoNumberStopsTheRunAfterTheScriptWritten) {
  AddSource("a.mp4", Clip("640", "360"));
  request_.Settings.cbFPS = "abc";
  // A setting that is no number concerns every source, so it ends the run with an exception
  // instead of leaving one source out. By then the first AviSynth script is written, but neither
  // the job list nor the batch's record.
  EXPECT_THROW(Run(), ConversionError);
  std::vector<std::string> entries = JobsFolderEntries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1], entries[0] + kSep + "me0.avs");
}

std::vector<JobState> States(const std::vector<JobReport>& reports) {
  std::vector<JobState> states;
  for (const JobReport& r : reports) states.push_back(r.State);
  return states;
}

// Reads the states until they are `expected` (for a minute at most); returns the reports of then.
std::vector<JobReport> WhenStatesAre(BatchJobs& jobs, const std::vector<JobState>& expected) {
  // When the time is up the last reports are returned as they are, so the caller has to check them
  // again. The states are sampled every 20 milliseconds and a short one can be missed: wait for a
  // state that a held job keeps in place, or for a final one.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  for (;;) {
    std::vector<JobReport> reports = ReadJobStates(jobs);
    if (States(reports) == expected || std::chrono::steady_clock::now() > deadline) return reports;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

std::uintmax_t SizeOf(const std::string& path) { return fs::file_size(PathFromUtf8(path)); }

using enum JobState;

TEST_F(BatchRun, JobsAreFollowedThroughVirtualDubToTheirEnd) {
  // Lower-case names: the scripts name the outputs so, and only Windows finds them in any case.
  Control("hold 1\nfail 2\nhold 3\n");
  AddSource("a.mp4", Clip("640", "360"));
  AddSource("b.mp4", Clip("640", "360"));
  AddSource("c.mp4", Clip("640", "360"));
  BatchOutcome outcome = Run();
  ASSERT_TRUE(outcome.Jobs.VirtualDub.Started()) << outcome.Message;
  BatchJobs& jobs = outcome.Jobs;
  EXPECT_EQ(SourcesOf(jobs), request_.Sources);
  EXPECT_EQ(OutputsOf(jobs), (std::vector<std::string>{Folder(out_) + "a.avi", Folder(out_) + "b.avi", Folder(out_) + "c.avi"}));
  // 10 seconds of source at 20 frames a second, at the target size.
  ASSERT_EQ(jobs.Jobs.size(), 3u);
  EXPECT_EQ(jobs.Jobs[0].Expected.Frames, 200);
  EXPECT_EQ(jobs.Jobs[0].Expected.Width, 320);
  EXPECT_EQ(jobs.Jobs[0].Expected.Height, 240);

  // Job 1 is held while it writes, which keeps this picture still until its release. Without the
  // hold the small jobs could be over before the first look.
  std::vector<JobReport> reports = WhenStatesAre(jobs, {Converting, Waiting, Waiting});
  ASSERT_EQ(States(reports), (std::vector<JobState>{Converting, Waiting, Waiting}));
  EXPECT_EQ(FollowProgressText(reports), "VirtualDub: 1 / 3 ...");
  EXPECT_TRUE(jobs.VirtualDub.Running());

  // Job 2 writes nothing: once job 3 is under way, VirtualDub has moved past it.
  Release(1);
  reports = WhenStatesAre(jobs, {Done, Failed, Converting});
  ASSERT_EQ(States(reports), (std::vector<JobState>{Done, Failed, Converting}));
  EXPECT_EQ(reports[0].Size, SizeOf(jobs.Jobs[0].Output));
  EXPECT_EQ(reports[1].Size, 0u);
  EXPECT_EQ(FollowProgressText(reports), "VirtualDub: 3 / 3 ...");

  Release(3);
  jobs.VirtualDub.Wait();
  EXPECT_EQ(jobs.VirtualDub.ExitCode(), 0);
  reports = ReadJobStates(jobs);
  EXPECT_EQ(States(reports), (std::vector<JobState>{Done, Failed, Done}));
  EXPECT_EQ(reports[2].Size, SizeOf(jobs.Jobs[2].Output));
  EXPECT_FALSE(AllDone(reports));
  EXPECT_EQ(BatchSummaryText(jobs, reports), "Conversion finished: 2 of 3 files converted.\r\nFailed:\r\nb.mp4");
}

// Each output is read back once VirtualDub is past it; how VirtualDub ended counts too: a whole
// file of this batch is done, the end is blamed on the first job after it that is not, and the
// jobs after that were never reached. In two passes, a whole file at the job VirtualDub ended at
// may be the first pass's.
TEST_F(BatchRun, OutputsAreReadBackAndHowVirtualDubEndedCounts) {
  struct Case {
    const char* control;
    bool twoPass;
    std::vector<JobState> states;
    std::string reason;  // of job 2; for an abnormal end, the start of it
    std::string third;   // of job 3, the same
  };
  const std::string ended = "VirtualDub ended abnormally here (exit code ", notReached = "VirtualDub did not reach this file";
  // "between 2" appears twice to show the rule for whole files. In one pass job 2 is done and the
  // abnormal end is blamed on job 3; in two passes the whole file may come from the first pass, so
  // job 2 is incomplete with the end as its reason and job 3 was not reached. Frame counts follow
  // from the clip: 10 seconds at 20 frames a second make 200, of which "short 2" leaves 50.
  const Case cases[] = {
      {"", false, {Done, Done, Done}, "", ""},
      {"cut 2\n", false, {Done, Incomplete, Done}, "cut off", ""},
      {"short 2\n", false, {Done, Incomplete, Done}, "too short: 50 of 200 frames", ""},
      {"size 2\n", false, {Done, Incomplete, Done}, "picture 336x240, not 320x240", ""},
      {"kill 2\n", false, {Done, Incomplete, Failed}, "cut off", notReached},
      {"between 2\n", false, {Done, Done, Failed}, "", ended},
      {"between 2\n", true, {Done, Incomplete, Failed}, ended, notReached},
      {"kill 2\n", true, {Done, Incomplete, Failed}, "cut off", notReached},
      {"kill 1\n", false, {Incomplete, Failed, Failed}, notReached, notReached},
  };
  AddSource("a.mp4", Clip("640", "360"));
  AddSource("b.mp4", Clip("640", "360"));
  AddSource("c.mp4", Clip("640", "360"));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.control) + (c.twoPass ? " two-pass" : ""));
    Control(c.control);
    request_.Settings.cb2pass = c.twoPass;
    BatchOutcome outcome = Run();
    ASSERT_TRUE(outcome.Jobs.VirtualDub.Started()) << outcome.Message;
    outcome.Jobs.VirtualDub.Wait();
    const bool killed = std::string(c.control).starts_with("kill") || std::string(c.control).starts_with("between");
    EXPECT_EQ(outcome.Jobs.VirtualDub.ExitCode() != 0, killed);
    const std::vector<JobReport> reports = ReadJobStates(outcome.Jobs);
    EXPECT_EQ(States(reports), c.states);
    // Only as many characters as the table gives are compared, since the exit code at the end of a
    // reason differs between systems. An empty text in the table therefore checks nothing.
    EXPECT_EQ(IncompleteReason(reports[1]).substr(0, c.reason.size()), c.reason);
    EXPECT_EQ(IncompleteReason(reports[2]).substr(0, c.third.size()), c.third);
    EXPECT_EQ(AllDone(reports), c.states == std::vector<JobState>(3, Done));
  }
}

TEST_F(BatchRun, ARunningBatchIsFoundAgainThroughItsFolderUntilItsVirtualDubEnds) {
  Control("hold 1\n");
  AddSource("a.mp4", Clip("640", "360"));
  AddSource("b.mp4", Clip("640", "360"));
  std::ofstream(out_ / "b.avi") << "an earlier run's";  // not to be taken for this batch's
  // Recorded with its stamp, the older file counts as an output of ours that may be written over,
  // so job 2 keeps the name "b.avi". Its Before is then set, which the check further down needs.
  RecordVerifiedOutputs(Folder(app_), {{PathToUtf8(out_ / "b.avi"), *platform::StampOf(out_ / "b.avi")}});
  BatchOutcome outcome = Run();
  ASSERT_TRUE(outcome.Jobs.VirtualDub.Started()) << outcome.Message;
  const std::string jobsFolder = Folder(app_ / "jobs");
  std::vector<BatchJobs> found = FindRunningBatches(jobsFolder);
  ASSERT_EQ(found.size(), 1u);
  BatchJobs& again = found[0];
  EXPECT_EQ(SourcesOf(again), SourcesOf(outcome.Jobs));
  EXPECT_EQ(OutputsOf(again), OutputsOf(outcome.Jobs));
  ASSERT_EQ(again.Jobs.size(), 2u);
  ASSERT_TRUE(again.Jobs[1].Before);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(again.Jobs[i].Before, outcome.Jobs.Jobs[i].Before);
    // The batch found again has only the record in its folder to go by, so the expected size,
    // length and tolerance must come back from it unchanged, or its outputs would be judged
    // differently after a restart.
    const OutputExpectation &e = again.Jobs[i].Expected, &was = outcome.Jobs.Jobs[i].Expected;
    EXPECT_EQ(std::tie(e.Width, e.Height, e.Frames, e.Tolerance), std::tie(was.Width, was.Height, was.Frames, was.Tolerance));
  }
  EXPECT_EQ(again.VirtualDub.Id(), outcome.Jobs.VirtualDub.Id());
  EXPECT_EQ(States(WhenStatesAre(again, {Converting, Waiting})), (std::vector<JobState>{Converting, Waiting}));

  Release(1);
  again.VirtualDub.Wait();  // the program found again is seen to end
  EXPECT_FALSE(outcome.Jobs.VirtualDub.Running());
  EXPECT_EQ(States(ReadJobStates(again)), (std::vector<JobState>{Done, Done}));
  // The folder and its record are still there; with the program ended they no longer count as a
  // running batch.
  EXPECT_TRUE(FindRunningBatches(jobsFolder).empty());
}

TEST_F(BatchRun, OnlyAWholeRecordOfARunningVirtualDubIsFollowedAgain) {
  Control("hold 1\n");
  AddSource("a.mp4", Clip("640", "360"));
  BatchOutcome outcome = Run();
  ASSERT_TRUE(outcome.Jobs.VirtualDub.Started()) << outcome.Message;
  const std::optional<platform::ProgramId> id = outcome.Jobs.VirtualDub.Id();
  ASSERT_TRUE(id);
  // The record opens with the program's number and start time. A line for each job follows, its
  // fields parted by tabs: source, output, what is expected of the output, and the stamp of a file
  // that was there before, with "-" for none.
  const std::string running = "VirtualDub=" + std::to_string(id->Number) + "," + std::to_string(id->StartTime) + "\r\n";
  const std::string written = ReadWholeFile(outcome.BatchFolder + kBatchRecord);
  ASSERT_EQ(written.substr(0, running.size()), running);
  const std::string job = written.substr(running.size());
  const std::string sourceAndOutput = "Job=" + request_.Sources[0] + "\t" + outcome.Jobs.Jobs[0].Output + "\t";
  ASSERT_EQ(job.substr(0, sourceAndOutput.size()), sourceAndOutput);
  // The real VirtualDub is held during all cases, so a record is refused for what was altered in
  // it and not because the program is gone. With StartTime + 1 the number still belongs to a
  // running program, and the start time alone tells the two apart. One bad line is enough to
  // refuse the whole record.
  const struct {
    const char* Case;
    std::string Record;
    bool Followed;
  } cases[] = {
      {"whole", running + job, true},
      {"another program given the number later",
       "VirtualDub=" + std::to_string(id->Number) + "," + std::to_string(id->StartTime + 1) + "\r\n" + job, false},
      {"no VirtualDub", job, false},
      {"a VirtualDub that is no number", "VirtualDub=12x,5\r\n" + job, false},
      {"no jobs", running, false},
      {"a job without its output", running + "Job=" + request_.Sources[0] + "\r\n", false},
      {"an expected length that is no number", running + sourceAndOutput + "320,240,x,25\t-\r\n", false},
      {"an output before the batch of two numbers", running + sourceAndOutput + "320,240,250,25\t1,2\r\n", false},
      {"an output that was there before", running + sourceAndOutput + "320,240,250,25\t1,2,3,4\r\n", true},
      {"a line of another kind", running + job + "Jobs=2\r\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    // A jobs folder of its own, so that the record of the batch that is really running is not
    // found along with the altered ones.
    const fs::path jobs = scratch_.path() / "records";
    fs::remove_all(jobs);
    fs::create_directories(jobs / "batch");
    // Written in binary, or Windows would turn each line end into CR CR LF and no record would be
    // the one meant.
    std::ofstream(jobs / "batch" / kBatchRecord, std::ios::binary) << c.Record;
    // A folder without a record stands beside the batch in every case: it must be passed over and
    // must not keep the other from being found.
    fs::create_directories(jobs / "no record");
    const std::vector<BatchJobs> found = FindRunningBatches(Folder(jobs));
    ASSERT_EQ(found.size(), c.Followed ? 1u : 0u);
    if (c.Followed) {
      EXPECT_EQ(OutputsOf(found[0]), OutputsOf(outcome.Jobs));
    }
  }
}

TEST_F(BatchRun, VirtualDubThatStopsMidwayFailsTheRestAndAnOlderOutputIsNotTakenForNew) {
  Control("stop 2\n");
  AddSource("a.mp4", Clip("640", "360"));
  AddSource("b.mp4", Clip("640", "360"));
  AddSource("c.mp4", Clip("640", "360"));
  // Earlier runs' outputs, whole, one dated back and one ahead (a share's clock): neither is this batch's.
  for (const auto& [name, by] : {std::pair{"b.avi", -std::chrono::hours(1)}, std::pair{"c.avi", std::chrono::hours(1)}}) {
    // A whole AVI, so reading it back would find nothing broken. Jobs 2 and 3 come out as failed
    // only because the older files are told apart from outputs of this batch, and not by their
    // dates.
    std::ofstream(out_ / name, std::ios::binary) << testing::AviBytes({});
    fs::last_write_time(out_ / name, fs::last_write_time(out_ / name) + by);
  }

  BatchOutcome outcome = Run();
  ASSERT_TRUE(outcome.Jobs.VirtualDub.Started()) << outcome.Message;
  outcome.Jobs.VirtualDub.Wait();
  std::vector<JobReport> reports = ReadJobStates(outcome.Jobs);
  EXPECT_EQ(States(reports), (std::vector<JobState>{Done, Failed, Failed}));
  EXPECT_EQ(reports[2].Size, 0u);
  EXPECT_EQ(BatchSummaryText(outcome.Jobs, reports),
            "Conversion finished: 1 of 3 files converted.\r\nFailed:\r\nb.mp4\r\nc.mp4");

  // This batch's output dated back an hour or ahead, as a share's clock would: still this batch's.
  for (const auto& by : {-std::chrono::hours(1), std::chrono::hours(1)}) {
    fs::last_write_time(out_ / "a.avi", fs::last_write_time(out_ / "a.avi") + by);
    EXPECT_EQ(ReadJobStates(outcome.Jobs)[0].State, Done);
  }
}

TEST_F(BatchRun, AllConvertedIsSaidSo) {
  AddSource("a.mp4", Clip("640", "360"));
  BatchOutcome outcome = Run();
  ASSERT_TRUE(outcome.Jobs.VirtualDub.Started()) << outcome.Message;
  outcome.Jobs.VirtualDub.Wait();
  std::vector<JobReport> reports = ReadJobStates(outcome.Jobs);
  EXPECT_TRUE(AllDone(reports));
  // With everything done the summary drops the "of" count, and a single file has its own wording.
  EXPECT_EQ(BatchSummaryText(outcome.Jobs, reports), "Conversion finished: 1 file converted.");
}

TEST_F(BatchRun, WithoutVirtualDubStartedEveryJobHasFailed) {
  request_.StartVirtualDub = false;
  request_.Settings.cbVideoSize = 0;  // tagged: the file VirtualDub would save is "[Q8]a.avi"
  AddSource("a.mp4", Clip("640", "360"));
  BatchOutcome outcome = Run();
  EXPECT_EQ(OutputsOf(outcome.Jobs), std::vector<std::string>{Folder(out_) + "[Q8]a.avi"});
  // No program will ever write this output, so the job is failed at once and not waiting; a
  // follower would otherwise wait without end.
  EXPECT_EQ(States(ReadJobStates(outcome.Jobs)), std::vector<JobState>{Failed});
}

// Answers that come back after a delay of their own, so that parallel probes finish out of order.
class ShuffledMediaInfo : public MediaInfoLibrary {
 public:
  explicit ShuffledMediaInfo(MediaInfoLibrary& answers) : answers_(answers) {}
  std::unique_ptr<MediaInfoSession> Open(std::string_view pathUtf8) override {
    // The hash gives each path a fixed delay of 0 to 3 milliseconds, the same each time it is
    // opened in a run. Several probes may be in here at once, which is fine for this class as it
    // keeps no state of its own beyond the reference.
    const size_t delay = std::hash<std::string_view>()(pathUtf8) % 4;
    std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    return answers_.Open(pathUtf8);
  }

 private:
  MediaInfoLibrary& answers_;
};

// The parallel probes change nothing of what the run writes, leaves or says, nor where it stops:
// the files are those that writing source after source gives.
TEST_F(BatchRun, ParallelProbesLeaveWhatTheOneByOneRunLeft) {
  struct Case {
    const char* what;
    int invalid;    // position of a source MediaInfo does not recognise, left out; -1 none
    int noNumber;   // position of a source whose width is no number; -1 none
  };
  // Positions count from 0. In the last case the bad answer at 9 ends the run before the
  // unrecognised source at 23 has its turn, even though parallel probes may already have reached
  // it.
  const Case cases[] = {
      {"all valid", -1, -1},
      {"left-out (unrecognised) source in the middle", 23, -1},
      {"unrecognised source in the middle, a bad answer after it", 23, 31},
      {"bad answer before the unrecognised source", 23, 9},
  };
  constexpr int kSources = 40;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    request_.Sources.clear();
    for (int i = 0; i < kSources; ++i) {
      // The first three letters differ from case to case ("all", "lef", "unr", "bad"), so the
      // subtitles, style copies and outputs of one case cannot be taken for those of the next.
      std::string name = std::string(c.what).substr(0, 3) + std::to_string(i) + ".mp4";
      // Widths go round through 320, 336, 352, 368 and 384, so neighbouring sources have different
      // answers and results handed to the wrong source can show in the scripts.
      ScriptedFile answers = Clip(i == c.noNumber ? "wide" : std::to_string(320 + 16 * (i % 5)), "240");
      AddSource(name, i == c.invalid ? std::nullopt : std::optional(answers));
    }
    // Every third source has a text subtitle, whose style is copied when its script is built.
    fs::create_directories(scratch_.path() / "src");
    std::ofstream(app_ / "Sample.srt.style") << "STYLE";
    for (int i = 0; i < kSources; i += 3)
      std::ofstream(PathFromUtf8(request_.Sources[i].substr(0, request_.Sources[i].size() - 4) + ".srt")) << "1";

    const int stop = c.noNumber >= 0 ? c.noNumber : kSources;  // where the run ends
    ShuffledMediaInfo shuffled(mi_);
    std::optional<BatchOutcome> outcome;
    std::string error;
    progress_.clear();
    try {
      // Assigned only if nothing is thrown, so an empty outcome below means that the run was
      // stopped.
      outcome = RunBatch(shuffled, request_, [this](int k, int n) { progress_.push_back({k, n}); });
      if (outcome->Jobs.VirtualDub) started_.push_back(outcome->Jobs.VirtualDub);
    } catch (const ConversionError& e) {
      error = e.what();
    }

    std::vector<std::pair<int, int>> expectedProgress;
    // The source that stops the run is still reported: a bad answer at position 9 gives the steps
    // 1 to 10, and a run to the end gives 40, a source left out included.
    for (int k = 1; k <= std::min(stop + 1, kSources); ++k) expectedProgress.push_back({k, kSources});
    EXPECT_EQ(progress_, expectedProgress);
    // The sources converted, before the stop; the unrecognised one is left out.
    std::vector<std::string> kept;
    // With the bad answer at 31 and source 23 left out, 30 sources are kept and the scripts run
    // from "me0.avs" to "me29.avs".
    for (int i = 0; i < stop; ++i)
      if (i != c.invalid) kept.push_back(request_.Sources[i]);
    if (stop == c.noNumber) {
      EXPECT_FALSE(error.empty());
    } else {
      ASSERT_TRUE(outcome);
      EXPECT_EQ(outcome->Message, "");
      EXPECT_EQ(outcome->LeftOut.size(), c.invalid >= 0 ? 1u : 0u);
      EXPECT_TRUE(outcome->Jobs.VirtualDub.Started());
    }

    // The one batch folder holds the scripts of the sources before the stop, and the job list and
    // the batch's record only when nothing stopped it.
    std::vector<std::string> entries = JobsFolderEntries();
    ASSERT_FALSE(entries.empty());
    const std::string batchFolder = Folder(app_ / "jobs") + entries[0] + kSep;
    std::vector<std::string> expectedEntries = {entries[0]};
    for (size_t j = 0; j < kept.size(); ++j) expectedEntries.push_back(entries[0] + kSep + "me" + std::to_string(j) + ".avs");
    if (stop == kSources) {
      expectedEntries.push_back(entries[0] + kSep + "me.jobs");
      expectedEntries.push_back(entries[0] + kSep + kBatchRecord);
    }
    // Sorted as text like the entries found: "me10.avs" comes before "me2.avs", which is not the
    // order in which the names were added.
    std::sort(expectedEntries.begin(), expectedEntries.end());
    EXPECT_EQ(entries, expectedEntries);
    // The style file appears beside a subtitle when that source's script is built, so it tells how
    // far the run got. With the stop at 9, the sources 0, 3 and 6 have one; source 9 has a
    // subtitle too but must get none, nor may any later source that was probed ahead.
    for (int i = 0; i < kSources; i += 3)
      EXPECT_EQ(fs::exists(PathFromUtf8(request_.Sources[i].substr(0, request_.Sources[i].size() - 4) + ".srt.style")),
                i < stop && i != c.invalid)
          << i;
    for (size_t j = 0; j < kept.size(); ++j) {
      TFileInfo cur = GetTFileInfo(mi_, kept[j], request_.Settings, request_.EmptyFileInfo);
      EXPECT_EQ(ReadWholeFile(batchFolder + "me" + std::to_string(j) + ".avs"),
                AvsScriptFileBytes(CreateAvsScript(kept[j], request_.AppDir, request_.Settings, cur)))
          << kept[j];
    }
    if (stop == kSources) {
      // ExpectedJobList goes by request_.Sources, so the list is narrowed to the converted sources
      // for this one call and put back afterwards.
      const std::vector<std::string> all = request_.Sources;
      request_.Sources = kept;
      EXPECT_EQ(ReadWholeFile(batchFolder + "me.jobs"), ExpectedJobList(batchFolder));
      request_.Sources = all;
    }
    // The stand-in reads the job list: on Windows an open file cannot be removed.
    if (outcome) outcome->Jobs.VirtualDub.Wait();
    // The next case takes the first entry of this folder as its batch folder, so the one of this
    // case has to be gone.
    fs::remove_all(app_ / "jobs");
    fs::create_directories(app_ / "jobs");
  }
}

TEST(BatchProgressText, NamesThePositionAndTheCount) {
  EXPECT_EQ(BatchProgressText(1, 3), "processing file: 1 / 3 ... ");
  EXPECT_EQ(BatchProgressText(12, 120), "processing file: 12 / 120 ... ");
}

}  // namespace
}  // namespace orvane
