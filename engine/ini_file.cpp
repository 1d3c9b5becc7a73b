#include "engine/ini_file.h"

#include <charconv>
#include <utility>

#include "platform/errors.h"
#include "engine/files.h"
#include "engine/text.h"
#include "platform/codepage.h"

namespace orvane {
namespace {

constexpr size_t kMaxValueChars = 2047;  // what the profile reader's buffer holds
constexpr std::string_view kUtf16Bom = "\xFF\xFE";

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
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
  // Cut after kMaxValueChars characters, never inside one.
  size_t chars = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    if ((static_cast<unsigned char>(v[i]) & 0xC0) != 0x80 && chars++ == kMaxValueChars) return std::string(v.substr(0, i));
  }
  return std::string(v);
}

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && AsciiLower(a) == AsciiLower(b);
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    if (nl == std::string_view::npos) break;
    text.remove_prefix(nl + 1);
  }
  return lines;
}

std::string DecodeUtf16Le(std::string_view bytes) {
  std::u16string units(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                     static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
  return Utf16ToUtf8(units);
}

std::string EncodeUtf16Le(std::string_view utf8) {
  std::string bytes(kUtf16Bom);
  for (char16_t u : Utf8ToUtf16(utf8)) {
    bytes += static_cast<char>(u & 0xFF);
    bytes += static_cast<char>(u >> 8);
  }
  return bytes;
}

}  // namespace

std::int32_t ParseIniInteger(std::string_view text, std::int32_t defaultValue) {
  int base = 10;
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
    if (text.empty() || ec != std::errc() || ptr != end) return defaultValue;
    return static_cast<std::int32_t>(bits);
  }
  std::int32_t value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
  if (text.empty() || ec != std::errc() || ptr != end) return defaultValue;
  return value;
}

std::string IniSection::ReadString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(AsciiLower(key));
  return it == values_.end() ? std::string(defaultValue) : it->second;
}

std::int32_t IniSection::ReadInteger(std::string_view key, std::int32_t defaultValue) const {
  auto it = values_.find(AsciiLower(key));
  return it == values_.end() ? defaultValue : ParseIniInteger(it->second, defaultValue);
}

IniFile::IniFile(std::string pathUtf8) : path_(std::move(pathUtf8)) {
  if (!FileExists(path_)) return;
  try {
    std::string bytes = ReadWholeFile(path_);
    if (bytes.starts_with(kUtf16Bom)) {
      utf16_ = true;
      lines_ = SplitLines(DecodeUtf16Le(std::string_view(bytes).substr(kUtf16Bom.size())));
    } else {
      lines_ = SplitLines(platform::AnsiToUtf8(bytes));
    }
  } catch (const FileError&) {
    unreadable_ = true;
  } catch (const ConversionError&) {
    unreadable_ = true;
  }
  if (unreadable_) lines_.clear();
  Index();
}

void IniFile::Index() {
  sections_.clear();
  for (size_t i = 0; i < lines_.size(); ++i) {
    ParsedLine p = Parse(lines_[i]);
    if (p.kind != ParsedLine::Header) continue;
    if (!sections_.empty()) sections_.back().end = i;
    sections_.push_back({AsciiLower(p.name), i, lines_.size()});
  }
}

const IniFile::Section* IniFile::FindSection(std::string_view section) const {
  const std::string lower = AsciiLower(Trim(section));
  for (const Section& s : sections_)
    if (s.name == lower) return &s;
  return nullptr;
}

size_t IniFile::FindKey(const Section& section, std::string_view key) const {
  key = Trim(key);
  for (size_t i = section.header + 1; i < section.end; ++i) {
    ParsedLine p = Parse(lines_[i]);
    if (p.kind == ParsedLine::Key && SameName(p.name, key)) return i;
  }
  return std::string::npos;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const {
  const Section* s = FindSection(section);
  size_t line = s ? FindKey(*s, key) : std::string::npos;
  if (line == std::string::npos) return std::string(defaultValue);
  return CleanValue(Parse(lines_[line]).value);
}

std::int32_t IniFile::ReadInteger(std::string_view section, std::string_view key, std::int32_t defaultValue) const {
  const Section* s = FindSection(section);
  size_t line = s ? FindKey(*s, key) : std::string::npos;
  if (line == std::string::npos) return defaultValue;
  return ParseIniInteger(CleanValue(Parse(lines_[line]).value), defaultValue);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const {
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

IniSection IniFile::ReadSection(std::string_view section) const {
  IniSection result;
  if (const Section* s = FindSection(section)) {
    for (size_t i = s->header + 1; i < s->end; ++i) {
      ParsedLine p = Parse(lines_[i]);
      if (p.kind == ParsedLine::Key) result.values_.emplace(AsciiLower(p.name), CleanValue(p.value));
    }
  }
  return result;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  if (unreadable_) throw FileError("Cannot write file: " + path_ + " (it could not be read)");
  std::vector<std::string> lines = lines_;
  std::string entry = std::string(key) + "=" + std::string(value);
  if (const Section* s = FindSection(section)) {
    size_t line = FindKey(*s, key);
    if (line != std::string::npos) {
      // The key keeps the spelling the file gives it.
      lines[line] = std::string(Parse(lines_[line]).name) + "=" + std::string(value);
    } else {
      // After the section's last non-blank line, so blank lines before the next section stay there.
      size_t at = s->end;
      while (at > s->header + 1 && Trim(lines[at - 1]).empty()) --at;
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), entry);
    }
  } else {
    std::string header = "[";
    header += section;
    header += "]";
    lines.push_back(std::move(header));
    lines.push_back(entry);
  }

  if (!utf16_ && !platform::IsAnsiRepresentable(std::string(section) + entry))
    throw FileError("Cannot write file: " + path_ + " (\"" + entry + "\" has no form in code page " +
                    std::to_string(platform::AnsiCodePage()) + ")");

  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  WriteFileReplacing(path_, utf16_ ? EncodeUtf16Le(text) : platform::Utf8ToAnsi(text));
  lines_ = std::move(lines);
  Index();
}

}  // namespace orvane
