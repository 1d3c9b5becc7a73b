#pragma once
// Unexpected failures travel as exceptions; the window's general error report
// and the CLI show their text. Expected failures are results, not exceptions.
#include <stdexcept>
#include <string>

namespace orvane {

// A text that should hold a number does not (an empty size box, a bad cbFPS).
struct ConversionError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Division by zero and the like in the geometry and frame-count formulas.
struct ArithmeticError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A file or folder that cannot be read, written or created.
struct FileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace orvane
