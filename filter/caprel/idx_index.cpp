#include "filter/caprel/idx_index.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace caprel {

namespace {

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

// "a<sep>b" with an optional '%' after each number.
std::optional<std::pair<int, int>> TakePair(std::string_view s, char sep) {
  auto a = TakeNumber<int>(s);
  TakeChar(s, '%');
  if (!a || !TakeChar(s, sep)) return std::nullopt;
  auto b = TakeNumber<int>(s);
  if (!b) return std::nullopt;
  return std::pair{*a, *b};
}

std::optional<std::uint32_t> TakeColour(std::string_view& s) {
  s = Trim(s);
  if (s.size() < 6) return std::nullopt;
  std::string_view digits = s.substr(0, 6);
  std::uint32_t value = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + 6, value, 16);
  if (ec != std::errc() || end != digits.data() + 6) return std::nullopt;
  s.remove_prefix(6);
  return value;
}

// Up to n colours separated by commas.
bool TakeColours(std::string_view s, std::uint32_t* out, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0 && !TakeChar(s, ',')) return Trim(s).empty();
    auto c = TakeColour(s);
    if (!c) return false;
    out[i] = *c;
  }
  return true;
}

// "OFF, tridx: 0000, colors: 000000, 444444, 888888, cccccc"
bool ParseCustomColours(std::string_view s, VobSubIndex& index) {
  s = Trim(s);
  index.customColors = Lower(s.substr(0, 2)) == "on";
  auto tridx = s.find("tridx:");
  if (tridx != std::string_view::npos) {
    std::string_view bits = Trim(s.substr(tridx + 6));
    for (std::size_t i = 0; i < 4 && i < bits.size(); ++i) index.customTransparent[i] = bits[i] == '1';
  }
  auto colours = s.find("colors:");
  if (colours == std::string_view::npos) return !index.customColors;
  return TakeColours(s.substr(colours + 7), index.customColorValues.data(), 4);
}

// "00:00:01:000, filepos: 000000000"
std::optional<IndexEntry> ParseTimestamp(std::string_view s) {
  std::int64_t parts[4];
  for (int i = 0; i < 4; ++i) {
    if (i > 0 && !TakeChar(s, ':')) return std::nullopt;
    auto p = TakeNumber<std::int64_t>(s);
    if (!p || *p < 0 || *p > 1'000'000) return std::nullopt;
    parts[i] = *p;
  }
  std::int64_t ms = ((parts[0] * 60 + parts[1]) * 60 + parts[2]) * 1000 + parts[3];
  if (ms > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  auto pos = s.find("filepos:");
  if (pos == std::string_view::npos) return std::nullopt;
  s.remove_prefix(pos + 8);
  auto filePos = TakeNumber<std::uint64_t>(s, 16);
  if (!filePos) return std::nullopt;
  return IndexEntry{static_cast<std::int32_t>(ms), *filePos};
}

// "en, index: 0"
std::optional<IndexLanguage> ParseLanguage(std::string_view s) {
  auto comma = s.find(',');
  IndexLanguage language;
  language.id = std::string(Trim(s.substr(0, comma)));
  if (comma == std::string_view::npos) return std::nullopt;
  std::string_view rest = s.substr(comma + 1);
  auto key = rest.find("index:");
  if (key == std::string_view::npos) return std::nullopt;
  rest.remove_prefix(key + 6);
  auto n = TakeNumber<int>(rest);
  if (!n || *n < 0 || *n > 31) return std::nullopt;
  language.index = *n;
  return language;
}

}  // namespace

const IndexLanguage* VobSubIndex::Language(int index) const {
  for (const auto& language : languages) {
    if (language.index == index) return &language;
  }
  return nullptr;
}

std::optional<VobSubIndex> ParseIndex(std::string_view text) {
  VobSubIndex index;
  IndexLanguage* current = nullptr;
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

    if (key == "size") {
      auto wh = TakePair(value, 'x');
      if (!wh) return std::nullopt;
      index.width = wh->first;
      index.height = wh->second;
    } else if (key == "org") {
      auto xy = TakePair(value, ',');
      if (!xy) return std::nullopt;
      index.orgX = xy->first;
      index.orgY = xy->second;
    } else if (key == "scale") {
      auto s = TakePair(value, ',');
      if (!s || s->first <= 0 || s->second <= 0 || s->first > 1000 || s->second > 1000) return std::nullopt;
      index.scaleXPercent = s->first;
      index.scaleYPercent = s->second;
    } else if (key == "alpha") {
      auto a = TakeNumber<int>(value);
      if (!a) return std::nullopt;
      index.alphaPercent = std::clamp(*a, 0, 100);
    } else if (key == "fadein/out") {
      auto f = TakePair(value, ',');
      if (!f) return std::nullopt;
      index.fadeInMs = f->first;
      index.fadeOutMs = f->second;
    } else if (key == "time offset") {
      auto t = TakeNumber<int>(value);
      if (!t) return std::nullopt;
      index.timeOffsetMs = *t;
    } else if (key == "palette") {
      if (!TakeColours(value, index.palette.data(), index.palette.size())) return std::nullopt;
    } else if (key == "custom colors") {
      if (!ParseCustomColours(value, index)) return std::nullopt;
    } else if (key == "langidx") {
      auto n = TakeNumber<int>(value);
      if (!n) return std::nullopt;
      index.langIdx = *n;
    } else if (key == "id") {
      auto language = ParseLanguage(value);
      if (!language) return std::nullopt;
      index.languages.push_back(std::move(*language));
      current = &index.languages.back();
    } else if (key == "timestamp") {
      auto entry = ParseTimestamp(value);
      if (entry && current) current->entries.push_back(*entry);
    }
  }
  if (index.width <= 0 || index.height <= 0 || index.width > kMaxPictureSide || index.height > kMaxPictureSide) {
    return std::nullopt;
  }
  for (auto& language : index.languages) {
    std::stable_sort(language.entries.begin(), language.entries.end(),
                     [](const IndexEntry& a, const IndexEntry& b) { return a.timeMs < b.timeMs; });
  }
  return index;
}

}  // namespace caprel
