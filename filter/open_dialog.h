#pragma once
// Asks the user for a subtitle index (".idx") file. False: cancelled, or no
// dialog on this platform.
#include <string>

bool AskForIndexFile(void* ownerWindow, std::wstring& path);
