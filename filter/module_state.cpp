#include "filter/module_state.h"

namespace {

ModuleState pluginState{"caprel_vd"};
// Per thread: the host may call from its window thread and its processing thread.
thread_local ModuleState* current = nullptr;

}  // namespace

ModuleState* CurrentModuleState() { return current; }

ModuleState* PluginModuleState() { return &pluginState; }

ModuleStateScope::ModuleStateScope(ModuleState* state) : previous_(current) { current = state; }

ModuleStateScope::~ModuleStateScope() { current = previous_; }
