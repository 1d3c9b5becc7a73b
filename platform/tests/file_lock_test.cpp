/*
 * Checks TakeFileLock against rival holders in one process, in eight threads and, on POSIX, in a
 * forked child. Each test keeps its lock file under a scratch folder and judges by the returned
 * lock and, where a take is refused, mostly by the text left in why.
 */
#include "platform/file_lock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "platform/tests/scratch_folder.h"

namespace orvane::platform {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

TEST(FileLock, OneHolderAtATimeAndTheFileGoesWithTheLastOne) {
  testing::ScratchFolder scratch("orvane-lock");
  const fs::path path = scratch.path() / "x.lock";
  std::string why;
  FileLock first = TakeFileLock(path, milliseconds(0), why);
  ASSERT_TRUE(first) << why;
  EXPECT_FALSE(TakeFileLock(path, milliseconds(50), why));
  EXPECT_EQ(why, "held by another program");
  first = {};
  EXPECT_FALSE(fs::exists(path));
  EXPECT_TRUE(TakeFileLock(path, milliseconds(0), why)) << why;
}

TEST(FileLock, HoldersOneAfterAnotherSeeEachOthersWork) {
  // Each holder reads a count and writes it back one higher; no two hold the lock at once.
  testing::ScratchFolder scratch("orvane-lock-many");
  const fs::path path = scratch.path() / "count.lock";
  int count = 0;
  std::atomic<int> holders{0}, overlaps{0}, failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 20; ++i) {
        std::string why;
        FileLock lock = TakeFileLock(path, milliseconds(20000), why);
        if (!lock) {
          ++failures;
          continue;
        }
        if (++holders > 1) ++overlaps;
        const int seen = count;
        // Giving up the processor between the read and the write makes a lost update likely if two
        // holders ever overlap.
        std::this_thread::yield();
        count = seen + 1;
        --holders;
      }
    });
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(overlaps, 0);
  // 8 threads times 20 rounds; a lost update or a failed take would leave the count lower.
  EXPECT_EQ(count, 160);
}

TEST(FileLock, AFolderThatIsNotThereIsAFailureAtOnce) {
  testing::ScratchFolder scratch("orvane-lock-none");
  std::string why;
  const auto start = std::chrono::steady_clock::now();
  // The wait allowed is 20 s and the limit below is 10 s, so waiting out the timeout would fail
  // the test.
  EXPECT_FALSE(TakeFileLock(scratch.path() / "missing" / "x.lock", milliseconds(20000), why));
  EXPECT_FALSE(why.empty());
  EXPECT_NE(why, "held by another program");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

#ifndef _WIN32
TEST(FileLock, AKilledHolderLetsGo) {
  testing::ScratchFolder scratch("orvane-lock-killed");
  const fs::path path = scratch.path() / "x.lock";
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::string why;
    FileLock lock = TakeFileLock(path, milliseconds(0), why);
    const char held = lock ? 'y' : 'n';
    (void)!write(ready[1], &held, 1);
    pause();
    _exit(0);
  }
  char held = 0;
  // The byte comes only after the child has tried for the lock, so the parent cannot get in first;
  // pause then keeps the child holding it.
  ASSERT_EQ(read(ready[0], &held, 1), 1);
  ASSERT_EQ(held, 'y');
  std::string why;
  EXPECT_FALSE(TakeFileLock(path, milliseconds(0), why));
  kill(child, SIGKILL);
  // SIGKILL runs no destructors, so the lock has to go with the process; the retry waits until the
  // child has ended.
  waitpid(child, nullptr, 0);
  EXPECT_TRUE(TakeFileLock(path, milliseconds(0), why)) << why;
  close(ready[0]);
  close(ready[1]);
}
#endif

}  // namespace
}  // namespace orvane::platform
