/*
 * Passes each call straight to the dynamic loader; functions are bound lazily, on their first
 * call, not at load.
 */
#include "platform/module.h"

#include <dlfcn.h>

namespace orvane::platform {

Module OpenModule(const std::string& fileUtf8) { return dlopen(fileUtf8.c_str(), RTLD_LAZY); }

void* FindSymbol(Module module, const char* name) { return dlsym(module, name); }

void CloseModule(Module module) { dlclose(module); }

}  // namespace orvane::platform
