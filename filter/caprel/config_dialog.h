#pragma once
// The dialog of CCaprelFile::ConfigDlg, in the user's language: the set, which a
// "browse" button changes, its language, time offset and base opacity.
#include "filter/caprel/caprel.h"

namespace caprel {

enum ConfigDialogControl : int {
  kLanguageList = 101,
  kTimeOffsetEdit = 102,
  kOpacityEdit = 103,
  kSetPathText = 104,
  kBrowseButton = 105,
};

// Always modal. A file with no set asks for one first. True when confirmed with OK;
// false on POSIX, which has no dialog.
bool RunConfigDialog(CCaprelFile& file, bool modal, void* ownerWindow);

}  // namespace caprel
