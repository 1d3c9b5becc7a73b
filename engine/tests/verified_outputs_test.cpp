/*
 * Checks the record of finished outputs against real files: each test writes files into a
 * temporary folder, records their stamps, then reads the record back and asks whether a file still
 * matches. The stamps come from the file system, so a test makes its case by really appending,
 * renaming or removing.
 */
#include "engine/verified_outputs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "engine/files.h"
#include "engine/paths.h"
#include "engine/tests/io_temp_folder.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

class VerifiedOutputsRecord : public ::testing::Test {
 protected:
  // The record's file name is appended to this directly, so it must end in a separator.
  std::string App() const { return AddPathSeparator(folder_.path().string()); }
  // A file with these bytes and the record of it as it is now.
  VerifiedOutput Output(const std::string& name, const std::string& bytes = "avi") const {
    const std::string path = folder_.Write(name, bytes);
    return {path, *platform::StampOf(PathFromUtf8(path))};
  }
  bool Unchanged(const VerifiedOutputs& record, const std::string& path) const {
    const auto now = platform::StampOf(PathFromUtf8(path));
    // False also for a file that cannot be stamped, not only for one that differs from its record.
    return now && record.Unchanged(path, *now);
  }
  io_test::TempFolder folder_;
};

TEST_F(VerifiedOutputsRecord, AnOutputIsOursWhileItIsUnchangedUnderItsOwnName) {
  const VerifiedOutput a = Output("a.avi"), b = Output("b.avi"), c = Output("c.avi");
  RecordVerifiedOutputs(App(), {a, b, c});
  // Renamed after it was recorded: the same bytes under a name the record does not hold.
  const std::string renamed = folder_ / "renamed.avi";
  fs::rename(PathFromUtf8(c.Path), PathFromUtf8(renamed));
  // The temporary stream closes at the end of this statement, so the file has grown from 3 to 7
  // bytes before it is stamped again.
  std::ofstream(PathFromUtf8(b.Path), std::ios::app) << "more";  // written again by someone else
  const std::string user = Output("user.avi").Path;               // never ours

  const VerifiedOutputs record = VerifiedOutputs::Read(App());
  EXPECT_TRUE(Unchanged(record, a.Path));
  // Names compared as Windows compares them.
  EXPECT_TRUE(record.Unchanged(PathToUtf8(PathFromUtf8(a.Path).parent_path() / "A.AVI"), a.Stamp));
  EXPECT_FALSE(Unchanged(record, b.Path));
  EXPECT_FALSE(Unchanged(record, renamed));
  EXPECT_FALSE(Unchanged(record, user));
}

TEST_F(VerifiedOutputsRecord, ARecordKeepsOnlyWhatIsStillUnchanged) {
  const VerifiedOutput a = Output("a.avi"), b = Output("b.avi");
  RecordVerifiedOutputs(App(), {a, b});
  fs::remove(PathFromUtf8(a.Path));
  // Same path with other bytes, so the first line for b.avi is stale by now and a.avi is gone; the
  // second call must drop both and leave one line.
  const VerifiedOutput again = Output("b.avi", "written again, verified again");
  RecordVerifiedOutputs(App(), {again});
  EXPECT_EQ(ReadWholeFile(App() + kVerifiedOutputsFile),
            std::to_string(again.Stamp.Identity.Volume) + "," + std::to_string(again.Stamp.Identity.Index) + "," +
                std::to_string(again.Stamp.Size) + "," + std::to_string(again.Stamp.WriteTime) + "\t" + again.Path +
                "\r\n");
  EXPECT_TRUE(Unchanged(VerifiedOutputs::Read(App()), again.Path));
}

TEST_F(VerifiedOutputsRecord, LinesThatCannotBeReadArePassedOver) {
  const VerifiedOutput a = Output("a.avi");
  RecordVerifiedOutputs(App(), {a});
  // Three damaged lines after the good one: no fields, three numbers where a stamp has four, and
  // an empty path.
  std::ofstream(PathFromUtf8(App() + kVerifiedOutputsFile), std::ios::app | std::ios::binary)
      << "garbage\r\n1,2,3\tx.avi\r\n1,2,3,4\t\r\n";
  EXPECT_TRUE(Unchanged(VerifiedOutputs::Read(App()), a.Path));
  EXPECT_FALSE(Unchanged(VerifiedOutputs::Read(folder_ / "elsewhere/"), a.Path));  // no record at all
}

TEST_F(VerifiedOutputsRecord, WritersAtOnceLoseNothing) {
  std::vector<VerifiedOutput> outputs;
  for (int i = 0; i < 16; ++i) outputs.push_back(Output("out" + std::to_string(i) + ".avi"));
  std::vector<std::thread> writers;
  for (const VerifiedOutput& output : outputs) writers.emplace_back([&, output] { RecordVerifiedOutputs(App(), {output}); });
  // All 16 must be through before the record is read, or a missing line would prove nothing.
  for (std::thread& t : writers) t.join();
  const VerifiedOutputs record = VerifiedOutputs::Read(App());
  for (const VerifiedOutput& output : outputs) EXPECT_TRUE(Unchanged(record, output.Path)) << output.Path;
  EXPECT_FALSE(fs::exists(PathFromUtf8(App() + kVerifiedOutputsFile + ".lock")));
}

}  // namespace
}  // namespace orvane
