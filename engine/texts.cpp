/*
 * Holds the program's messages and labels and hands them out by id. A constant table gives each id
 * a key and a built-in text; beside it stands an array of the texts in effect, which starts as the
 * built-in ones. UseTexts replaces that whole array with the texts of a language file, filling
 * gaps from the table, and UseBuiltInTexts puts the table's own back. Text copies an entry out of
 * the array, and its second form also fills in placeholders. One mutex guards the array; the table
 * never changes and is read without it.
 */
#include "engine/texts.h"

#include <array>
#include <mutex>

namespace orvane {
namespace {

// One row of the table. The views point at string literals, so they stay valid for the whole run.
// A new text takes an id before Count and a row at the same position in the table.
struct TextEntry {
  // Repeats the row's position. Lookups go by position alone; this field lets the compiler check
  // that the two agree.
  TextId Id;
  // The name looked up in a language file's Texts section. If it is renamed, files that still use
  // the old name fall back to the built-in text.
  std::string_view Key;
  // Where the text is used with arguments, %d and %s mark their places and %% stands for one
  // percent sign. Without arguments the text goes out as written.
  std::string_view BuiltIn;
};

// Keys are the ids' names. A text that ends in a blank keeps it only between quotes in a file.
constexpr TextEntry kTexts[] = {
    {TextId::VirtualDubMissing, "VirtualDubMissing", "Error: VirtualDub not found. Please put VirtualDub there: %s"},
    {TextId::AddFilesFirst, "AddFilesFirst", "Please add video files first!"},
    {TextId::TempFolderInvalid, "TempFolderInvalid", "Error: Temporary directory is invalid: %s"},
    {TextId::OutputFolderInvalid, "OutputFolderInvalid", "Error: Target directory is invalid: %s"},
    {TextId::NoCodecLines, "NoCodecLines",
     "Error: Cannot detect the VirtualDub configuration file (*.VCF), try another one! "},
    {TextId::NoCodecFile, "NoCodecFile",
     "A codec settings file (*.vcf) is needed, and there is none yet. Make one in VirtualDub: choose the video "
     "codec and its settings (Video > Compression), then File > Save processing settings. Put the file into %s, "
     "or bring it in with Import; it is then chosen in the codec list."},
    {TextId::SourceInvalid, "SourceInvalid", "Error: Source file is invalid."},
    {TextId::SourceNotVideo, "SourceNotVideo", "Error: Source file is not valid video file."},
    {TextId::SourceMissing, "SourceMissing", "Error: Source file does not exist."},
    {TextId::NothingToConvert, "NothingToConvert", "Error: None of the files can be converted:"},
    {TextId::NotInScript, "NotInScript",
     "Error: %s cannot be written in a script: it holds a double quote or a control character."},
    {TextId::NotInCodePage, "NotInCodePage", "Error: %s cannot be written in the system code page."},
    {TextId::AppFolderName, "AppFolderName", "Application folder name"},
    {TextId::SourceFileName, "SourceFileName", "Source file name"},
    {TextId::OutputFolderName, "OutputFolderName", "Output folder name"},
    {TextId::NoPlayer, "NoPlayer", "Error: No media player for the preview. Please put tamview.exe into %s"},
    {TextId::AdvancedOnly, "AdvancedOnly", "Attention: This function is only for advanced user.  "},
    {TextId::HelpMissing, "HelpMissing", "Error: Help file was not found."},
    {TextId::VcfImported, "VcfImported", "Load VirtualDub configuration file successfully!"},
    {TextId::VcfImportFailed, "VcfImportFailed", "Load VirtualDub configuration file failed!"},
    {TextId::SizeOdd, "SizeOdd", "Error: Video width and height must be even numbers."},
    {TextId::SizeZero, "SizeZero", "Error: Video width and height cannot be 0."},
    {TextId::SizeEmpty, "SizeEmpty", "Error: Please type the video width and height."},
    {TextId::FpsRefused, "FpsRefused",
     "Error: \"%s\" is not a valid frame rate. Please type a number from %d to %d, such as 25.000."},
    {TextId::ExitQuestion, "ExitQuestion", "Exit %s, Are you sure ?"},
    {TextId::CloseWhileConverting, "CloseWhileConverting",
     "VirtualDub is converting. Stop the batch and close %s? Yes: VirtualDub is stopped now. No: VirtualDub goes on "
     "converting; the files will be found in the output folder, and when %s starts while VirtualDub still converts, it "
     "follows the batch again. Cancel: %s stays open."},
    {TextId::CannotCreate, "CannotCreate", "Cannot create %s"},
    {TextId::CannotRead, "CannotRead", "Cannot read file: %s"},
    {TextId::CannotWrite, "CannotWrite", "Cannot write file: %s"},
    {TextId::MediaInfoMissing, "MediaInfoMissing", "Cannot load the MediaInfo library: %s"},
    {TextId::MediaInfoUnusable, "MediaInfoUnusable", "Not a usable MediaInfo library: %s"},
    {TextId::ProbeWorkerLost, "ProbeWorkerLost", "The probe of %s ended unexpectedly: its worker process stopped."},
    {TextId::ProbeTimedOut, "ProbeTimedOut", "Reading timed out: %s gave no answer within %d seconds."},
    {TextId::PrefsNotBinary, "PrefsNotBinary", "Invalid data type for 'Main prefs'"},
    {TextId::PrefsUnreadable, "PrefsUnreadable", "Failed to get data for 'Main prefs'"},
    {TextId::PrefsUnwritable, "PrefsUnwritable", "Failed to set data for 'Main prefs'"},
    {TextId::SavedFilesGone, "SavedFilesGone", "These files of the last batch list are gone:"},
    {TextId::SavedListKeep, "SavedListKeep", "Keep them in the list for a later start? (No forgets them.)"},
    {TextId::SavedListUnreadable, "SavedListUnreadable", "These lines of the saved batch list cannot be read: %s"},
    {TextId::SavedListSetAside, "SavedListSetAside", "They were set aside in %s"},
    {TextId::SavedListNotSetAside, "SavedListNotSetAside",
     "They could not be set aside, so the saved list is left as it is: %s"},
    {TextId::SourceUnreadable, "SourceUnreadable", "Error: Source file cannot be read."},
    {TextId::CutCharacters, "CutCharacters", "… (%d more characters)"},
    {TextId::CutLines, "CutLines", "… (%d more lines)"},
    {TextId::OutputsRenamed, "OutputsRenamed",
     "These outputs were renamed, so that none is written over another output or a source:"},
    {TextId::FinishedOne, "FinishedOne", "Conversion finished: 1 file converted."},
    {TextId::FinishedAll, "FinishedAll", "Conversion finished: all %d files converted."},
    {TextId::FinishedSome, "FinishedSome", "Conversion finished: %d of %d files converted."},
    {TextId::IncompleteHeading, "IncompleteHeading", "Incomplete:"},
    {TextId::FailedHeading, "FailedHeading", "Failed:"},
    {TextId::StoppedHeading, "StoppedHeading", "Not converted (stopped):"},
    {TextId::IncompleteLine, "IncompleteLine", "%s (%s)"},
    {TextId::SecondBatch, "SecondBatch",
     "VirtualDub is still converting the last batch. Start this one as well? Both are followed, and this "
     "one writes no file of the other."},
    {TextId::AboutCredits1, "AboutCredits1", "Batch video converter for portable media players"},
    {TextId::AboutCredits2, "AboutCredits2", "Thanks to the authors of VirtualDub, AviSynth and MediaInfo"},
    {TextId::Welcome, "Welcome", "欢迎使用 %s"},
    {TextId::DubInProgress, "DubInProgress", "(dub in progress)"},
    {TextId::ReadingFile, "ReadingFile", "正在读取文件: %d / %d ... "},
    {TextId::SkippedNonVideos, "SkippedNonVideos", "已跳过 %d 个非视频文件"},
    {TextId::ProcessingFile, "ProcessingFile", "processing file: %d / %d ... "},
    {TextId::FollowProgress, "FollowProgress", "VirtualDub: %d / %d ..."},
    {TextId::FollowPercent, "FollowPercent", "VirtualDub: %d / %d ... %d%%"},
    {TextId::FollowTimeLeft, "FollowTimeLeft", "VirtualDub: %d / %d ... %d%%, %s left"},
    {TextId::TitlePercent, "TitlePercent", "%d%% - %s"},
    {TextId::VcfReadOk, "VcfReadOk", "Vcf设置读取成功！"},
    {TextId::VcfReadFailed, "VcfReadFailed", "Vcf设置读取失败！"},
    {TextId::StateWaiting, "StateWaiting", "等待"},
    {TextId::StateConverting, "StateConverting", "转换中"},
    {TextId::StateDone, "StateDone", "完成（%s）"},
    {TextId::StateDoneKept, "StateDoneKept", "完成（已有）"},
    {TextId::StateIncomplete, "StateIncomplete", "不完整（%s）"},
    {TextId::StateFailed, "StateFailed", "失败"},
    {TextId::StateFailedWhy, "StateFailedWhy", "失败（%s）"},
    {TextId::StateConvertingPercent, "StateConvertingPercent", "转换中 %d%%"},
    {TextId::StateConvertingTimeLeft, "StateConvertingTimeLeft", "转换中 %d%%（剩余 %s）"},
    {TextId::StateFirstPass, "StateFirstPass", "第一遍（%s）"},
    {TextId::StatePaused, "StatePaused", "已暂停"},
    {TextId::StateStopped, "StateStopped", "已停止"},
    {TextId::StateNotStarted, "StateNotStarted", "未转换"},
    {TextId::ResumeCommand, "ResumeCommand", "继续(&U)"},
    {TextId::ReasonCutOff, "ReasonCutOff", "cut off"},
    {TextId::ReasonNotAvi, "ReasonNotAvi", "not an AVI file"},
    {TextId::ReasonNoIndex, "ReasonNoIndex", "no index"},
    {TextId::ReasonNoFrames, "ReasonNoFrames", "no frames"},
    {TextId::ReasonTooShort, "ReasonTooShort", "too short: %d of %d frames"},
    {TextId::ReasonTooLong, "ReasonTooLong", "too long: %d of %d frames"},
    {TextId::ReasonOtherSize, "ReasonOtherSize", "picture %dx%d, not %dx%d"},
    {TextId::ReasonVirtualDubEnded, "ReasonVirtualDubEnded", "VirtualDub ended abnormally here (exit code %d)"},
    {TextId::ReasonSourceMissing, "ReasonSourceMissing", "source file does not exist"},
    {TextId::ReasonSourceUnreadable, "ReasonSourceUnreadable", "cannot be read"},
    {TextId::ReasonNotVideo, "ReasonNotVideo", "not a video file"},
    {TextId::ReasonNoAnsiName, "ReasonNoAnsiName",
     "its name or its subtitle's has characters the system code page lacks, and it has no short name nor can it "
     "be linked into the jobs folder"},
    {TextId::ReasonNameTrimmed, "ReasonNameTrimmed",
     "a part of its name ends in a dot or a blank, which Windows leaves out: another folder would be written"},
    {TextId::ReasonNotReached, "ReasonNotReached", "VirtualDub did not reach this file"},
    {TextId::FileInfoTitle, "FileInfoTitle", "File information"},
    {TextId::CopyButton, "CopyButton", "Copy"},
    {TextId::OkButton, "OkButton", "OK"},
    {TextId::BrowseTitle, "BrowseTitle", "Select Directory :"},
    {TextId::AddFolderTitle, "AddFolderTitle", "选择文件夹：其中及其子文件夹中的视频文件将被添加"},
    {TextId::VcfOpenTitle, "VcfOpenTitle", "Load vcf file"},
    {TextId::FilterAllVideos, "FilterAllVideos", "All video files"},
    {TextId::FilterAllFiles, "FilterAllFiles", "All files"},
    {TextId::HelpFile, "HelpFile", "Readme_CHT.rtf"},
};
// Count comes after the last id, so its value is the number of texts.
constexpr size_t kCount = static_cast<size_t>(TextId::Count);
// The table takes its size from its rows, so a missing or extra row shows here. This also keeps
// InIdOrder within the table.
static_assert(std::size(kTexts) == kCount, "every text has its entry");

// Evaluated at compile time by the assertion below. The size check alone would let two swapped
// rows pass, and each of the two ids would then show the other's text.
constexpr bool InIdOrder() {
  for (size_t i = 0; i < kCount; ++i)
    if (static_cast<size_t>(kTexts[i].Id) != i) return false;
  return true;
}
static_assert(InIdOrder(), "the entries follow the ids");

// Makes owned strings from the table's views, because texts read from a language file take their
// place in the same array.
std::array<std::string, kCount> BuiltInTexts() {
  std::array<std::string, kCount> texts;
  for (size_t i = 0; i < kCount; ++i) texts[i] = kTexts[i].BuiltIn;
  return texts;
}

// Read on worker threads too (error texts), changed by the window's thread.
std::mutex g_mutex;
// Indexed by id, like the table. Once it is set up, it is read and written only under g_mutex.
std::array<std::string, kCount> g_inEffect = BuiltInTexts();

// A plain index without a bounds check: `id` must be a real text, not Count.
const TextEntry& Entry(TextId id) { return kTexts[static_cast<size_t>(id)]; }

}  // namespace

// Returns a copy rather than a view: another thread may replace the array as soon as the lock is
// released, and the caller's text must outlive that.
std::string Text(TextId id) {
  std::lock_guard lock(g_mutex);
  return g_inEffect[static_cast<size_t>(id)];
}

// Fills the format from left to right, taking the arguments strictly in order. %d and %s act
// alike: both append the argument's Value, and the letter checks nothing. A translation can
// therefore change the words but not the order of the values. With 42 and a.avi, "%d%% - %s"
// becomes "42% - a.avi".
std::string Text(TextId id, std::initializer_list<TextArg> args) {
  // Takes and releases the lock inside, so the filling works on a private copy and a change of
  // language meanwhile does not disturb it.
  const std::string format = Text(id);
  std::string text;
  auto next = args.begin();
  // Walks the format and never the text being built, so a file name such as 100%s.avi goes in
  // unchanged. Single bytes are enough for UTF-8, where % is never part of a longer character.
  for (size_t i = 0; i < format.size(); ++i) {
    // At the last character `after` is a null, so a closing % matches neither case and is copied
    // as it stands.
    const char c = format[i], after = i + 1 < format.size() ? format[i + 1] : '\0';
    if (c == '%' && after == '%') {
      text += '%';
      // Skips the second sign. Otherwise it would be taken for the start of a placeholder, and %%d
      // would use up an argument instead of giving %d.
      ++i;
    } else if (c == '%' && (after == 'd' || after == 's') && next != args.end()) {
      text += (next++)->Value;
      ++i;
    } else {
      // Also reached by a placeholder for which no argument is left: it stays visible as written.
      // Arguments left over at the end are ignored.
      text += c;
    }
  }
  return text;
}

// Needs no lock: the view comes from the constant table, not from the texts in effect, and stays
// valid for the whole run.
std::string_view TextKey(TextId id) { return Entry(id).Key; }
// Gives the table's wording even while a language file is in effect.
std::string_view BuiltInText(TextId id) { return Entry(id).BuiltIn; }

// Builds the full set first and puts it in place under one lock, so a reader gets a text from
// before or after the change, never a half-written one. Nothing carries over from the language
// used before: a key the file lacks gets its built-in text, not the previous language's.
void UseTexts(const IniFile& language) {
  // Read before the lock is taken, so other threads can go on fetching texts meanwhile. If reading
  // throws, the texts in effect stay as they were.
  const IniSection section = language.ReadSection("Texts");
  std::array<std::string, kCount> texts;
  for (size_t i = 0; i < kCount; ++i) {
    // With an empty default, a missing key and a key without a value look the same to the next
    // line.
    texts[i] = section.ReadString(kTexts[i].Key, "");
    if (texts[i].empty()) texts[i] = kTexts[i].BuiltIn;  // no box, no status without words
  }
  std::lock_guard lock(g_mutex);
  // The strings are moved over one by one, so a reader without the lock could meet one in the
  // middle of its change.
  g_inEffect = std::move(texts);
}

void UseBuiltInTexts() {
  std::lock_guard lock(g_mutex);
  // Built while the lock is held, which works because BuiltInTexts reads only the constant table.
  // It must not call Text, since a thread may not lock a std::mutex it already holds.
  g_inEffect = BuiltInTexts();
}

}  // namespace orvane
