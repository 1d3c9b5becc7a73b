#pragma once
// Names the ANSI code page can hold for files whose own names it cannot (Korean, symbols, emoji,
// Simplified characters on a Traditional system), so that an AviSynth script, an ANSI file, opens
// them: the file's short form where its volume keeps one, else a hard link to it in a folder of the
// batch's own, which goes with that folder.
#include <stdexcept>
#include <string>

namespace orvane {

// A file the AviSynth script cannot name: neither a short form nor a link is to be had.
class NoAnsiName : public std::runtime_error {
 public:
  explicit NoAnsiName(const std::string& pathUtf8);
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

class AnsiNames {
 public:
  // `linkFolder` ends in a path separator and has an ANSI name; empty: short forms only.
  explicit AnsiNames(std::string linkFolder = {});

  // The path itself when the code page holds it (or it names no file), else its short form, else a
  // new hard link in the link folder ("link" + a number + the file's extension). NoAnsiName when
  // there is none of them.
  std::string For(const std::string& pathUtf8);

 private:
  std::string linkFolder_;
  int links_ = 0;
};

}  // namespace orvane
