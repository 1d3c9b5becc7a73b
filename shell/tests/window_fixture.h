#pragma once
#include <fstream>

#include "engine/text.h"
#include "window_support.h"

namespace orvane::testing {

// A converting row's state without its figures: "转换中" for "转换中 37%（剩余 0:12）".
inline std::string WithoutFigures(const std::string& state) { return state.starts_with("转换中") ? "转换中" : state; }

// One main window on a fresh application folder; closed (running close) at the end of the test.
class MainWindow : public ::testing::Test {
 protected:
  void Start(const std::string& name, const std::string& configIni = "", bool withVirtualDub = true,
             int virtualDubStayMs = 300) {
    app = PrepareAppFolder(name, withVirtualDub, virtualDubStayMs);
    if (!configIni.empty()) std::ofstream(app / "Config.ini", std::ios::binary) << configIni;
    Open();
  }
  // An application folder holding the shipped language files, started with this Config.ini.
  void StartWithLanguages(const std::string& name, const std::string& configIni, bool withVirtualDub = true) {
    app = PrepareAppFolder(name, withVirtualDub);
    std::string shipped = ORVANE_SHIPPED_LANGUAGES;
    if (shipped[0] == '/') shipped = "Z:" + shipped;  // a Unix path seen from Wine
    fs::copy(PathFromUtf8(shipped), app / "Languages", fs::copy_options::recursive);
    std::ofstream(app / "Config.ini", std::ios::binary) << configIni;
    Open();
  }
  // The main window on the prepared folder, shown.
  void Open() {
    SetCursorPos(1, 1);  // away from the window, so no hint shows
    form = std::make_unique<TFormMain>(Utf8Path(app) + "\\");
    // The clock's tick replaces the idle text at a moment no test controls; tests call Timer1Timer.
    form->Form.OnTimer = nullptr;
    form->Form.Show();
    Pump(form->Form);
  }
  void TearDown() override {
    if (form && !form->Form.Closed()) form->Form.Close();
    form.reset();
  }
  // The two test clips in turn, `count` rows, added through the dialog.
  void AddClips(int count) {
    std::vector<std::string> files;
    for (int i = 0; i < count; ++i) files.push_back(Utf8Path(Clip(i % 2 ? "b640.avi" : "a320.avi")));
    dialogs.Files.push_back(files);
    form->sbAdd.Click();
    WaitForAdding(*form);
    ASSERT_EQ(form->lvBAT.Count(), count);
  }
  std::string AppPath(const std::string& tail) const { return Utf8Path(app) + "\\" + tail; }
  std::string ConfigText() const {
    std::ifstream in(app / "Config.ini", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  ScriptedDialogs dialogs;
  fs::path app;
  std::unique_ptr<TFormMain> form;
};

}  // namespace orvane::testing
