#pragma once
// What each job of the last batches came to, kept beside the saved list (not in the jobs folder,
// which the window empties when it closes): a restart shows the states again as long as each
// output is still the file they were taken on, and a later batch can leave out what is done.
#include <string>
#include <string_view>
#include <vector>

#include "engine/job_states.h"
#include "engine/settings.h"

namespace orvane {

// In the application folder, beside Config.ini.
inline constexpr const char* kSavedStatesFile = "Batch.states";

struct SavedState {
  std::string Source;
  JobReport Report;    // its Output, State, Size, Check, Expected and ExitCode
  FileSnapshot Stamp;  // the output when the state was taken; none: no file there
  std::string Scripts;   // Fingerprint of the job's scripts
  std::string Settings;  // SettingsFingerprint of the batch's settings
};

// A short text that changes with the bytes (not a protection against forgery: a mark of sameness).
std::string Fingerprint(std::string_view bytes);
// Of the settings the outputs depend on (ForOutput).
std::string SettingsFingerprint(const ConversionSettings& settings);

// The states kept; none when there is no file or it cannot be read (a line that does not read is passed over).
std::vector<SavedState> ReadSavedStates(const std::string& appDir);
// Keeps these states, each in place of an earlier one of the same source and output; an earlier
// one whose output is no longer the file it was taken on goes. FileError when it cannot be written.
void SaveStates(const std::string& appDir, const std::vector<SavedState>& states);
// Whether the output is still the file the state was taken on.
bool StillHolds(const SavedState& state);

}  // namespace orvane
