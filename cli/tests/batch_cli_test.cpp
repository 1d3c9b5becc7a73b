// The batch through orvane-cli where it used to lose work or stop without a word: outputs that
// would be written over, batch folders already taken, names no script can hold, failed writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include "cli/tests/cli_run.h"
#include "engine/output_claims.h"
#include "engine/tests/scoped_environment.h"
#include "platform/file_identity.h"
#include "testing/stand_in_jobs.h"
#include "testing/unreadable_file.h"

namespace {

using namespace orvane::cli_test;

// A copy of a clip under a name of the test's choosing.
fs::path CopyClip(const fs::path& to) {
  fs::create_directories(to.parent_path());
  fs::remove(to);  // the cross build's copy_file does not replace a file
  fs::copy_file(Clip("640x360.avi"), to);
  return to;
}

// A path as one argument of the shell that runs the program.
#if defined(_WIN32)
std::string Arg(const fs::path& p) { return "\"" + Utf8(p) + "\""; }
#else
std::string Arg(const fs::path& p) { return "'" + Utf8(p) + "'"; }
#endif

std::set<std::string> JobsFolderNames(const fs::path& jobs) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(jobs)) names.insert(e.path().filename().string());
  return names;
}

TEST(CliBatch, OutputsThatWouldBeWrittenOverAreRenamedAndTold) {
  const fs::path root = BinaryDir() / "cli-rename";
  fs::remove_all(root);
  const std::string app = MakeAppFolder("cli-rename/app", true);
  // Preset 1 has no tag: with the sources' own folder as output folder, ep01.avi's output is itself,
  // and EP01.avi from another folder would give the same name, case aside.
  const fs::path a = CopyClip(root / "a" / "ep01.avi"), b = CopyClip(root / "b" / "EP01.avi");
  // A numbered name that looks free in the batch but is taken on disk is passed over, not written over.
  std::ofstream(root / "a" / "EP01 (3).avi") << "left by an earlier run: kept";
  CliRun r = Cli("batch " + Arg(a) + " " + Arg(b) + " --app-dir \"" + app + "\" --vcf xvid.vcf --out " +
                 Arg(root / "a") + " --size 1 --no-start");
  ASSERT_EQ(r.status, 0) << r.err;

  const fs::path first = root / "a" / "ep01 (2).avi", second = root / "a" / "EP01 (4).avi";
  const std::string jobs = Slurp(fs::path(r.out.substr(0, r.out.find('\n'))) / "me.jobs");
  EXPECT_NE(jobs.find("VirtualDub.SaveAVI(\"" + ScriptPath(first.string()) + "\");"), std::string::npos) << jobs;
  EXPECT_NE(jobs.find("VirtualDub.SaveAVI(\"" + ScriptPath(second.string()) + "\");"), std::string::npos) << jobs;
  EXPECT_NE(r.err.find("Output renamed: " + Utf8(a) + " -> " + Utf8(first) + "\n"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("Output renamed: " + Utf8(b) + " -> " + Utf8(second) + "\n"), std::string::npos) << r.err;
  EXPECT_EQ(Slurp(root / "a" / "EP01 (3).avi"), "left by an earlier run: kept");
}

TEST(CliBatch, OnlyAnEarlierOutputOfOursIsReplacedNeverTheUsersOwnFile) {
  const fs::path root = BinaryDir() / "cli-ours";
  fs::remove_all(root);
  const std::string app = MakeAppFolder("cli-ours/app", true);
  const fs::path a = CopyClip(root / "src" / "holiday.avi"), b = CopyClip(root / "src" / "party.avi");
  const fs::path out = root / "out";
  fs::create_directories(out);
  const std::string options = " --app-dir \"" + app + "\" --vcf xvid.vcf --out " + Arg(out) + " --size 1 --wait";
  // Cut off the first time: converting it again replaces it too.
  const fs::path control = fs::path(app) / "VirtualDub" / orvane::testing::kConvertControl;
  std::ofstream(control) << "cut 1\n";
  ASSERT_EQ(Cli("batch " + Arg(a) + options).status, 1);
  fs::remove(control);
  const auto first = orvane::platform::StampOf(out / "holiday.avi");  // finer than the C library's times
  std::ofstream(out / "party.avi", std::ios::binary) << "the user's own video";

  CliRun r = Cli("batch " + Arg(a) + " " + Arg(b) + options);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string states = r.out.substr(r.out.find('\n') + 1);
  const fs::path ours = out / "holiday.avi", renamed = out / "party (2).avi";
  EXPECT_EQ(states, "done\t" + Utf8(ours) + "\t" + std::to_string(fs::file_size(ours)) + "\n" + "done\t" +
                        Utf8(renamed) + "\t" + std::to_string(fs::file_size(renamed)) + "\n");
  EXPECT_NE(orvane::platform::StampOf(ours), first);  // written again
  EXPECT_EQ(Slurp(out / "party.avi"), "the user's own video");
  EXPECT_NE(r.err.find("Output renamed: " + Utf8(b) + " -> " + Utf8(renamed) + "\n"), std::string::npos) << r.err;
}

// The state lines of `batch --wait`, after the batch folder's line.
std::string States(const CliRun& r) { return r.out.substr(r.out.find('\n') + 1); }
std::string DoneLine(const fs::path& output) {
  return "done\t" + Utf8(output) + "\t" + std::to_string(fs::exists(output) ? fs::file_size(output) : 0) + "\n";
}

TEST(CliBatch, BatchesAtOnceIntoOneFolderTakeOutputsOfTheirOwn) {
  const fs::path root = BinaryDir() / "cli-claims";
  fs::remove_all(root);
  // Two programs of their own, each with its VirtualDub: only the output folder is shared.
  const std::string first = MakeAppFolder("cli-claims/app1", true), second = MakeAppFolder("cli-claims/app2", true);
  const fs::path out = root / "out";
  fs::create_directories(out);
  auto batch = [&](const std::string& app, const std::vector<fs::path>& sources) {
    std::string args = "batch";
    for (const fs::path& s : sources) args += " " + Arg(s);
    return Cli(args + " --app-dir \"" + app + "\" --vcf xvid.vcf --out " + Arg(out) + " --size 1 --wait");
  };

  // The first batch claims clip.avi before its VirtualDub reaches it.
  const fs::path vd = fs::path(first) / "VirtualDub";
  std::ofstream(vd / orvane::testing::kConvertControl) << "hold 1\n";
  const fs::path a = CopyClip(root / "1" / "a.avi"), clip1 = CopyClip(root / "1" / "clip.avi");
  const fs::path clip2 = CopyClip(root / "2" / "clip.avi");
  CliRun held;
  std::thread holding([&] { held = batch(first, {a, clip1}); });
  for (int i = 0; i < 1000 && !fs::exists(out / "a.avi"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(fs::exists(out / "a.avi"));
  const CliRun meanwhile = batch(second, {clip2});
  std::ofstream(vd / orvane::testing::ReleaseFileName(1));
  holding.join();
  EXPECT_EQ(meanwhile.status, 0) << meanwhile.err;
  EXPECT_EQ(States(meanwhile), DoneLine(out / "clip (2).avi"));
  EXPECT_EQ(held.status, 0) << held.err;
  EXPECT_EQ(States(held), DoneLine(out / "a.avi") + DoneLine(out / "clip.avi"));
  EXPECT_FALSE(fs::exists(out / orvane::kClaimsFile));  // nothing claimed once both have ended

  // Started together with sources of one name: one takes the name, the other the next number.
  fs::remove(vd / orvane::testing::kConvertControl);
  const fs::path same1 = CopyClip(root / "1" / "same.avi"), same2 = CopyClip(root / "2" / "same.avi");
  CliRun one, two;
  std::thread together([&] { one = batch(first, {same1}); });
  two = batch(second, {same2});
  together.join();
  EXPECT_EQ(one.status, 0) << one.err;
  EXPECT_EQ(two.status, 0) << two.err;
  const std::set<std::string> outputs = {States(one), States(two)};
  EXPECT_EQ(outputs, (std::set<std::string>{DoneLine(out / "same.avi"), DoneLine(out / "same (2).avi")}));
}

#if !defined(_WIN32)
// Under Wine the system's own temporary names meet a jobs folder full of earlier batches' folders
// (check_batch_folders.sh); here the temporary folder is the jobs folder itself, where the
// throw-away file holds the very name the batch takes.
TEST(CliBatch, TheTemporaryFolderMayBeTheJobsFolder) {
  const std::string app = MakeAppFolder("cli-folders", true);
  const fs::path jobs = fs::path(app) / "jobs";
  fs::create_directories(jobs);
  orvane::testing::ScopedEnvironment tempVariable(orvane::testing::kTempVariable, Utf8(jobs));
  std::set<std::string> folders;
  for (int run = 0; run < 3; ++run) {
    CliRun r = Cli("batch \"" + Clip("640x360.avi") + "\" --app-dir \"" + app + "\" --vcf xvid.vcf --no-start");
    ASSERT_EQ(r.status, 0) << r.err;
    folders.insert(r.out);
  }
  EXPECT_EQ(folders.size(), 3u);
  EXPECT_EQ(JobsFolderNames(jobs).size(), 3u);  // three folders, no file beside them
}
#endif

// Thai is in no Chinese or Western code page: the AviSynth script names such a source by its
// short form (Windows) or by a link in the batch folder (POSIX, where names have no short form);
// the output keeps the source's own name.
TEST(CliBatch, ANameBeyondTheCodePageIsNamedByItsShortFormOrALink) {
  const std::string app = MakeAppFolder("cli-beyond", true);
  const fs::path source = CopyClip(BinaryDir() / "cli-beyond-src" / u8"\u0E01\u0E02.avi");
  const fs::path out = BinaryDir() / "cli-beyond-out";
  fs::remove_all(out);
  fs::create_directories(out);
  const std::string options = " --app-dir \"" + app + "\" --vcf xvid.vcf --size 1 --out " + Arg(out);
  CliRun r = Cli("batch " + Arg(source) + options + " --wait");
  ASSERT_EQ(r.status, 0) << r.err;
  const fs::path folder = fs::path(r.out.substr(0, r.out.find('\n')));
  const std::string avs = Slurp(folder / "me0.avs");
  const size_t at = avs.find("VideoFile = \"") + 13;
  const fs::path named = fs::path(avs.substr(at, avs.find('"', at) - at));
  EXPECT_TRUE(fs::equivalent(named, source)) << avs;  // the very file
#if defined(_WIN32)
  EXPECT_NE(named.parent_path(), folder.parent_path()) << avs;
#else
  EXPECT_EQ(named, folder / "link0.avi");
#endif
  const fs::path output = out / u8"\u0E01\u0E02.avi";
  EXPECT_TRUE(fs::exists(output));
#if !defined(_WIN32)
  // (A Windows console gets the name in its code page, which lacks it.)
  EXPECT_NE(r.out.find("done\t" + Utf8(output) + "\t"), std::string::npos) << r.out;
#endif

  r = Cli("avs " + Arg(source) + options);
#if defined(_WIN32)
  EXPECT_EQ(r.status, 0) << r.err;
#else
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, Redirected("Error: Source file name cannot be written in the system code page.\n" + Utf8(source) + "\n"));
#endif
}

TEST(CliBatch, NamesNoScriptCanHoldAreRefusedBeforeAnythingIsWritten) {
  const std::string app = MakeAppFolder("cli-refused", true);
  const std::string options = " --app-dir \"" + app + "\" --vcf xvid.vcf --no-start";
  struct Case {
    const char* what;
    fs::path source;
    const char* message;
  };
  std::vector<Case> cases;
#if !defined(_WIN32)
  // POSIX file names can hold what Windows ones cannot: a line break would add a script line.
  cases.push_back({"a line feed", CopyClip(BinaryDir() / "cli-refused-src" / "a\nvirtualdub.close();.avi"),
                   "Error: Source file name cannot be written in a script: it holds a double quote or a control character.\n"});
  cases.push_back({"a double quote", CopyClip(BinaryDir() / "cli-refused-src" / "a\"b.avi"),
                   "Error: Source file name cannot be written in a script: it holds a double quote or a control character.\n"});
#endif
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* command : {"batch", "avs"}) {
      CliRun r = Cli(std::string(command) + " " + Arg(c.source) + options);
      EXPECT_EQ(r.status, 1) << command;
      EXPECT_EQ(r.err, Redirected(c.message + Utf8(c.source) + "\n")) << command;
      EXPECT_EQ(r.out, "") << command;
    }
    EXPECT_FALSE(fs::exists(fs::path(app) / "jobs"));
  }
}

#if !defined(_WIN32)
// POSIX names are bytes: one that is not UTF-8 is a source the engine cannot name.
TEST(CliBatch, ANameThatIsNotUtf8IsAnInvalidSource) {
  const std::string app = MakeAppFolder("cli-not-utf8", true);
  const fs::path source = CopyClip(BinaryDir() / "cli-not-utf8-src" / "a\xFF.avi");
  for (const char* command : {"batch", "avs", "probe"}) {
    CliRun r = Cli(std::string(command) + " " + Arg(source) + " --app-dir \"" + app + "\" --vcf xvid.vcf --no-start");
    EXPECT_EQ(r.status, 1) << command;
    EXPECT_EQ(r.err, "Error: Source file is invalid.\n" + (BinaryDir() / "cli-not-utf8-src").string() + "/a\uFFFD.avi\n")
        << command;
  }
}

TEST(CliBatch, AFailedWriteNamesTheFileAndTheSystemsReason) {
  const std::string app = MakeAppFolder("cli-full", true);
  // Files of at most one block: the AviSynth script fits, the job list does not.
  CliRun r = Cli("batch \"" + Clip("640x360.avi") + "\" --app-dir \"" + app + "\" --vcf xvid.vcf --no-start", {},
                 "trap '' XFSZ; ulimit -f 1; ");
  EXPECT_EQ(r.status, 3);
  const fs::path jobs = fs::path(app) / "jobs";
  ASSERT_EQ(JobsFolderNames(jobs).size(), 1u);
  const std::string list = (jobs / *JobsFolderNames(jobs).begin() / "me.jobs").string();
  EXPECT_NE(r.err.find("\nCannot write file: " + list + " (File too large)\n"), std::string::npos) << r.err;
}
#endif

TEST(CliBatch, VirtualDubThatCannotBeStartedIsAFailure) {
  const std::string app = MakeAppFolder("cli-nostart-exe", false);
  fs::create_directories(fs::path(app) / "VirtualDub");
  std::ofstream(fs::path(app) / "VirtualDub" / "VirtualDub.exe") << "not a program";
  CliRun r = Cli("batch \"" + Clip("640x360.avi") + "\" --app-dir \"" + app + "\" --vcf xvid.vcf");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Error: VirtualDub could not be started: " + app), std::string::npos) << r.err;
  const fs::path folder = fs::path(r.out.substr(0, r.out.find('\n')));
  EXPECT_TRUE(fs::exists(folder / "me.jobs"));  // everything written stays
}

TEST(CliBatch, NoCodecLinesWithoutVcfGivesAHint) {
  const std::string app = MakeAppFolder("cli-novcf", true);
  CliRun r = Cli("batch \"" + Clip("640x360.avi") + "\" --app-dir \"" + app + "\" --no-start");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("Error: Cannot detect the VirtualDub configuration file (*.VCF), try another one! \nHint: ", 0),
            0u) << r.err;
  EXPECT_NE(r.err.find("--vcf"), std::string::npos);
}

}  // namespace

namespace {

TEST(CliBatch, SourcesThatCannotBeConvertedAreLeftOutAndTheOthersConverted) {
  if (!orvane::testing::UnreadableFile::Possible()) GTEST_SKIP() << "no unreadable file on this system";
  const fs::path root = BinaryDir() / "cli-left-out";
  fs::remove_all(root);
  const std::string app = MakeAppFolder("cli-left-out/app", true);
  const fs::path good = CopyClip(root / "src" / "good.avi"), gone = root / "src" / "gone.avi";
  const fs::path held = root / "src" / "held.avi", text = root / "src" / "notes.avi";
  orvane::testing::UnreadableFile unreadable(held);
  std::ofstream(text) << "no video";
  const std::string sources = Arg(gone) + " " + Arg(good) + " " + Arg(held) + " " + Arg(text);
  const std::string options = " --app-dir \"" + app + "\" --vcf xvid.vcf --out " + Arg(root / "out") + " --size 1";
  fs::create_directories(root / "out");
  const std::string leftOut = "failed\t" + Utf8(gone) + "\tsource file does not exist\n";
  const std::string heldLine = "failed\t" + Utf8(held) + "\tcannot be read\n";
  const std::string textLine = "failed\t" + Utf8(text) + "\tnot a video file\n";

  CliRun r = Cli("batch " + sources + options + " --wait");
  EXPECT_EQ(r.status, 1) << r.err;
  const size_t folderEnd = r.out.find('\n') + 1;
  const fs::path folder = fs::path(r.out.substr(0, folderEnd - 2));
  const std::string jobs = Slurp(folder / "me.jobs");
  EXPECT_NE(jobs.find("// numjobs 1\r\n"), std::string::npos) << jobs;
  EXPECT_NE(jobs.find(ScriptPath((root / "out" / "good.avi").string())), std::string::npos) << jobs;
  const fs::path output = root / "out" / "good.avi";
  EXPECT_EQ(r.out.substr(folderEnd), leftOut + "done\t" + Utf8(output) + "\t" + std::to_string(fs::file_size(output)) +
                                         "\n" + heldLine + textLine);
  std::string err = r.err;
  std::erase(err, '\r');
  EXPECT_NE(err.find("Conversion finished: 1 of 4 files converted.\nFailed:\ngone.avi (source file does not exist)\n"
                     "held.avi (cannot be read)\nnotes.avi (not a video file)\n"),
            std::string::npos)
      << err;

  // Without waiting, the lines follow the batch folder.
  r = Cli("batch " + sources + options + " --no-start");
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(r.out.substr(r.out.find('\n') + 1), leftOut + heldLine + textLine);

  // With none left, nothing is started and the lines say why.
  r = Cli("batch " + Arg(gone) + options);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, leftOut);
  EXPECT_NE(r.err.find("Error: None of the files can be converted:"), std::string::npos) << r.err;
}

}  // namespace
TEST(CliBatch, AFolderBringsInTheVideosOfItsTreeOnceEachInNameOrder) {
  const fs::path root = BinaryDir() / "cli-folder";
  fs::remove_all(root);
  const std::string app = MakeAppFolder("cli-folder/app", true);
  const fs::path named = CopyClip(root / "tree" / "sub" / "a.avi");
  CopyClip(root / "tree" / "10 clip.avi");
  CopyClip(root / "tree" / "2 clip.avi");
  std::ofstream(root / "tree" / "notes.txt") << "not a video";
  fs::create_directories(root / "out");
  CliRun r = Cli("batch " + Arg(named) + " " + Arg(root / "tree") + " --app-dir \"" + app +
                 "\" --vcf xvid.vcf --out " + Arg(root / "out") + " --size 1 --no-start");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string jobs = Slurp(fs::path(r.out.substr(0, r.out.find('\n'))) / "me.jobs");
  std::vector<size_t> places;
  for (const char* output : {"a.avi", "2 clip.avi", "10 clip.avi"}) {
    const std::string save = "VirtualDub.SaveAVI(\"" + ScriptPath((root / "out" / output).string()) + "\");";
    places.push_back(jobs.find(save));
    ASSERT_NE(places.back(), std::string::npos) << save << "\n" << jobs;
    EXPECT_EQ(jobs.find(save, places.back() + 1), std::string::npos) << "twice: " << save;
  }
  EXPECT_TRUE(std::is_sorted(places.begin(), places.end())) << jobs;
  EXPECT_NE(r.err.find(Redirected("已跳过 1 个非视频文件")), std::string::npos) << r.err;
}
