#pragma once
// Sets an environment variable for one scope (the temporary folder's, in tests that move it).
#include <cstdlib>
#include <optional>
#include <string>

namespace orvane::testing {

class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    Set(value);
  }
  ~ScopedEnvironment() { Set(old_.value_or("")); }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  void Set(const std::string& value) {
#ifdef _WIN32
    _putenv_s(name_, value.c_str());
#else
    if (value.empty()) unsetenv(name_); else setenv(name_, value.c_str(), 1);
#endif
  }
  const char* name_;
  std::optional<std::string> old_;
};

// The variable the system's temporary folder is taken from.
#ifdef _WIN32
inline constexpr const char* kTempVariable = "TMP";
#else
inline constexpr const char* kTempVariable = "TMPDIR";
#endif

}  // namespace orvane::testing
