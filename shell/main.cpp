// Orvane: the program entry.
#include "engine/version.h"
#include "platform/program_dir.h"
#include "shell/Unit1.h"
#include "shell/ui/control.h"

// Sets up the common controls and OLE, then creates the form and runs it. The exit code stays 0
// unless Run returns another.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof controls;
  controls.dwICC = ICC_WIN95_CLASSES | ICC_DATE_CLASSES;
  InitCommonControlsEx(&controls);
  OleInitialize(nullptr);  // file dropping and the folder browser
  orvane::ui::SetApplicationTitle(orvane::kAppTitle);
  int result = 0;
  orvane::ui::Guarded([&] {
    // The form lives inside this function, so it is destroyed before OleUninitialize is called.
    orvane::TFormMain form(orvane::platform::ProgramDirectory());
    form.Form.Show();
    result = form.Form.Run();
  });
  OleUninitialize();
  return result;
}
