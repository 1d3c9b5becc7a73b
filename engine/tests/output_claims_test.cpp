/*
 * Checks that batches writing to one folder keep off each other's output names through a claims
 * file in that folder. A claim line carries a program's number and start time and the file name,
 * and holds while that program runs. Destroying an OutputClaims lets its claims go unless HandTo
 * has passed them to a VirtualDub, whose end then frees them. The tests read the file's text
 * directly and plan a second batch to see which name it gets.
 */
#include "engine/output_claims.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <thread>

#include "engine/files.h"
#include "engine/paths.h"
#include "engine/text.h"
#include "platform/tests/scratch_folder.h"
#include "testing/stand_in_control.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

class OutputClaimsTest : public ::testing::Test {
 protected:
  // Two sources of the same name in different folders, so both want clip.avi in the one output
  // folder.
  OutputClaimsTest() {
    fs::create_directories(out_);
    for (const char* folder : {"1", "2"}) {
      fs::create_directories(scratch_.path() / folder);
      std::ofstream(scratch_.path() / folder / "clip.mp4") << "x";
    }
  }
  std::string Source(const char* folder) const { return PathToUtf8(scratch_.path() / folder / "clip.mp4"); }
  std::string Out() const { return PathToUtf8(out_); }
  std::string Named(const char* name) const { return AddPathSeparator(Out()) + name; }
  // The OutputClaims here is a temporary: its claim is gone again when this returns, so a call
  // shows which name is free without keeping it.
  std::vector<std::string> Claim(const char* folder) {
    return OutputClaims(Out(), {Source(folder)}, 1, {}, {}).Plan().Paths;
  }
  // A missing file reads as empty text here, so a test that needs the file gone has to check for
  // that separately.
  std::string ClaimsText() const {
    const std::string path = AddPathSeparator(Out()) + kClaimsFile;
    return FileExists(path) ? ReadWholeFile(path) : "";
  }
  testing::ScratchFolder scratch_{"orvane-claims"};
  fs::path out_ = scratch_.path() / "out";
};

TEST_F(OutputClaimsTest, AClaimHoldsWhileItsProgramRunsAndGoesWithTheBatch) {
  {
    OutputClaims first(Out(), {Source("1")}, 1, {}, {});
    EXPECT_EQ(first.Plan().Paths, std::vector<std::string>{Named("clip.avi")});
    const platform::ProgramId me = platform::ThisProgram();
    EXPECT_EQ(ClaimsText(), std::to_string(me.Number) + "," + std::to_string(me.StartTime) + "\tclip.avi\r\n");
    // The first claim is this same program's, and it holds against another batch of it too.
    EXPECT_EQ(Claim("2"), std::vector<std::string>{Named("clip (2).avi")});
  }
  // Not handed to a VirtualDub: let go with the batch, and the file with the last claim.
  EXPECT_EQ(ClaimsText(), "");
  EXPECT_FALSE(fs::exists(out_ / kClaimsFile));
  EXPECT_EQ(Claim("2"), std::vector<std::string>{Named("clip.avi")});
}

TEST_F(OutputClaimsTest, ClaimsOfProgramsThatEndedDoNotHoldAndGo) {
  const platform::ProgramId me = platform::ThisProgram();
  // This program's number with another start: a program that had it before.
  std::ofstream(out_ / kClaimsFile, std::ios::binary)
      << me.Number << "," << me.StartTime + 1 << "\tclip.avi\r\n"
      << "not a claim\r\n";
  OutputClaims claims(Out(), {Source("1")}, 0, {}, {});
  EXPECT_EQ(claims.Plan().Paths, std::vector<std::string>{Named("clip.avi")});
  // Neither old line survives the new claim. With a size of 0 the claim carries the tagged name,
  // while the planned path above has none.
  EXPECT_EQ(ClaimsText(), std::to_string(me.Number) + "," + std::to_string(me.StartTime) + "\t[Q8]clip.avi\r\n");
}

TEST_F(OutputClaimsTest, AClaimHandedToVirtualDubHoldsUntilItEnds) {
  const fs::path exe = orvane::testing::InstallStandInVirtualDub(scratch_.path() / "vd", 1500);
  const platform::Process virtualDub = platform::StartProgram(PathToUtf8(exe), "", platform::ShowMode::Hidden);
  ASSERT_TRUE(virtualDub.Started());
  std::optional<platform::ProgramId> id;
  // The id may not be there right after the start, so this tries up to 100 times, 20 ms apart,
  // about two seconds.
  for (int i = 0; i < 100 && !id; ++i, std::this_thread::sleep_for(std::chrono::milliseconds(20))) id = virtualDub.Id();
  ASSERT_TRUE(id);
  {
    OutputClaims claims(Out(), {Source("1")}, 1, {}, {});
    claims.HandTo(virtualDub);
  }
  EXPECT_EQ(ClaimsText(), std::to_string(id->Number) + "," + std::to_string(id->StartTime) + "\tclip.avi\r\n");
  EXPECT_EQ(Claim("2"), std::vector<std::string>{Named("clip (2).avi")});
  // Has to come before the drop, which leaves the claims of running programs alone.
  virtualDub.Wait();
  DropEndedClaims(Out());
  EXPECT_FALSE(fs::exists(out_ / kClaimsFile));
  EXPECT_EQ(Claim("2"), std::vector<std::string>{Named("clip.avi")});
}

TEST_F(OutputClaimsTest, BatchesPlanningAtOnceTakeNamesOfTheirOwn) {
  // Sized before the threads start, so each fills a slot of its own and nothing moves. The claims
  // live on until the names are compared; one let go early could have its name taken again.
  std::vector<std::unique_ptr<OutputClaims>> claims(12);
  std::vector<std::thread> planners;
  for (size_t i = 0; i < claims.size(); ++i)
    planners.emplace_back([&, i] { claims[i] = std::make_unique<OutputClaims>(Out(), std::vector{Source("1")}, 1,
                                                                              std::vector<std::string>{}, VerifiedOutputs{}); });
  for (std::thread& t : planners) t.join();
  std::set<std::string> names;
  for (const auto& c : claims) names.insert(c->Plan().Paths.at(0));
  EXPECT_EQ(names.size(), claims.size());
  EXPECT_TRUE(names.contains(Named("clip.avi")));
  // Twelve different names with (12) as the highest expected: the numbering goes on from clip.avi.
  EXPECT_TRUE(names.contains(Named("clip (12).avi")));
}

}  // namespace
}  // namespace orvane
