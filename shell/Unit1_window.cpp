// The main window: its size and the list's column widths over a restart, and the pictures that
// show each row's state before its name.
#include "shell/Unit1.h"
#include "shell/Unit1_shared.h"
#include "shell/logic/job_state_text.h"
#include "shell/logic/window_place.h"

namespace orvane {

void TFormMain::RestoreWindowPlace() {
  lvBAT.SetRowPictures(shell::StatePictures());
  if (!ConfigIni) return;
  const SIZE design = Form.DesignClientSize();
  const shell::WindowPlace place = shell::ReadWindowPlace(*ConfigIni, design.cx, design.cy, lvBATColumns.size());
  if (place.Width) {
    Form.SetClientSize({Form.Scale(place.Width), Form.Scale(place.Height)});
    Form.Centre();
  }
  if (!place.Columns.empty()) {
    std::vector<int> widths;
    for (int width : place.Columns) widths.push_back(Form.Scale(width));
    lvBAT.SetColumnWidths(widths);
  }
  if (place.Maximized) Form.ShowMaximizedAtFirst();
}

shell::WindowPlace TFormMain::WindowPlaceNow() const {
  shell::WindowPlace place;
  const SIZE wanted = Form.WantedClientSize();
  place.Width = wanted.cx;
  place.Height = wanted.cy;
  place.Maximized = Form.Maximized();
  for (int width : lvBAT.ColumnWidths()) place.Columns.push_back(Form.Unscale(width));
  return place;
}

}  // namespace orvane
