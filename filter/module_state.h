#pragma once
// Which module's state is current while the subtitle library runs. Every
// callback that calls into the library makes the plug-in's own state current
// for the length of the call and puts back whatever was current before.
struct ModuleState {
  const char* name;
};

ModuleState* CurrentModuleState();
ModuleState* PluginModuleState();

class ModuleStateScope {
 public:
  explicit ModuleStateScope(ModuleState* state);
  ~ModuleStateScope();
  ModuleStateScope(const ModuleStateScope&) = delete;
  ModuleStateScope& operator=(const ModuleStateScope&) = delete;

 private:
  ModuleState* previous_;
};
