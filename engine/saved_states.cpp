/*
 * Keeps one tab-separated line for each job state, reads the lines back, and makes the
 * fingerprints stored in them. SaveStates merges: it reads the file, drops states whose output has
 * changed, lays the new ones over the rest by source and output, and replaces the file. Line and
 * ReadLine must agree on the order of fields, and their words and numbers stay on disk between
 * runs, so a change to them affects lines already saved.
 */
#include "engine/saved_states.h"

#include <charconv>
#include <cstring>
#include <optional>
#include <type_traits>
#include <map>
#include <utility>

#include "engine/batch_follow.h"
#include "engine/files.h"
#include "engine/paths.h"
#include "engine/record_text.h"
#include "engine/text.h"
#include "platform/errors.h"

namespace orvane {
namespace {

constexpr char kTab = '\t';
constexpr std::string_view kNoFile = "-";

struct StateWord {
  JobState State;
  std::string_view Word;
};
constexpr StateWord kStateWords[] = {
    {JobState::Done, "done"},       {JobState::Incomplete, "incomplete"}, {JobState::Failed, "failed"},
    {JobState::Stopped, "stopped"}, {JobState::NotStarted, "not-started"},
};

template <typename Number>
bool Read(std::string_view text, Number& number) {
  // The whole field must be the number: from_chars stops at the x of "12x", so `end` falls short
  // and the read fails.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

std::string Line(const SavedState& s) {
  const JobReport& r = s.Report;
  std::string_view word = "not-started";  // a job not over when its batch was cut short
  for (const StateWord& w : kStateWords)
    if (w.State == r.State) word = w.Word;
  const OutputExpectation& e = r.Expected;
  std::string line = s.Source + kTab + r.Output + kTab + std::string(word) + kTab + std::to_string(r.Size) + kTab +
                     std::to_string(static_cast<int>(r.Check.Fault)) + "," + std::to_string(r.Check.Frames) + "," +
                     std::to_string(r.Check.Width) + "," + std::to_string(r.Check.Height) + "," +
                     std::to_string(r.ExitCode) + kTab + std::to_string(e.Width) + "," + std::to_string(e.Height) +
                     "," + std::to_string(e.Frames) + "," + std::to_string(e.Tolerance) + kTab;
  line += s.Stamp ? StampText(*s.Stamp) : std::string(kNoFile);
  return line + kTab + s.Scripts + kTab + s.Settings + kTab + (r.Kept ? "kept" : "") + "\r\n";
}

std::optional<SavedState> ReadLine(std::string_view line) {
  const std::vector<std::string_view> f = SplitAt(line, kTab);
  // Nine tabs make ten fields, the last one empty when Kept is false; a line with any other count
  // is refused whole.
  if (f.size() != 10 || f[0].empty() || f[1].empty()) return std::nullopt;
  SavedState s;
  s.Source = f[0];
  JobReport& r = s.Report;
  r.Output = f[1];
  bool known = false;
  for (const StateWord& w : kStateWords)
    if (w.Word == f[2]) r.State = w.State, known = true;
  const std::vector<std::string_view> check = SplitAt(f[4], ','), e = SplitAt(f[5], ',');
  int fault = 0;
  // The fault is read as an int and held to 0 up to NotReached before the cast, so a new
  // OutputFault valued above NotReached needs this bound moved, or its lines are dropped.
  if (!known || !Read(f[3], r.Size) || check.size() != 5 || e.size() != 4 || !Read(check[0], fault) ||
      !Read(check[1], r.Check.Frames) || !Read(check[2], r.Check.Width) || !Read(check[3], r.Check.Height) ||
      !Read(check[4], r.ExitCode) || !Read(e[0], r.Expected.Width) || !Read(e[1], r.Expected.Height) ||
      !Read(e[2], r.Expected.Frames) || !Read(e[3], r.Expected.Tolerance) ||
      fault > static_cast<int>(OutputFault::NotReached) || fault < 0)
    return std::nullopt;
  r.Check.Fault = static_cast<OutputFault>(fault);
  // The "-" leaves Stamp empty, which records that no output was there; a damaged stamp refuses
  // the line rather than pass for that.
  if (f[6] != kNoFile && !(s.Stamp = ReadStampText(f[6]))) return std::nullopt;
  s.Scripts = f[7];
  s.Settings = f[8];
  r.Kept = f[9] == "kept";
  return s;
}

std::pair<std::string, std::string> KeyOf(const SavedState& s) {
  return {PathCompareKey(s.Source), PathCompareKey(s.Report.Output)};
}

}  // namespace

std::string Fingerprint(std::string_view bytes) {
  // FNV-1a, 64 bits.
  std::uint64_t hash = 14695981039346656037ull;
  // The product wraps at 64 bits. Saved lines hold the result, so with another constant the stored
  // fingerprints would stop matching.
  for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  for (int shift = 60; shift >= 0; shift -= 4) text += kHex[(hash >> shift) & 0xF];
  return text;
}

std::string SettingsFingerprint(const ConversionSettings& settings) {
  const ConversionSettings s = ForOutput(settings);
  std::string text;
  auto add = [&text](const auto& value) {
    if constexpr (std::is_convertible_v<decltype(value), std::string_view>) text += value;
    else text += std::to_string(value);
    // The line feed ends each value, so that "1" then "23" cannot give the same text as "12" then
    // "3".
    text += '\n';
  };
  for (const std::string* field : {&s.edtDstDirectory, &s.cbFPS, &s.edtVideoSizeW, &s.edtVideoSizeH, &s.cbVcfFile})
    add(*field);
  for (int field : {s.cbResize, s.cbVideoSize, s.cbAudioQuality, s.speVolume, s.cbChannels, s.speLevels,
                    static_cast<int>(s.cbCustomVideoSize), static_cast<int>(s.cb2pass), static_cast<int>(s.cbLevels),
                    static_cast<int>(s.cbRotate), static_cast<int>(s.cbUseAVISource), static_cast<int>(s.UseLogo),
                    s.TargetWidth, s.TargetHeight})
    add(field);
  // In seconds, so that 1 h 30 min and 90 min both give 5400 and count as the same offset.
  for (const TimeOfDay& t : {s.dtpStartOffset, s.dtpEndOffset}) add(t.Hours * 3600 + t.Minutes * 60 + t.Seconds);
  std::uint64_t aspect = 0;  // its bits: no decimal point of a locale
  std::memcpy(&aspect, &s.TargetAspect, sizeof aspect);
  add(aspect);
  return Fingerprint(text);
}

std::vector<SavedState> ReadSavedStates(const std::string& appDir) {
  const std::string path = appDir + kSavedStatesFile;
  std::vector<SavedState> states;
  if (!FileExists(path)) return states;
  std::string text;
  try {
    text = ReadWholeFile(path);
  } catch (const FileError&) {
    return states;  // the states are a help, not the list: without them every row is converted
  }
  for (std::string_view line : RecordLines(text))
    if (auto s = ReadLine(line)) states.push_back(std::move(*s));
  return states;
}

void SaveStates(const std::string& appDir, const std::vector<SavedState>& states) {
  // Only earlier states are tested against the disk; those passed in replace them untested, and of
  // two with one key the last stays. The map also puts the file in order of key, not of the batch.
  std::map<std::pair<std::string, std::string>, SavedState> kept;
  for (SavedState& s : ReadSavedStates(appDir))
    if (StillHolds(s)) kept[KeyOf(s)] = std::move(s);
  for (const SavedState& s : states) kept[KeyOf(s)] = s;
  std::string text;
  for (const auto& [key, s] : kept) text += Line(s);
  WriteFileReplacing(appDir + kSavedStatesFile, text);
}

// Two empty snapshots compare equal, so a state taken with no output there holds as long as there
// is still none.
bool StillHolds(const SavedState& state) { return SnapshotOf(state.Report.Output) == state.Stamp; }

}  // namespace orvane
