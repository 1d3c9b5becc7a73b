#pragma once
// The texts the user reads besides the window's captions and hints: messages, progress and status
// texts, list states, the titles and buttons of our own dialogs. Each has a key and a built-in text;
// the [Texts] section of a language file replaces them by key. The built-in texts are what the
// program shows without a language file; the command line always shows them.
#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/ini_file.h"

namespace orvane {

enum class TextId {
  // Messages.
  VirtualDubMissing,
  AddFilesFirst,
  TempFolderInvalid,
  OutputFolderInvalid,
  NoCodecLines,
  NoCodecFile,
  SourceInvalid,
  SourceNotVideo,
  SourceMissing,
  NothingToConvert,
  NotInScript,
  NotInCodePage,
  AppFolderName,
  SourceFileName,
  OutputFolderName,
  NoPlayer,
  AdvancedOnly,
  HelpMissing,
  VcfImported,
  VcfImportFailed,
  SizeOdd,
  SizeZero,
  SizeEmpty,
  FpsRefused,
  ExitQuestion,
  CloseWhileConverting,
  CannotCreate,
  CannotRead,
  CannotWrite,
  MediaInfoMissing,
  MediaInfoUnusable,
  ProbeWorkerLost,
  ProbeTimedOut,
  PrefsNotBinary,
  PrefsUnreadable,
  PrefsUnwritable,
  SavedFilesGone,
  SavedListKeep,
  SavedListUnreadable,
  SavedListSetAside,
  SavedListNotSetAside,
  SourceUnreadable,
  CutCharacters,
  CutLines,
  OutputsRenamed,
  FinishedOne,
  FinishedAll,
  FinishedSome,
  IncompleteHeading,
  FailedHeading,
  StoppedHeading,
  IncompleteLine,
  SecondBatch,
  AboutCredits1,
  AboutCredits2,
  // Progress and status texts.
  Welcome,
  DubInProgress,
  ReadingFile,
  SkippedNonVideos,
  ProcessingFile,
  FollowProgress,
  FollowPercent,
  FollowTimeLeft,
  TitlePercent,
  VcfReadOk,
  VcfReadFailed,
  // States in the batch list.
  StateWaiting,
  StateConverting,
  StateDone,
  StateDoneKept,
  StateIncomplete,
  StateFailed,
  StateFailedWhy,
  StateConvertingPercent,
  StateConvertingTimeLeft,
  StateFirstPass,
  StatePaused,
  StateStopped,
  StateNotStarted,
  ResumeCommand,
  // Why a job is incomplete, in the list and in the message at the end.
  ReasonCutOff,
  ReasonNotAvi,
  ReasonNoIndex,
  ReasonNoFrames,
  ReasonTooShort,
  ReasonTooLong,
  ReasonOtherSize,
  ReasonVirtualDubEnded,
  // Why a source was left out of a batch.
  ReasonSourceMissing,
  ReasonSourceUnreadable,
  ReasonNotVideo,
  ReasonNoAnsiName,
  // Why a folder cannot be taken, besides the system's reasons.
  ReasonNameTrimmed,
  ReasonNotReached,
  // Our own dialogs.
  FileInfoTitle,
  CopyButton,
  OkButton,
  BrowseTitle,
  AddFolderTitle,
  VcfOpenTitle,
  FilterAllVideos,
  FilterAllFiles,
  // The help document of the language, a file name in the application folder.
  HelpFile,
  Count
};

// One argument of a text: a text or a whole number.
struct TextArg {
  TextArg(std::string_view text) : Value(text) {}
  TextArg(const std::string& text) : Value(text) {}
  TextArg(const char* text) : Value(text) {}
  TextArg(std::integral auto number) : Value(std::to_string(number)) {}
  std::string Value;
};

// The text in effect: the language file's, else the built-in one.
std::string Text(TextId id);
// The same with each "%d" or "%s" in turn replaced by the next argument ("%%" gives "%"); a
// placeholder without an argument stays as written, an argument without a placeholder is dropped.
std::string Text(TextId id, std::initializer_list<TextArg> args);

std::string_view TextKey(TextId id);
std::string_view BuiltInText(TextId id);

// Puts a language file's [Texts] in effect; a key the file lacks or leaves empty gives the built-in text.
void UseTexts(const IniFile& language);
void UseBuiltInTexts();

}  // namespace orvane
