/*
 * Keeps an INI file in memory as a list of lines, each both as decoded text and as its original
 * bytes. Lookups parse the decoded text anew each time, helped by an index that holds only where
 * sections begin and end. A write changes a copy of the lines, saves the original bytes of the
 * untouched ones together with the new line, and takes the copy over once the file is on disk. The
 * index stores line numbers, so it is rebuilt after each change to the list.
 */
#include "engine/ini_file.h"

#include <charconv>
#include <utility>

#include "platform/errors.h"
#include "engine/files.h"
#include "engine/text.h"
#include "engine/text_form.h"
#include "engine/texts.h"
#include "platform/codepage.h"

namespace orvane {
namespace {

constexpr size_t kMaxValueChars = 2047;  // what the profile reader's buffer holds

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// What one line holds: a section header, a key with its raw value, or neither.
struct ParsedLine {
  enum Kind { Other, Header, Key } kind = Other;
  std::string_view name;   // section or key, trimmed
  std::string_view value;  // raw text after "="
};

// The returned views point into the line, so its string must outlive them. A header without "]"
// takes the rest of the line as its name. A leading ";" has no special meaning: ";a=b" is a key
// named ";a".
ParsedLine Parse(std::string_view line) {
  std::string_view s = Trim(line);
  if (!s.empty() && s.front() == '[') {
    s.remove_prefix(1);
    return {ParsedLine::Header, Trim(s.substr(0, s.find(']'))), {}};
  }
  size_t eq = s.find('=');
  if (eq == std::string_view::npos) return {};
  return {ParsedLine::Key, Trim(s.substr(0, eq)), s.substr(eq + 1)};
}

std::string CleanValue(std::string_view raw) {
  std::string_view v = Trim(raw);
  // Needs two characters, so a lone quote stays. Blanks inside the quotes survive, because
  // trimming comes first.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
  // Cut after kMaxValueChars characters, never inside one.
  size_t chars = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted. The test is true
    // at the first byte of character 2048, so the cut falls just before it.
    if ((static_cast<unsigned char>(v[i]) & 0xC0) != 0x80 && chars++ == kMaxValueChars) return std::string(v.substr(0, i));
  }
  return std::string(v);
}

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && AsciiLower(a) == AsciiLower(b);
}

std::string Decode(std::string_view raw, TextForm form) {
  switch (form) {
    case TextForm::Utf8: return ValidUtf8(raw);
    case TextForm::Utf16Le:
    case TextForm::Utf16Be: return FromUtf16Line(raw, form, true);
    case TextForm::Unmarked: break;
  }
  return platform::AnsiToUtf8Replacing(raw);
}

std::string Encode(std::string_view text, TextForm form) {
  switch (form) {
    case TextForm::Utf8: return std::string(text);
    case TextForm::Utf16Le:
    case TextForm::Utf16Be: return ToUtf16Line(text, form);
    case TextForm::Unmarked: break;
  }
  return platform::Utf8ToAnsiReplacing(text);
}

}  // namespace

std::int32_t ParseIniInteger(std::string_view text, std::int32_t defaultValue) {
  int base = 10;
  // A bare "0x" is too short for this branch and is read as decimal, where the leftover "x" leads
  // to the default.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2), base = 16;
  } else if (!text.empty() && text[0] == '$') {
    text.remove_prefix(1), base = 16;
  }
  const char* end = text.data() + text.size();
  if (base == 16) {
    // Eight hex digits fill all 32 bits: "$FFFFFFFF" is -1.
    std::uint32_t bits = 0;
    auto [ptr, ec] = std::from_chars(text.data(), end, bits, 16);
    // The whole text must be used up: "12 " or "12px" gives the default, as does a number too
    // large for 32 bits or a "$" with nothing after it.
    if (text.empty() || ec != std::errc() || ptr != end) return defaultValue;
    return static_cast<std::int32_t>(bits);
  }
  std::int32_t value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
  if (text.empty() || ec != std::errc() || ptr != end) return defaultValue;
  return value;
}

std::string IniSection::ReadString(std::string_view key, std::string_view defaultValue) const {
  // The key is not trimmed here, unlike in IniFile::ReadString, so a caller must pass it without
  // surrounding blanks.
  auto it = values_.find(AsciiLower(key));
  return it == values_.end() ? std::string(defaultValue) : it->second;
}

std::int32_t IniSection::ReadInteger(std::string_view key, std::int32_t defaultValue) const {
  auto it = values_.find(AsciiLower(key));
  return it == values_.end() ? defaultValue : ParseIniInteger(it->second, defaultValue);
}

IniFile::IniFile(std::string pathUtf8) : path_(std::move(pathUtf8)) {
  if (!FileExists(path_)) return;
  std::string bytes;
  try {
    bytes = ReadWholeFile(path_);
  } catch (const FileError&) {
    // Remembered so that WriteString refuses; lines_ is empty here, and saving it would wipe out
    // the file's contents.
    unreadable_ = true;
    return;
  }
  form_ = FormByMark(bytes);
  for (std::string& raw : SplitLines(bytes, form_)) {
    std::string text = Decode(raw, form_);
    lines_.push_back({std::move(text), std::move(raw)});
  }
  Index();
}

void IniFile::Index() {
  sections_.clear();
  for (size_t i = 0; i < lines_.size(); ++i) {
    ParsedLine p = Parse(lines_[i].text);
    if (p.kind != ParsedLine::Header) continue;
    if (!sections_.empty()) sections_.back().end = i;
    sections_.push_back({AsciiLower(p.name), i, lines_.size()});
  }
}

// The first section of a name wins; a later one with the same name is not searched. The pointer
// goes into sections_ and is valid only until the next Index().
const IniFile::Section* IniFile::FindSection(std::string_view section) const {
  const std::string lower = AsciiLower(Trim(section));
  for (const Section& s : sections_)
    if (s.name == lower) return &s;
  return nullptr;
}

size_t IniFile::FindKey(const Section& section, std::string_view key) const {
  key = Trim(key);
  for (size_t i = section.header + 1; i < section.end; ++i) {
    ParsedLine p = Parse(lines_[i].text);
    if (p.kind == ParsedLine::Key && SameName(p.name, key)) return i;
  }
  return std::string::npos;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const {
  const Section* s = FindSection(section);
  size_t line = s ? FindKey(*s, key) : std::string::npos;
  if (line == std::string::npos) return std::string(defaultValue);
  return CleanValue(Parse(lines_[line].text).value);
}

std::int32_t IniFile::ReadInteger(std::string_view section, std::string_view key, std::int32_t defaultValue) const {
  const Section* s = FindSection(section);
  size_t line = s ? FindKey(*s, key) : std::string::npos;
  if (line == std::string::npos) return defaultValue;
  return ParseIniInteger(CleanValue(Parse(lines_[line].text).value), defaultValue);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const {
  // Only integers count: "true" or "yes" gives the default, and any number except 0 is true.
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

IniSection IniFile::ReadSection(std::string_view section) const {
  IniSection result;
  if (const Section* s = FindSection(section)) {
    for (size_t i = s->header + 1; i < s->end; ++i) {
      ParsedLine p = Parse(lines_[i].text);
      // emplace leaves an existing entry alone, so the first of several equal keys wins, as it
      // does in FindKey.
      if (p.kind == ParsedLine::Key) result.values_.emplace(AsciiLower(p.name), CleanValue(p.value));
    }
  }
  return result;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  if (unreadable_) throw FileError(Text(TextId::CannotWrite, {path_ + " (it could not be read)"}));
  auto line = [this](std::string text) {
    std::string raw = Encode(text, form_);
    return Line{std::move(text), std::move(raw)};
  };
  // Work goes on in a copy, so that a failed write leaves lines_ and the index matching the file.
  std::vector<Line> lines = lines_;
  const std::string entry = std::string(key) + "=" + std::string(value);
  if (const Section* s = FindSection(section)) {
    size_t at = FindKey(*s, key);
    if (at != std::string::npos) {
      // The key keeps the spelling the file gives it.
      lines[at] = line(std::string(Parse(lines_[at].text).name) + "=" + std::string(value));
    } else {
      // After the section's last non-blank line, so blank lines before the next section stay there.
      at = s->end;
      while (at > s->header + 1 && Trim(lines[at - 1].text).empty()) --at;
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), line(entry));
    }
  } else {
    lines.push_back(line("[" + std::string(section) + "]"));
    lines.push_back(line(entry));
  }

  std::string bytes(ByteOrderMark(form_));
  for (const Line& l : lines) bytes.append(l.raw).append(LineEnd(form_));
  WriteFileReplacing(path_, bytes);
  // Reached only when the file was replaced, since WriteFileReplacing throws otherwise. The
  // section pointer s is stale once Index() has run.
  lines_ = std::move(lines);
  Index();
}

}  // namespace orvane
