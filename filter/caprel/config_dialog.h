#pragma once
// The dialog of CCaprelFile::ConfigDlg: language, time offset and base opacity.
#include "filter/caprel/caprel.h"

namespace caprel {

enum ConfigDialogControl : int {
  kLanguageList = 101,
  kTimeOffsetEdit = 102,
  kOpacityEdit = 103,
};

inline constexpr wchar_t kConfigDialogTitle[] = L"Caprel subtitles";

// Always modal. True when confirmed with OK; false on POSIX, which has no dialog.
bool RunConfigDialog(CCaprelFile& file, bool modal, void* ownerWindow);

}  // namespace caprel
