#pragma once
// The report-style list view of the main window, a virtual list over rows it keeps itself.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/ui/control.h"

namespace orvane::ui {

// Whole rows selected, captions not editable, no sorting. The first column shows a row's caption
// as a path shortened to fit (keeping the file name), after the row's picture; the whole caption
// pops up over the row. It takes the room the other columns leave, at least its own width (as set,
// or as the user dragged it). The control only asks for the rows it draws, so adding, finding and
// changing rows costs the same however long the list is.
class ListView : public Control {
 public:
  ListView() { WantsReturn = true; }  // Enter is a key of the list, not of the form
  ~ListView() override;
  int Count() const { return static_cast<int>(rows_.size()); }
  int SelectedCount() const;
  int FirstSelected() const;  // -1: none
  std::vector<int> Selected() const;
  void Select(int row, bool selected);
  void SelectAll();
  // Only this row selected, with the focus, scrolled into view.
  void SelectOnly(int row);
  int FocusedRow() const;  // -1: none
  // Rows at the end, each its caption then its other columns.
  void AddRows(std::vector<std::vector<std::string>> rows);
  // Each row added gets an id of its own, never given to another row: it stays with the row
  // whatever rows are added or deleted around it.
  std::uintptr_t RowId(int row) const;
  std::string Cell(int row, int column) const;  // column 0 is the caption
  void SetCell(int row, int column, std::string_view text);
  // These rows (in increasing order) at once; no row stays selected.
  void Delete(const std::vector<int>& rows);
  void Clear();
  void SetColumnHeader(int column, std::string_view header);
  // Pixels as set: the first column's own width, without the room it takes.
  std::vector<int> ColumnWidths() const;
  void SetColumnWidths(const std::vector<int>& widths);
  std::vector<int> ShownColumnWidths() const;
  // The pictures a row can show before its caption (icon resources), at the form's resolution.
  void SetRowPictures(std::vector<int> icons);
  void LoadRowPictures();
  void SetRowPicture(int row, int picture);  // an index of the pictures; -1: none
  int RowPicture(int row) const;
  // What pops up over the row under the mouse: its whole caption, and the cells cut short.
  std::string RowTip() const;

  std::function<void()> OnDoubleClick;
  std::function<void(WORD key)> OnKeyDown;
  std::function<void(POINT screen)> OnContextMenu;
  // Rows were deleted.
  std::function<void()> OnRowsRemoved;

 protected:
  bool OnNotify(NMHDR* header, LRESULT& result) override;
  bool OnMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

 private:
  friend class Form;
  struct Row {
    std::uintptr_t Id = 0;
    std::vector<std::wstring> Cells;  // the caption whole, then the other columns
    int Picture = -1;
    // The caption as last shortened, and the width it was shortened to: a row is measured once
    // for each width, not at each of the many times the control asks for it.
    std::wstring Shown;
    int ShownWidth = -1;
  };
  bool ValidRow(int row) const { return row >= 0 && row < Count(); }
  void ShowCount();  // tells the control how many rows there are
  void ClearSelectionAndShowCount();
  void GiveDisplay(LVITEMW& item);
  const std::wstring& ShownCaption(int row);
  int FindRow(const NMLVFINDITEMW& find) const;
  std::wstring TipText(int row) const;
  void ShowTipFor(int row);
  void FillFirstColumn();
  std::vector<Row> rows_;
  int firstWidth_ = 0;        // the first column's own width
  int filledWidth_ = -1;      // the width the first column was last given to fill
  bool filling_ = false;
  std::vector<int> pictureIcons_;
  HIMAGELIST pictures_ = nullptr;
  HDC measure_ = nullptr;  // a memory device context with the list's font, for shortening
  HWND tip_ = nullptr;
  int tipRow_ = -1;
  std::wstring tipText_;
};

}  // namespace orvane::ui
