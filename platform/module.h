#pragma once
// A shared library loaded at run time: a DLL on Windows, a shared object elsewhere.
#include <string>

namespace orvane::platform {

using Module = void*;

// Loads the library at this path (or, without a folder, by the system's search); nullptr when it
// cannot be loaded.
Module OpenModule(const std::string& fileUtf8);
// The exported function of this name; nullptr when there is none.
void* FindSymbol(Module module, const char* name);
void CloseModule(Module module);

}  // namespace orvane::platform
