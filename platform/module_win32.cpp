/*
 * Loads libraries through the wide-character call, so a UTF-8 path need not fit the ANSI code
 * page, and carries the HMODULE as a plain void pointer.
 */
#include "platform/module.h"

#include <windows.h>

#include "platform/wide.h"

namespace orvane::platform {

Module OpenModule(const std::string& fileUtf8) { return LoadLibraryW(WideFromUtf8(fileUtf8).c_str()); }

void* FindSymbol(Module module, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}

void CloseModule(Module module) { FreeLibrary(static_cast<HMODULE>(module)); }

}  // namespace orvane::platform
