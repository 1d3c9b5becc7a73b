/*
 * Starts the application at library load and stops it at unload; a constructor function cannot
 * refuse the load, so the result is dropped.
 */
#include "filter/module_entry.h"

namespace {

__attribute__((constructor)) void Load() { StartApplication(); }
__attribute__((destructor)) void Unload() { StopApplication(); }

}  // namespace
