// orvane-cli as users run it: the program itself on clips made at build time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "cli/tests/cli_run.h"
#include "testing/stand_in_control.h"
#include "testing/stand_in_jobs.h"

namespace {

using namespace orvane::cli_test;

// A command the program doesn't know is a usage error, exit status 2 with the usage text on
// stderr. Asking for help is no error and ends with 0.
TEST(Cli, UsageErrorsExitWithTwoAndTheUsageText) {
  CliRun r = Cli("frobnicate x");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("Usage: orvane-cli"), std::string::npos);
  EXPECT_EQ(Cli("--help").status, 0);
}

TEST(Cli, AvsWritesTheScriptFileOfTheBatch) {
  const std::string app = (BinaryDir() / "cli-app").string();
  fs::create_directories(app);
  const std::string clip = Clip("640x360.avi");
  // No `--out` or codec file is given: the script goes to stdout, which Cli captures in a file and
  // Slurp reads back in binary mode, so its CR LF line ends can be compared exactly.
  CliRun r = Cli("avs \"" + clip + "\" --app-dir \"" + app + "\" --levels 3");
  ASSERT_EQ(r.status, 0) << r.err;
#if defined(_WIN32)
  // The folder in the expected script ends in the platform's own separator, while the one after
  // `plugins` is a backslash on every platform.
  const std::string appDir = app + "\\";
#else
  const std::string appDir = app + "/";
#endif
  // The numbers fit each other: 640x360 with 60 lines added above and below is 640x480, a 4:3
  // picture that scales to 320x240 without distortion. `--levels 3` appears as the 1.3 in Levels.
  const std::string expected =
      "SetWorkingDir(\"" + appDir + "plugins\\\")\r\n"
      "LoadPlugin(\"ondrell.dll\")\r\n"
      "VideoFile = \"" + clip + "\"\r\n"
      "DirectShowSource(VideoFile, fps=25.000, convertfps=true)\r\n"
      "AddBorders(0,60,0,60,color=$000000)\r\n"
      "LanczosResize(320, 240)\r\n"
      "Levels(0, 1.3, 255, 0, 255, coring=false)\r\n"
      "Subtitle(\"Convert By Orvane 3.5.0\", size=12, last_frame=99, align=9)\r\n"
      "ResampleAudio(44100) \r\n"
      "ConvertAudioTo16bit()\r\n"
      "\r\n";
  EXPECT_EQ(r.out, expected);
}

TEST(Cli, ProbeShowsThePixelShapeAfterTheStoredSize) {
  // `shape` holds several lines in one string, so finding it proves their order and that nothing
  // stands between them; `aspect` is looked for on its own and may stand elsewhere in the output.
  struct Case {
    const char* clip;
    const char* shape;  // Width to DisplayWidth
    const char* aspect;
  };
  // For the 16:9 clip, 720 x 1.422 is 1023.84, shown as 1024, and 1024 / 576 gives the aspect
  // 1.777. With square pixels the width stays 720, and 720 / 404 gives 1.782.
  const Case cases[] = {
      {"720x576-16x9.mpg", "Width=720\nHeight=576\nPixelAspect=1.422\nDisplayWidth=1024\n", "Aspect=1.7777777777777777\n"},
      {"720x404.avi", "Width=720\nHeight=404\nPixelAspect=1\nDisplayWidth=720\n", "Aspect=1.7821782178217822\n"},
  };
  for (const Case& c : cases) {
    CliRun r = Cli("probe \"" + Clip(c.clip) + "\"");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(c.shape), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(c.aspect), std::string::npos) << r.out;
  }
}

TEST(Cli, InvalidSourceIsTheSystemsMessage) {
  CliRun r = Cli("avs \"" + Clip("notes.txt") + "\"");
  EXPECT_EQ(r.status, 1);
  // rfind with position 0 can match only at the very start, so the message must open stderr; the
  // file's name may follow anywhere. The status is 1 here, against 2 for usage errors.
  EXPECT_EQ(r.err.rfind("Error: Source file is invalid.", 0), 0u) << r.err;
  EXPECT_NE(r.err.find("notes.txt"), std::string::npos) << r.err;
}


// The script expected for one source, used to check `vd`. Both paths go through ScriptPath, so
// they come out in lower case with backslashes doubled. The two codec lines are those
// MakeAppFolder puts in xvid.vcf; that file's own audio line is not carried over between SetRange
// and them. The target rate 180000/10000 is 18 frames a second.
std::string SingleScript(const std::string& avs, const std::string& avi, int frames) {
  return "VirtualDub.Open(\"" + ScriptPath(avs) + "\",\"\",0);\r\n"
         "VirtualDub.audio.SetSource(1);\r\n"
         "VirtualDub.audio.SetMode(1);\r\n"
         "VirtualDub.audio.SetInterleave(1,500,1,0,0);\r\n"
         "VirtualDub.audio.SetClipMode(1,1);\r\n"
         "VirtualDub.audio.SetVolume();\r\n"
         "VirtualDub.audio.SetCompression(85,44100,2,0,16000,1,12,\"AQAEAAAAoQEBAAAA\");\r\n"
         "VirtualDub.audio.EnableFilterGraph(0);\r\n"
         "VirtualDub.video.SetMode(1);\r\n"
         "VirtualDub.video.SetFrameRate(0,1);\r\n"
         "VirtualDub.video.SetTargetFrameRate(180000,10000);\r\n"
         "VirtualDub.video.SetIVTC(0,0,-1,0);\r\n"
         "VirtualDub.video.SetRange(0,0);\r\n" +
         std::string(kCompression) + "\r\n" + kCompData + "\r\n"
         "VirtualDub.video.filters.Clear();\r\n"
         "VirtualDub.audio.filters.Clear();\r\n"
         "VirtualDub.subset.Clear();\r\n"
         "VirtualDub.subset.AddRange(0," + std::to_string(frames) + ");\r\n"
         "VirtualDub.project.ClearTextInfo();\r\n"
         "VirtualDub.project.AddTextInfo(\"ISFT\", \"Orvane 3.5.0 by orwen\");\r\n"
         "VirtualDub.SaveAVI(\"" + ScriptPath(avi) + "\");\r\n"
         "VirtualDub.audio.SetSource(1);\r\n"
         "VirtualDub.Close();\r\n"
         "\r\n";
}

TEST(Cli, VdWritesTheProcessingScriptOfTheBatch) {
  // No VirtualDub is installed in this folder: writing the script must work without it.
  const std::string app = MakeAppFolder("cli-vd-app", false);
  const std::string out = (BinaryDir() / "Cli-Out").string();  // no final separator
  // The capitals in `Jobs`, `ME0` and `Cli-Out` make the change to lower case visible. The test
  // never creates this script; `vd` only has to name it.
  const std::string avs = (BinaryDir() / "Jobs" / "ME0.avs").string();
  CliRun r = Cli("vd \"" + Clip("640x360.avi") + "\" --app-dir \"" + app + "\" --vcf xvid.vcf --out \"" + out +
                 "\" --avs \"" + avs + "\"");
  ASSERT_EQ(r.status, 0) << r.err;
  // Preset 0 tags the output name; the whole path comes out lower case.
  const std::string avi = (fs::path(out) / "[Q8]640x360.avi").string();
  EXPECT_EQ(r.out, SingleScript(avs, avi, 50));
}

TEST(Cli, BatchWritesTheFolderAndStartsVirtualDub) {
  const std::string app = MakeAppFolder("cli-batch-app", true);
  const std::string out = (BinaryDir() / "cli-batch-out").string();
  // Outputs of an earlier test run must not be there when the batch starts.
  fs::remove_all(out);
  fs::create_directories(out);
  const std::string a = Clip("640x360.avi"), b = Clip("720x576-silent.avi");
  // The same options go to `batch`, `avs` and `vd`, because the batch's files are compared below
  // with what the single commands print. A difference in options would show up as a difference in
  // the files.
  const std::string options = " --app-dir \"" + app + "\" --vcf xvid.vcf --out \"" + out + "\" --size 1";
  // Waited for, so that its outputs are known as ours: the scripts `vd` gives afterwards replace them.
  CliRun r = Cli("batch \"" + a + "\" \"" + b + "\"" + options + " --wait");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_FALSE(r.out.empty());
  // The printed folder ends in its separator.
  const fs::path folder = fs::path(r.out.substr(0, r.out.find('\n'))).parent_path();
  // Each batch gets a folder of its own under `jobs`, with a name that begins with `me`; the rest
  // of the name is left open.
  EXPECT_EQ(folder.parent_path(), fs::path(app) / "jobs");
  EXPECT_EQ(folder.filename().string().rfind("me", 0), 0u);
  EXPECT_NE(r.err.find("processing file: 2 / 2 ... "), std::string::npos);

  // The scripts are what `avs` gives for each source.
  EXPECT_EQ(Slurp(folder / "me0.avs"), Cli("avs \"" + a + "\"" + options).out);
  EXPECT_EQ(Slurp(folder / "me1.avs"), Cli("avs \"" + b + "\"" + options).out);

  // Gives the `vd` output for one job, pointed at the script the batch itself wrote. `i` counts
  // from 0 like the file names, while the job list counts from 1: script(0, a) names me0.avs and
  // stands under job1.
  auto script = [&](int i, const std::string& source) {
    const std::string avs = (folder / ("me" + std::to_string(i) + ".avs")).string();
    return Cli("vd \"" + source + "\"" + options + " --avs \"" + avs + "\"").out;
  };
  // The job list is a fixed frame around the unchanged `vd` scripts. The count after numjobs must
  // match the number of jobs that follow.
  const std::string jobs =
      "// VirtualDub job list (Sylia script format)\r\n"
      "// This is a program generated file -- edit at your own risk.\r\n"
      "// This script created by Orvane 3.5.0\r\n"
      "//\r\n"
      "// numjobs 2\r\n"
      "//\r\n"
      "\r\n"
      "// job1\r\n\r\n" + script(0, a) +
      "// endjob\r\n//\r\n//--------------------------------------------------\r\n\r\n"
      "// job2\r\n\r\n" + script(1, b) +
      "// endjob\r\n//\r\n//--------------------------------------------------\r\n\r\n"
      "// done\r\n\r\n";
  EXPECT_EQ(Slurp(folder / "me.jobs"), jobs);

  // VirtualDub is a separate process, so its record is waited for, up to 20 seconds. Just one is
  // expected, although the program has run several more times since the batch: `avs` and `vd`
  // start nothing.
  auto starts = orvane::testing::WaitForStartRecords(fs::path(app) / "VirtualDub", 1, std::chrono::seconds(20));
  ASSERT_EQ(starts.size(), 1u);
  const std::string jobList = (folder / "me.jobs").string();
  // "/r /s \"<job list>\" /x" as the program receives it: the quoted path is one argument.
  EXPECT_EQ(starts[0], (std::vector<std::string>{"/r", "/s", jobList, "/x"}));
}

TEST(Cli, BatchWithoutStartLeavesVirtualDubAlone) {
  const std::string app = MakeAppFolder("cli-nostart-app", true);
  CliRun r = Cli("batch \"" + Clip("640x360.avi") + "\" --app-dir \"" + app + "\" --vcf xvid.vcf --out \"" +
                 BinaryDir().string() + "\" --no-start");
  ASSERT_EQ(r.status, 0) << r.err;
  // The printed path keeps its final separator here, which does no harm when a file name is
  // appended.
  const fs::path folder = fs::path(r.out.substr(0, r.out.find('\n')));
  EXPECT_TRUE(fs::exists(folder / "me.jobs"));
  // A start would be recorded by another process, perhaps after the program has returned. Without
  // the pause the check below could pass before such a record was written.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_TRUE(orvane::testing::ReadStartRecords(fs::path(app) / "VirtualDub").empty());
}

// The text without the lines that tell VirtualDub's progress.
std::string WithoutProgressLines(const std::string& text) {
  // Each kept line gets a newline again, so a last line without one gains it. Carriage returns are
  // not removed here; the caller takes them out first.
  std::string kept;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    if (!line.starts_with("progress\t")) kept += line + "\n";
  return kept;
}

TEST(Cli, BatchWaitReportsEveryJobOnceVirtualDubHasEnded) {
  const std::string app = MakeAppFolder("cli-wait-app", true);
  const fs::path control = fs::path(app) / "VirtualDub" / orvane::testing::kConvertControl;
  const fs::path out = BinaryDir() / "cli-wait-out";
  const std::string sources[] = {Clip("640x360.avi"), Clip("720x576-silent.avi"), Clip("320x240.mkv")};
  // Outputs are AVI whatever the source is, so 320x240.mkv becomes 320x240.avi. The job lines on
  // stdout name the output, the summary on stderr the source.
  const std::string names[] = {"640x360.avi", "720x576-silent.avi", "320x240.avi"};
  std::string args = "batch";
  for (const std::string& source : sources) args += " \"" + source + "\"";
  args += " --app-dir \"" + app + "\" --vcf xvid.vcf --out \"" + out.string() + "\" --size 1 --wait";
  // The line of job i: its state, its output, the output's size now, and the reason when given.
  auto line = [&](const char* state, int i, const std::string& reason = "") {
    std::error_code ec;
    // A failed job is reported with size 0 even if a file lies there, and so is a missing output.
    // The size is read at the moment of the call.
    const auto size = fs::exists(out / names[i]) && std::string(state) != "failed" ? fs::file_size(out / names[i]) : 0;
    return state + std::string("\t") + (out / names[i]).string() + "\t" + std::to_string(size) +
           (reason.empty() ? "" : "\t" + reason) + "\n";
  };

  struct Case {
    const char* control;
    const char* options;
    int status;
    // A function rather than a finished string, because the sizes in the lines are known only
    // after the program has run for this case.
    std::function<std::string()> lines;
    std::string summary;
  };
  // Preset 1 is 320 x 200; at 18 frames a second the three-second third clip asks for 54.
  const Case cases[] = {
      {"", "", 0, [&] { return line("done", 0) + line("done", 1) + line("done", 2); }, ""},
      {"fail 2\n", "", 1, [&] { return line("done", 0) + line("failed", 1) + line("done", 2); },
       "Conversion finished: 2 of 3 files converted.\nFailed:\n720x576-silent.avi\n"},
      {"cut 1\nsize 2\nshort 3\n", "", 1,
       [&] {
         // One job for each kind of fault: the second picture is 16 pixels wider than the 320
         // asked for, the third has 13 frames where 54 are due. All three files exist, so they are
         // incomplete rather than failed.
         return line("incomplete", 0, "cut off") + line("incomplete", 1, "picture 336x200, not 320x200") +
                line("incomplete", 2, "too short: 13 of 54 frames");
       },
       "Conversion finished: 0 of 3 files converted.\nIncomplete:\n640x360.avi (cut off)\n"
       "720x576-silent.avi (picture 336x200, not 320x200)\n320x240.mkv (too short: 13 of 54 frames)\n"},
      // The jobs after the one VirtualDub ended at say it never reached them.
      {"kill 2\n", "", 1,
       [&] {
         // Job 1 was finished before the end, job 2 was being written and is cut off, and job 3
         // has no output, so it counts as failed with size 0.
         return line("done", 0) + line("incomplete", 1, "cut off") +
                line("failed", 2, "VirtualDub did not reach this file");
       },
       "Conversion finished: 1 of 3 files converted.\nIncomplete:\n720x576-silent.avi (cut off)\nFailed:\n"
       "320x240.mkv (VirtualDub did not reach this file)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    // The cases share one output folder. Files left from the case before would give wrong sizes in
    // the expected lines.
    fs::remove_all(out);
    fs::create_directories(out);
    // The temporary stream is closed at the end of this statement, so the command is on disk
    // before the program starts. Opening it also drops the command of the case before.
    std::ofstream(control) << c.control;
    CliRun r = Cli(args + c.options);
    EXPECT_EQ(r.status, c.status) << r.err;
    const size_t folderEnd = r.out.find('\n') + 1;
    // folderEnd is the position after the newline, so taking off 2 drops the newline and the
    // folder's final separator. Without that, parent_path would give the batch folder itself
    // instead of `jobs`.
    EXPECT_EQ(fs::path(r.out.substr(0, folderEnd - 2)).parent_path(), fs::path(app) / "jobs");
    EXPECT_EQ(r.out.substr(folderEnd), c.lines());
    // Progress on stderr as before, the summary after it when a job was not done (Windows' text
    // mode ends those lines in CR LF).
    std::string err = r.err;
    std::erase(err, '\r');
    err = WithoutProgressLines(err);
    const std::string lastProgress = "processing file: 3 / 3 ... \n";
    // This must stop the test when the text is missing: npos plus the length would wrap round to a
    // small offset, and the comparison below would look at the wrong text.
    ASSERT_NE(err.find(lastProgress), std::string::npos) << err;
    EXPECT_EQ(err.substr(err.find(lastProgress) + lastProgress.size()), c.summary);
  }

  // Killed between the passes of a two-pass job: the whole-looking file is the first pass's.
  fs::remove_all(out);
  fs::create_directories(out);
  std::ofstream(control) << "between 1\n";
  CliRun r = Cli(args + " --two-pass");
  EXPECT_EQ(r.status, 1) << r.err;
  const std::string first = r.out.substr(r.out.find('\n') + 1);
  // Only the start of the line is compared, which leaves the exit code's value open. The file's
  // real size is reported, yet the job is incomplete.
  EXPECT_EQ(first.substr(0, first.find('\n') + 1).rfind(
                "incomplete\t" + (out / names[0]).string() + "\t" + std::to_string(fs::file_size(out / names[0])) +
                    "\tVirtualDub ended abnormally here (exit code ", 0), 0u) << r.out;
  // `args` already holds --wait, and waiting for a VirtualDub that is not to be started is refused
  // as a usage error.
  EXPECT_EQ(Cli(args + " --no-start").status, 2);
}

// Written a frame at a time: stderr, not a console, gets a line each time the file's whole
// percentage changes, never going back within a file.
TEST(Cli, BatchWaitWritesProgressLines) {
  const std::string app = MakeAppFolder("cli-progress-app", true);
  std::ofstream(fs::path(app) / "VirtualDub" / orvane::testing::kConvertControl) << "pace 40\n";
  const fs::path out = BinaryDir() / "cli-progress-out";
  fs::remove_all(out);
  fs::create_directories(out);
  CliRun r = Cli("batch \"" + Clip("640x360.avi") + "\" \"" + Clip("720x576-silent.avi") + "\" --app-dir \"" + app +
                 "\" --vcf xvid.vcf --out \"" + out.string() + "\" --size 1 --wait");
  ASSERT_EQ(r.status, 0) << r.err;
  std::string err = r.err;
  std::erase(err, '\r');
  std::istringstream lines(err);
  int count = 0, lastJob = 0, lastPercent = -1;
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("progress\t")) continue;
    int job = 0, jobs = 0, percent = 0;
    char seconds[16] = "";
    // All four fields must be read: job, number of jobs, percentage and seconds. The seconds are
    // taken as text since they may be `-`; 15 characters and the closing zero fill the buffer.
    ASSERT_EQ(std::sscanf(line.c_str(), "progress\t%d/%d\t%d%%\t%15s", &job, &jobs, &percent, seconds), 4) << line;
    EXPECT_EQ(jobs, 2);
    EXPECT_TRUE(std::string(seconds) == "-" || std::isdigit(static_cast<unsigned char>(seconds[0]))) << line;
    EXPECT_GE(job, lastJob) << err;
    // Percentages are compared only within one job, as the next file starts afresh: 1/2 at 100%
    // then 2/2 at 0% is fine, but 1/2 at 50% twice is not.
    if (job == lastJob) {
      EXPECT_GT(percent, lastPercent) << err;
    }
    lastJob = job;
    lastPercent = percent;
    ++count;
  }
  EXPECT_GE(count, 2) << err;
}

// A second batch with --skip-done leaves out the outputs the first one made, untouched, and
// starts no VirtualDub when nothing is left.
TEST(Cli, SkipDoneLeavesOutWhatIsDone) {
  const std::string app = MakeAppFolder("cli-skip-app", true);
  const fs::path out = BinaryDir() / "cli-skip-out";
  fs::remove_all(out);
  fs::create_directories(out);
  const std::string args = "batch \"" + Clip("640x360.avi") + "\" \"" + Clip("720x576-silent.avi") + "\" --app-dir \"" +
                           app + "\" --vcf xvid.vcf --out \"" + out.string() + "\" --size 1 --wait";
  ASSERT_EQ(Cli(args).status, 0);
  const fs::path first = out / "640x360.avi", second = out / "720x576-silent.avi";
  // Ten bytes less make the second file incomplete, so only the first counts as done in the next
  // run.
  fs::resize_file(second, fs::file_size(second) - 10);  // cut: converted again
  const auto written = fs::last_write_time(first);
  CliRun r = Cli(args + " --skip-done");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string lines = r.out.substr(r.out.find('\n') + 1);
  EXPECT_EQ(lines.substr(0, lines.find('\n') + 1),
            "done\t" + first.string() + "\t" + std::to_string(fs::file_size(first)) + "\tkept\n");
  // The search starts at the end of the first job's line, so it shows that the second job was
  // converted and not kept.
  EXPECT_EQ(lines.find("kept", lines.find('\n')), std::string::npos) << lines;
  EXPECT_EQ(fs::last_write_time(first), written);
  // One start for each of the two batches so far. The third run finds both outputs whole, so the
  // number must stay at 2.
  EXPECT_EQ(orvane::testing::ReadStartRecords(fs::path(app) / "VirtualDub").size(), 2u);
  r = Cli(args + " --skip-done");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(orvane::testing::ReadStartRecords(fs::path(app) / "VirtualDub").size(), 2u);
  // Three lines: the batch folder and one for each job. Kept jobs are still reported when nothing
  // was started.
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 3) << r.out;
  EXPECT_NE(r.out.find("\tkept\n"), std::string::npos);
}

#ifndef _WIN32
// Ctrl+C while job 2 is written: VirtualDub is ended, job 2's new output removed, job 3 not started.
TEST(Cli, CtrlCStopsTheBatchAndItsVirtualDub) {
  const std::string app = MakeAppFolder("cli-stop-app", true);
  std::ofstream(fs::path(app) / "VirtualDub" / orvane::testing::kConvertControl) << "hold 2\n";
  const fs::path out = BinaryDir() / "cli-stop-out";
  fs::remove_all(out);
  fs::create_directories(out);
  const fs::path second = out / "720x576-silent.avi";
  // The shell interrupts the program once job 2 has begun writing.
  const fs::path captured = BinaryDir() / "cli-captures" / "cli-stop";
  // Cli waits for the program to end, so the command is built here: the program runs in the
  // background, the shell polls until job 2's output is no longer empty, then sends SIGINT. `wait
  // $p` makes the program's exit status the shell's own. A shell without job control starts
  // background commands with SIGINT ignored, so the program has to set up its own handling.
  const std::string line =
      "'" + (BinaryDir() / "bin" / "orvane-cli").string() + "' batch '" + Clip("640x360.avi") + "' '" +
      Clip("720x576-silent.avi") + "' '" + Clip("320x240.mkv") + "' --app-dir '" + app + "' --vcf xvid.vcf --out '" +
      out.string() + "' --size 1 --wait >'" + captured.string() + ".out' 2>'" + captured.string() + ".err' & p=$!; " +
      "while [ ! -s '" + second.string() + "' ]; do sleep 0.1; done; kill -INT $p; wait $p";
  // The shell opens the capture files itself and needs their folder; Cli, which otherwise creates
  // it, is not called in this test.
  fs::create_directories(captured.parent_path());
  // Values in braces are evaluated from left to right, so the command has ended before its
  // captured streams are read.
  const CliRun r{WEXITSTATUS(std::system(line.c_str())), Slurp(captured.string() + ".out"), Slurp(captured.string() + ".err")};
  EXPECT_EQ(r.status, 1) << r.err;
  const std::string jobs = r.out.substr(r.out.find('\n') + 1);
  // Only the finished job has a size; the stopped one and the one not started end after the path.
  EXPECT_EQ(jobs, "done\t" + (out / "640x360.avi").string() + "\t" + std::to_string(fs::file_size(out / "640x360.avi")) +
                      "\nstopped\t" + second.string() + "\nnot-started\t" + (out / "320x240.avi").string() + "\n");
  EXPECT_FALSE(fs::exists(second));
  EXPECT_NE(r.err.find("Not converted (stopped):\n720x576-silent.avi\n320x240.mkv"), std::string::npos) << r.err;
}
#endif

TEST(Cli, BatchFailuresAreTheSystemsMessages) {
  const std::string app = MakeAppFolder("cli-fail-app", false);
  CliRun r = Cli("batch \"" + Clip("640x360.avi") + "\" --app-dir \"" + app + "\"");
  EXPECT_EQ(r.status, 1);
  // The place where VirtualDub must be put.
  const std::string exe = (fs::path(app) / "VirtualDub" / "VirtualDub.exe").string();
  EXPECT_NE(r.err.find("Error: VirtualDub not found. Please put VirtualDub there: " + exe + "\n"), std::string::npos)
      << r.err;
  // The missing program is noticed before anything is written. MakeAppFolder emptied the folder,
  // so a `jobs` folder could only come from this run.
  EXPECT_FALSE(fs::exists(fs::path(app) / "jobs"));
}

}  // namespace
