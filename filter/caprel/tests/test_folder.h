#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace caprel::fixture {

// A new, empty folder in the temporary folder for the running test, named with the process too, so
// that the tests of two build folders running at once do not share it.
inline std::filesystem::path FreshTestFolder(const std::string& prefix) {
  const auto dir = std::filesystem::temp_directory_path() /
                   (prefix + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                    std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace caprel::fixture
