/*
 * Starts the application on process attach, where FALSE makes the load fail, and stops it on
 * process detach.
 */
#include <windows.h>

#include "filter/module_entry.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) return StartApplication() ? TRUE : FALSE;
  if (reason == DLL_PROCESS_DETACH) StopApplication();
  return TRUE;
}
