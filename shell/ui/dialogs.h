#pragma once
// Every box and dialog the window shows goes through this interface, so tests can answer them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::ui {

enum class BoxIcon { Information, Stop, Question };

struct OpenRequest {
  std::string Title;   // empty: the system's default title
  std::string Filter;  // "description|pattern|description|pattern..."
  bool MultiSelect = false;
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // A box with no owner window and an OK button.
  virtual void Message(std::string_view text, std::string_view caption, BoxIcon icon) = 0;
  // A question box with Yes and No; true for Yes.
  virtual bool AskYesNo(std::string_view text, std::string_view caption) = 0;
  // Full paths of the chosen files in the dialog's order; empty when cancelled.
  virtual std::vector<std::string> OpenFiles(const OpenRequest& request) = 0;
  // A long text in a resizable box with a copy button and OK; returns when it is closed.
  virtual void ShowReport(std::string_view text, std::string_view caption) = 0;
  // The chosen file-system folder; none when cancelled or the item has no path.
  virtual std::optional<std::string> BrowseFolder(std::string_view title) = 0;
};

// The system's boxes and dialogs.
Dialogs& SystemDialogs();
// What the window uses: the system's unless a test put its own in place.
Dialogs& CurrentDialogs();
void SetDialogs(Dialogs* dialogs);  // nullptr: back to the system's

}  // namespace orvane::ui
