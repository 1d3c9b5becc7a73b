/*
 * Answers every request as cancelled and leaves the path as it was.
 */
#include "filter/open_dialog.h"

bool AskForIndexFile(void*, std::wstring&) { return false; }
