/*
 * Creates and destroys the library's application object and registers the filter with the host.
 * StartApplication has to succeed before the init entry point is called, which only checks the
 * flag it left. The deinit entry point hands back the registration that init stored.
 */
#include "filter/module_entry.h"

#include "filter/caprel/caprel.h"
#include "filter/filter_callbacks.h"
#include "filter/guarded.h"

#if defined(_WIN32)
#  define VD_EXPORT
#else
#  define VD_EXPORT __attribute__((visibility("default")))
#endif

namespace {

// On the heap, so that only the load and unload hooks decide its lifetime.
CCaprelApp* application = nullptr;
bool applicationReady = false;
vd::FilterRegistration* registration = nullptr;

}  // namespace

bool StartApplication() {
  // If the constructor throws, application stays null. If InitInstance fails or throws, the object
  // remains for StopApplication to delete.
  applicationReady = Guarded(false, [] {
    application = new CCaprelApp;
    return application->InitInstance();
  });
  return applicationReady;
}

void StopApplication() {
  // Makes a repeated call, or one after a failed construction, do nothing.
  if (!application) return;
  // A throw ends here, so the object is still deleted and the pointer cleared.
  Guarded([] { application->ExitInstance(); });
  delete application;
  application = nullptr;
  applicationReady = false;
}

extern "C" VD_EXPORT int VD_CDECL VirtualdubFilterModuleInit2(vd::FilterModule* module,
                                                              const vd::HostFunctions* host, int& version,
                                                              int& compatible) {
  // Where a load cannot be refused, a failed start refuses the registration.
  if (!applicationReady) return 1;
  registration = host->addFilter(module, &CaprelDefinition(), sizeof(vd::FilterDefinition));
  if (!registration) return 1;
  version = 4;
  compatible = 4;
  return 0;
}

extern "C" VD_EXPORT void VD_CDECL VirtualdubFilterModuleDeinit(vd::FilterModule*,
                                                               const vd::HostFunctions* host) {
  host->removeFilter(registration);
  registration = nullptr;
}
