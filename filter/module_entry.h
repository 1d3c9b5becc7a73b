#pragma once
// The subtitle library's application object lives from the module's load to
// its unload; the platform's load and unload hooks call these.
bool StartApplication();  // false: the module must not be used
void StopApplication();
