/*
 * Turns the text of an \".idx\" file into a VobSubIndex. ParseIndex walks the lines, splits each
 * at its first colon and hands the value to a small reader for that key. The Take functions work
 * on the front of a string_view, and those given it by reference also consume what they read.
 * Order matters in the text: an \"id\" line opens the language that later timestamps join, and a
 * \"delay\" line moves only the timestamps after it. Ranges are checked and entries sorted once
 * all lines are read.
 */
#include "filter/caprel/idx_index.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace caprel {

namespace {

// The carriage return goes only at the back, where lines ending in CR LF leave one.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Reads a decimal integer at the front of s (after blanks) and consumes it.
template <typename T>
std::optional<T> TakeNumber(std::string_view& s, int base = 10) {
  s = Trim(s);
  T value{};
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, base);
  // A number too large for T fails just like missing digits. In both cases s loses only its outer
  // blanks.
  if (ec != std::errc() || end == s.data()) return std::nullopt;
  s.remove_prefix(static_cast<std::size_t>(end - s.data()));
  return value;
}

bool TakeChar(std::string_view& s, char c) {
  s = Trim(s);
  if (s.empty() || s.front() != c) return false;
  s.remove_prefix(1);
  return true;
}

// "a<sep>b" with an optional '%' after each number; either may be missing.
std::pair<std::optional<int>, std::optional<int>> TakePair(std::string_view s, char sep) {
  auto at = s.find(sep);
  std::string_view first = s.substr(0, at);
  std::string_view second = at == std::string_view::npos ? std::string_view() : s.substr(at + 1);
  // Reading stops at the first character that is not part of the number, so \"100%, 50%\" gives
  // 100 and 50 without handling the '%'.
  return {TakeNumber<int>(first), TakeNumber<int>(second)};
}

// The leading hex digits of a colour, as ffmpeg reads it ("f0f0zz" is 00f0f0); none without one.
std::optional<std::uint32_t> TakeColour(std::string_view s) {
  // Read in 64 bits so that more than eight digits can still be read; the low 24 bits are kept, so
  // \"ff123456\" gives 123456.
  auto value = TakeNumber<std::uint64_t>(s, 16);
  if (!value) return std::nullopt;
  return static_cast<std::uint32_t>(*value & 0xFFFFFF);
}

// Up to n colours, separated by commas and blanks; an entry that does not read keeps its value.
void TakeColours(std::string_view s, std::uint32_t* out, std::size_t n) {
  constexpr std::string_view kSeparators = ", \t";
  // An unreadable entry still uses up its place: \"zz, ff0000\" leaves out[0] alone and sets
  // out[1]. Separators in a row count as one, so an empty entry takes no place.
  for (std::size_t i = 0; i < n; ++i) {
    auto begin = s.find_first_not_of(kSeparators);
    if (begin == std::string_view::npos) return;
    s.remove_prefix(begin);
    auto end = std::min(s.find_first_of(kSeparators), s.size());
    if (auto c = TakeColour(s.substr(0, end))) out[i] = *c;
    s.remove_prefix(end);
  }
}

// "OFF, tridx: 0000, colors: 000000, 444444, 888888, cccccc"; ON without colours is not read.
void ParseCustomColours(std::string_view s, VobSubIndex& index) {
  s = Trim(s);
  bool on = Lower(s.substr(0, 2)) == "on";
  auto colours = s.find("colors:");
  // Leaving before the first assignment keeps the custom colours of an earlier line whole.
  if (on && colours == std::string_view::npos) return;
  index.customColors = on;
  auto tridx = s.find("tridx:");
  if (tridx != std::string_view::npos) {
    std::string_view bits = Trim(s.substr(tridx + 6));
    // Only '1' means transparent. With fewer than four characters the remaining flags keep their
    // values.
    for (std::size_t i = 0; i < 4 && i < bits.size(); ++i) index.customTransparent[i] = bits[i] == '1';
  }
  if (colours != std::string_view::npos) TakeColours(s.substr(colours + 7), index.customColorValues.data(), 4);
}

// "HH:MM:SS:mmm", each part a number of any width; consumed from s.
std::optional<std::int64_t> TakeClock(std::string_view& s) {
  std::int64_t parts[4];
  for (int i = 0; i < 4; ++i) {
    if (i > 0 && !TakeChar(s, ':')) return std::nullopt;
    auto p = TakeNumber<std::int64_t>(s);
    // The limit keeps the sum below far inside 64 bits. Parts may exceed their usual range:
    // 00:00:90:000 is 90000 ms.
    if (!p || *p < 0 || *p > 1'000'000) return std::nullopt;
    parts[i] = *p;
  }
  return ((parts[0] * 60 + parts[1]) * 60 + parts[2]) * 1000 + parts[3];
}

bool FitsInt32(std::int64_t v) {
  return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
}

// "[+|-]HH:MM:SS:mmm", or with plainMs also "[+|-]milliseconds"; none outside 32 bits.
std::optional<std::int32_t> ParseSignedTime(std::string_view s, bool plainMs) {
  s = Trim(s);
  std::int64_t sign = 1;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    if (s.front() == '-') sign = -1;
    s.remove_prefix(1);
  }
  // The clock is tried on a copy, so that after a failure s still holds the whole text for the
  // plain reading.
  std::string_view rest = s;
  auto ms = TakeClock(rest);
  // Text with a colon is never taken as plain milliseconds, or a broken clock such as \"12:30\"
  // would pass as 12.
  if (!ms && plainMs && s.find(':') == std::string_view::npos) ms = TakeNumber<std::int64_t>(s);
  if (!ms || !FitsInt32(sign * *ms)) return std::nullopt;
  return static_cast<std::int32_t>(sign * *ms);
}

// "00:00:01:000, filepos: 000000000", its time moved by the delay lines before it.
std::optional<IndexEntry> ParseTimestamp(std::string_view s, std::int64_t delayMs) {
  auto clock = TakeClock(s);
  // The moved time is what must fit in 32 bits. It may be negative when the delays are.
  if (!clock || !FitsInt32(*clock + delayMs)) return std::nullopt;
  auto pos = s.find("filepos:");
  if (pos == std::string_view::npos) return std::nullopt;
  s.remove_prefix(pos + 8);
  // The position is hexadecimal: 000000800 is byte 2048. Whether it lies inside the \".sub\" is
  // checked in CCaprelFile::Open.
  auto filePos = TakeNumber<std::uint64_t>(s, 16);
  if (!filePos) return std::nullopt;
  return IndexEntry{static_cast<std::int32_t>(*clock + delayMs), *filePos};
}

// "en, index: 0"; without a readable index the language takes the one after the previous.
std::optional<IndexLanguage> ParseLanguage(std::string_view s, const std::vector<IndexLanguage>& before) {
  auto comma = s.find(',');
  IndexLanguage language;
  language.id = std::string(Trim(s.substr(0, comma)));
  std::optional<int> n;
  auto key = s.find("index:");
  if (comma != std::string_view::npos && key != std::string_view::npos) {
    std::string_view rest = s.substr(key + 6);
    n = TakeNumber<int>(rest);
  }
  // After a language with index 3, one without a readable index gets 4; the first one gets 0.
  language.index = n ? *n : before.empty() ? 0 : before.back().index + 1;
  // CCaprelFile::Impl keeps arrays of 32 slots subscripted by this index, so a larger one must not
  // get through.
  if (language.index < 0 || language.index > 31) return std::nullopt;
  return language;
}

}  // namespace

// When two languages share an index, the first in the file is found.
const IndexLanguage* VobSubIndex::Language(int index) const {
  for (const auto& language : languages) {
    if (language.index == index) return &language;
  }
  return nullptr;
}

std::optional<VobSubIndex> ParseIndex(std::string_view text) {
  VobSubIndex index;
  IndexLanguage* current = nullptr;
  // Not reset at an \"id\" line, so it carries over to the next language. Delays of 300 and then
  // -100 ms move what follows by 200.
  std::int64_t delayMs = 0;  // the sum of the "delay:" lines so far
  while (!text.empty()) {
    auto eol = text.find('\n');
    std::string_view line = text.substr(0, eol);
    text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
    line = Trim(line);
    if (line.empty() || line.front() == '#') continue;
    auto colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    std::string key = Lower(Trim(line.substr(0, colon)));
    std::string_view value = line.substr(colon + 1);

    // A value that does not read leaves its setting as it was.
    if (key == "size") {
      auto [w, h] = TakePair(value, 'x');
      index.width = w.value_or(index.width);
      index.height = h.value_or(index.height);
    } else if (key == "org") {
      auto [x, y] = TakePair(value, ',');
      index.orgX = x.value_or(index.orgX);
      index.orgY = y.value_or(index.orgY);
    } else if (key == "scale") {
      auto [x, y] = TakePair(value, ',');
      index.scaleXPercent = x.value_or(index.scaleXPercent);
      index.scaleYPercent = y.value_or(index.scaleYPercent);
    } else if (key == "alpha") {
      if (auto a = TakeNumber<int>(value)) index.alphaPercent = std::clamp(*a, 0, 100);
    } else if (key == "fadein/out") {
      auto [in, out] = TakePair(value, ',');
      index.fadeInMs = in.value_or(index.fadeInMs);
      index.fadeOutMs = out.value_or(index.fadeOutMs);
    } else if (key == "time offset") {
      if (auto t = ParseSignedTime(value, true)) index.timeOffsetMs = *t;
    } else if (key == "delay") {
      if (auto d = ParseSignedTime(value, false)) delayMs += *d;
    } else if (key == "palette") {
      TakeColours(value, index.palette.data(), index.palette.size());
    } else if (key == "custom colors") {
      ParseCustomColours(value, index);
    } else if (key == "langidx") {
      if (auto n = TakeNumber<int>(value)) index.langIdx = *n;
    } else if (key == "id") {
      auto language = ParseLanguage(value, index.languages);
      // Unlike other unreadable values, a language index out of range rejects the whole file.
      if (!language) return std::nullopt;
      index.languages.push_back(std::move(*language));
      // push_back may move the languages, so the pointer is taken again after each one.
      current = &index.languages.back();
    } else if (key == "timestamp") {
      auto entry = ParseTimestamp(value, delayMs);
      // Timestamps before the first \"id\" line have no language to join and are dropped.
      if (entry && current) current->entries.push_back(*entry);
    }
  }
  // Checked after the loop, so only the last value of a repeated setting counts.
  if (index.scaleXPercent <= 0 || index.scaleYPercent <= 0 || index.scaleXPercent > 1000 ||
      index.scaleYPercent > 1000) {
    return std::nullopt;
  }
  // GetDestrect divides by both sides, so zero must not get through.
  if (index.width <= 0 || index.height <= 0 || index.width > kMaxPictureSide || index.height > kMaxPictureSide) {
    return std::nullopt;
  }
  // A default naming no listed language falls back to the first one, so that lookups by langIdx
  // succeed. With no languages it stays as read.
  if (!index.Language(index.langIdx) && !index.languages.empty()) index.langIdx = index.languages.front().index;
  for (auto& language : index.languages) {
    // Negative delays can put times out of order, and the search by time needs them rising. Being
    // stable, the sort keeps entries of equal time in file order, and GetFrameIdxByTimeStamp,
    // walking backwards, tries the last of them first.
    std::stable_sort(language.entries.begin(), language.entries.end(),
                     [](const IndexEntry& a, const IndexEntry& b) { return a.timeMs < b.timeMs; });
  }
  return index;
}

}  // namespace caprel
