#pragma once
// Helpers for driving the real main window in-process: scripted boxes and dialogs, a prepared
// application folder, user-like input, and screenshots.
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/Unit1.h"
#include "shell/ui/dialogs.h"
#include "testing/stand_in_control.h"

namespace orvane::testing {

namespace fs = std::filesystem;

struct Shown {
  std::string Text, Caption;
  ui::BoxIcon Icon;
};

// Answers every box and dialog from queues and records what was shown.
class ScriptedDialogs : public ui::Dialogs {
 public:
  ScriptedDialogs() { ui::SetDialogs(this); }
  ~ScriptedDialogs() override { ui::SetDialogs(nullptr); }

  std::vector<Shown> Boxes;
  std::vector<Shown> Reports;
  std::deque<bool> Answers;                       // AskYesNo; No when empty
  std::deque<ui::Dialogs::Answer> ThreeWayAnswers;  // AskYesNoCancel; Cancel when empty
  std::deque<std::vector<std::string>> Files;     // OpenFiles; cancelled when empty
  std::vector<ui::OpenRequest> OpenRequests;
  std::optional<std::string> Folder;
  ui::ReportOptions ReportButtons;  // of the last report
  std::vector<std::string> BrowseTitles;

  void Message(std::string_view text, std::string_view caption, ui::BoxIcon icon) override {
    Boxes.push_back({std::string(text), std::string(caption), icon});
  }
  bool AskYesNo(std::string_view text, std::string_view caption) override {
    Boxes.push_back({std::string(text), std::string(caption), ui::BoxIcon::Question});
    bool answer = !Answers.empty() && Answers.front();
    if (!Answers.empty()) Answers.pop_front();
    return answer;
  }
  Answer AskYesNoCancel(std::string_view text, std::string_view caption) override {
    Boxes.push_back({std::string(text), std::string(caption), ui::BoxIcon::Question});
    const Answer answer = ThreeWayAnswers.empty() ? Answer::Cancel : ThreeWayAnswers.front();
    if (!ThreeWayAnswers.empty()) ThreeWayAnswers.pop_front();
    return answer;
  }
  std::vector<std::string> OpenFiles(const ui::OpenRequest& request) override {
    OpenRequests.push_back(request);
    if (Files.empty()) return {};
    auto files = Files.front();
    Files.pop_front();
    return files;
  }
  void ShowReport(std::string_view text, std::string_view caption, const ui::ReportOptions& buttons) override {
    Reports.push_back({std::string(text), std::string(caption), ui::BoxIcon::Information});
    ReportButtons = buttons;
  }
  std::optional<std::string> BrowseFolder(std::string_view title) override {
    BrowseTitles.emplace_back(title);
    return Folder;
  }

  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const Shown& s : Boxes) texts.push_back(s.Text);
    return texts;
  }
};

// The build folder as the program under Wine sees it.
fs::path BinaryDir();
// A fresh application folder for one test: stand-in VirtualDub (optional), vcf\ with one codec file.
fs::path PrepareAppFolder(const std::string& name, bool withVirtualDub = true, int virtualDubStayMs = 300);
// Test clips made at build time: 320x240 and 640x360, a few frames each.
fs::path Clip(const std::string& name);
std::string Utf8Path(const fs::path& path);  // Windows form, backslashes

// User-like input.
void Pump(ui::Form& form, std::chrono::milliseconds atLeast = std::chrono::milliseconds(0));
void PickItem(ui::ComboBox& combo, int index);  // as the user picks from the list
void Click(ui::CheckBox& box);
void TypeChar(ui::Control& control, wchar_t ch);
void DropFiles(ui::Form& form, const std::vector<std::string>& paths);
// Handles the window's messages until the condition holds; false when it did not within the limit.
bool PumpUntil(ui::Form& form, const std::function<bool()>& condition,
               std::chrono::seconds limit = std::chrono::seconds(60));
// Handles the window's messages until its adding of files has ended.
void WaitForAdding(TFormMain& form);

// The text of the control's tooltip as the form's tooltip window holds it; empty when none.
std::string TooltipText(ui::Form& form, ui::Control& control);
// Byte 2 of VirtualDub's "Main prefs", which the tests create with six bytes of 9; -1 when missing.
void ResetVirtualDubPrefs();
int VirtualDubPriorityByte();

// Saves the window (and what lies on it, such as an open menu, `belowBottom` pixels further down)
// as a PNG in <build>/screenshots.
void SaveScreenshot(HWND window, const std::string& name, int belowBottom = 0);

}  // namespace orvane::testing
