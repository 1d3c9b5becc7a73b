#pragma once
// A Windows profile (INI) file of our own: "[Section]" lines and "key=value" lines, section and key
// names matched without regard to (ASCII) case. Read once when opened; every write replaces the file
// on disk at once and safely. On disk the text is in the ANSI code page, unless the file begins with
// a UTF-8 or a UTF-16 (either byte order) byte-order mark: then it is read, and written back, in
// that form. As with the
// Windows profile functions, reading never fails as a whole: each line is decoded by itself, and a
// byte that does not decode becomes a replacement character in its own line only.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/text_form.h"

namespace orvane {

// Integer as the profile reader takes it: decimal, or hexadecimal after "0x" or "$";
// anything else gives the default.
std::int32_t ParseIniInteger(std::string_view text, std::int32_t defaultValue);

// The values of one section, for readers that look up many keys (language files).
class IniSection {
 public:
  std::string ReadString(std::string_view key, std::string_view defaultValue) const;
  std::int32_t ReadInteger(std::string_view key, std::int32_t defaultValue) const;

 private:
  friend class IniFile;
  std::unordered_map<std::string, std::string> values_;  // by lower-case key, first occurrence
};

class IniFile {
 public:
  // A missing file reads as empty. A file that exists but cannot be read also reads as empty, and
  // then refuses writes, so that its contents are never replaced by what little we know.
  explicit IniFile(std::string pathUtf8);

  // The value without surrounding blanks and one pair of enclosing quotes, at most 2047 characters.
  std::string ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const;
  std::int32_t ReadInteger(std::string_view section, std::string_view key, std::int32_t defaultValue) const;
  bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;
  IniSection ReadSection(std::string_view section) const;

  // "key=value"; a new key goes to the end of its section, a new section to the end of the file.
  // Every other line keeps its bytes. In the ANSI code page a character without a form there is
  // written as "?", as the Windows profile functions write it. FileError naming the file when it
  // cannot be written; the file and this object then stay as they were.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);

 private:
  struct Line {
    std::string text;  // UTF-8, without line end
    std::string raw;   // the bytes in the file's encoding, without line end
  };
  struct Section {
    std::string name;    // lower case
    size_t header;       // line of "[...]"
    size_t end;          // one past its last line
  };
  void Index();
  const Section* FindSection(std::string_view section) const;
  // Line of the key in the section, or npos.
  size_t FindKey(const Section& section, std::string_view key) const;

  std::string path_;
  TextForm form_ = TextForm::Unmarked;  // unmarked: the ANSI code page
  bool unreadable_ = false;
  std::vector<Line> lines_;
  std::vector<Section> sections_;  // in file order
};

}  // namespace orvane
