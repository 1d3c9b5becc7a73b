#pragma once
// Every box and dialog the window shows goes through this interface, so tests can answer them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/ui/win.h"

namespace orvane::ui {

enum class BoxIcon { Information, Stop, Question };

struct OpenRequest {
  std::string Title;   // empty: the system's default title
  std::string Filter;  // "description|pattern|description|pattern..."
  bool MultiSelect = false;
};

// The captions of the report box's two buttons, and how its text is laid out.
struct ReportOptions {
  std::string Copy;
  std::string Ok;
  bool Columns = false;  // in columns lined up by spaces: a fixed-pitch font, else the message font
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // A box with an OK button. Boxes and dialogs are owned by the window given to SetDialogOwner,
  // which cannot be used while one is open.
  virtual void Message(std::string_view text, std::string_view caption, BoxIcon icon) = 0;
  // A question box with Yes and No; true for Yes.
  virtual bool AskYesNo(std::string_view text, std::string_view caption) = 0;
  // A question box with Yes, No and Cancel.
  enum class Answer { Yes, No, Cancel };
  virtual Answer AskYesNoCancel(std::string_view text, std::string_view caption) = 0;
  // Full paths of the chosen files in the dialog's order; empty when cancelled.
  virtual std::vector<std::string> OpenFiles(const OpenRequest& request) = 0;
  // A long text in a resizable box with a copy button and OK; returns when it is closed.
  virtual void ShowReport(std::string_view text, std::string_view caption, const ReportOptions& options) = 0;
  // The chosen file-system folder; none when cancelled or the item has no path.
  virtual std::optional<std::string> BrowseFolder(std::string_view title) = 0;
};

// The system's boxes and dialogs.
Dialogs& SystemDialogs();
// What the window uses: the system's unless a test put its own in place.
Dialogs& CurrentDialogs();
void SetDialogs(Dialogs* dialogs);  // nullptr: back to the system's
// The window that owns the system's boxes and dialogs; nullptr: none.
void SetDialogOwner(HWND owner);

}  // namespace orvane::ui
