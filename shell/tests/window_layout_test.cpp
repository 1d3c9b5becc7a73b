// The window made larger and maximised, what the list shows at each size, and both over a restart.
#include "engine/ini_file.h"
#include "shell/Unit1_shared.h"
#include "shell/logic/job_state_text.h"
#include "window_fixture.h"

namespace orvane::testing {
namespace {

class WindowLayout : public MainWindow {
 protected:
  // Copies of the clips under these names (folders made as needed), added through the dialog.
  std::vector<std::string> AddCopies(const std::vector<std::string>& names) {
    std::vector<std::string> files;
    for (size_t i = 0; i < names.size(); ++i) {
      const fs::path copy = app / PathFromUtf8(names[i]);
      fs::create_directories(copy.parent_path());
      fs::copy_file(Clip(i % 2 ? "b640.avi" : "a320.avi"), copy);
      files.push_back(Utf8Path(copy));
    }
    dialogs.Files.push_back(files);
    form->sbAdd.Click();
    WaitForAdding(*form);
    EXPECT_EQ(form->lvBAT.Count(), static_cast<int>(names.size()));
    return files;
  }
  SIZE Client() const { return form->Form.ClientSize(); }
  static int Width(const RECT& r) { return r.right - r.left; }
  static int Height(const RECT& r) { return r.bottom - r.top; }
  // What the list shows in a row's first column (asked from it, as it draws).
  std::string Shown(int row) const {
    wchar_t text[512] = L"";
    LVITEMW item{};
    item.pszText = text;
    item.cchTextMax = 512;
    SendMessageW(form->lvBAT.Handle(), LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
    return ui::Utf8(text);
  }
  RECT RowPart(int row, int part) const {
    RECT r{};
    r.left = part;
    SendMessageW(form->lvBAT.Handle(), LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&r));
    return r;
  }
  std::string TipOver(int row) {
    const RECT r = RowPart(row, LVIR_LABEL);
    SendMessageW(form->lvBAT.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(r.left + 4, (r.top + r.bottom) / 2));
    return form->lvBAT.RowTip();
  }
  std::string Section() const {
    const std::string text = ConfigText();
    const size_t at = text.find("[Window]");
    return at == std::string::npos ? "" : text.substr(at);
  }
};

TEST_F(WindowLayout, TheListTakesTheRoomTheWindowGainsAndBothComeBackAfterARestart) {
  Start("resized");
  TFormMain& f = *form;
  AddCopies({"a.avi", "b.avi", "c.avi"});
  const SIZE design = Client();
  const RECT group = f.gbConfig.Bounds(), list = f.lvBAT.Bounds();
  std::vector<int> widths = f.lvBAT.ColumnWidths();
  ASSERT_EQ(widths.size(), 6u);
  // The file's column takes the room the others leave; they keep their widths.
  auto fills = [&] {
    RECT client;
    GetClientRect(form->lvBAT.Handle(), &client);
    const std::vector<int> shown = form->lvBAT.ShownColumnWidths(), set = form->lvBAT.ColumnWidths();
    EXPECT_EQ(std::vector<int>(shown.begin() + 1, shown.end()), std::vector<int>(set.begin() + 1, set.end()));
    int total = 0;
    for (int width : shown) total += width;
    EXPECT_EQ(total, client.right);
  };
  fills();  // at the default size too

  const int wider = f.Form.Scale(273), taller = f.Form.Scale(159);
  f.Form.SetClientSize({design.cx + wider, design.cy + taller});
  Pump(f.Form);
  ASSERT_EQ(Client().cx, design.cx + wider);
  ASSERT_EQ(Client().cy, design.cy + taller);
  const RECT group2 = f.gbConfig.Bounds(), list2 = f.lvBAT.Bounds(), status = f.StatusBar1.Bounds();
  EXPECT_TRUE(EqualRect(&group, &group2));  // the options stay as they are
  EXPECT_EQ(list2.left, list.left);
  EXPECT_EQ(list2.top, list.top);
  EXPECT_EQ(Width(list2), Width(list) + wider);
  EXPECT_EQ(Height(list2), Height(list) + taller);
  EXPECT_EQ(status.bottom, Client().cy);
  EXPECT_EQ(Width(status), Client().cx);
  EXPECT_EQ(Width(f.Form.Get<ui::Control>("ToolBar1").Bounds()), Client().cx);
  fills();
  SendMessageW(f.lvBAT.Handle(), LVM_SETCOLUMNWIDTH, 3, f.Form.Scale(80));  // as the user drags it
  widths[3] = f.Form.Scale(80);
  EXPECT_EQ(f.lvBAT.ColumnWidths(), widths);
  fills();

  // Never smaller than designed.
  SetWindowPos(f.Form.Handle(), nullptr, 0, 0, 200, 150, SWP_NOMOVE | SWP_NOZORDER);
  Pump(f.Form);
  EXPECT_EQ(Client().cx, design.cx);
  EXPECT_EQ(Client().cy, design.cy);
  f.Form.SetClientSize({design.cx + wider, design.cy + taller});
  Pump(f.Form);

  f.Form.Close();
  EXPECT_EQ(Section(), "[Window]\r\nWidth=700\r\nHeight=650\r\nMaximized=0\r\nColumns=145,30,36,80,44,104\r\n");
  EXPECT_NE(ConfigText().find("[ConfigX]\r\nUseLogo=1\r\nUseAVISource=0\r\nLogoText=\r\n[Window]"), std::string::npos);
  form.reset();
  Open();
  EXPECT_EQ(Client().cx, design.cx + wider);
  EXPECT_EQ(Client().cy, design.cy + taller);
  EXPECT_EQ(form->lvBAT.ColumnWidths(), widths);
  fills();

  // Maximised, and so again after a restart; a restore goes back to the size before.
  ShowWindow(form->Form.Handle(), SW_MAXIMIZE);
  Pump(form->Form);
  ASSERT_TRUE(IsZoomed(form->Form.Handle()));
  EXPECT_GT(Client().cx, design.cx + wider);
  fills();
  SaveScreenshot(form->Form.Handle(), "maximised");
  form->Form.Close();
  EXPECT_EQ(Section(), "[Window]\r\nWidth=700\r\nHeight=650\r\nMaximized=1\r\nColumns=145,30,36,80,44,104\r\n");
  form.reset();
  Open();
  EXPECT_TRUE(IsZoomed(form->Form.Handle()));
  fills();
  ShowWindow(form->Form.Handle(), SW_RESTORE);
  Pump(form->Form);
  EXPECT_EQ(Client().cx, design.cx + wider);
  EXPECT_EQ(Client().cy, design.cy + taller);
  fills();
}

// Many clips from deep folders whose names differ only at their ends, in every state.
TEST_F(WindowLayout, EachRowShowsItsFileAndItsStateAtTheDefaultSizeInEachLanguage) {
  std::vector<std::string> names;
  for (int i = 1; i <= 14; ++i)
    names.push_back("我的视频\\2024年暑假\\海边旅行\\第" + std::to_string(i) + "集 海边旅行.avi");
  names.push_back("我的视频\\clips\\holiday_by_the_sea_with_a_very_long_name_15.avi");
  const JobState states[] = {JobState::Done, JobState::Incomplete, JobState::Failed, JobState::Converting};
  const std::pair<const char*, const char*> languages[] = {
      {"English", "english"}, {"简体中文", "simplified"}, {"繁體中文", "traditional"}};
  for (auto [language, shortName] : languages) {
    SCOPED_TRACE(language);
    // The language as the program writes it, in the system's code page.
    StartWithLanguages(std::string("list-") + shortName, "");
    form->Form.Close();
    form.reset();
    IniFile(AppPath("Config.ini")).WriteString("Config", "Language", language);
    Open();
    TFormMain& f = *form;
    const std::vector<std::string> files = AddCopies(names);
    for (int row = 0; row < f.lvBAT.Count(); ++row) {
      JobReport report;
      report.State = row < 4 ? states[row] : JobState::Waiting;
      report.Size = row == 0 ? 734003200 : 16 * 1024;  // 700.0 MB: a done state at its widest
      report.Check.Fault = OutputFault::VirtualDubEnded;
      report.ExitCode = 3;
      f.lvBAT.SetCell(row, 5, shell::JobStateText({report}));
      f.lvBAT.SetRowPicture(row, shell::StatePicture(report.State));
    }
    f.lvBAT.SelectOnly(3);
    f.lvBAT.SetFocus();
    Pump(f.Form);

    RECT client;
    GetClientRect(f.lvBAT.Handle(), &client);
    auto report = [&](int row) { return row < 4 ? states[row] : JobState::Waiting; };
    std::vector<std::string> shown;
    for (int row = 0; row < f.lvBAT.Count(); ++row) {
      SCOPED_TRACE(row);
      const std::string name = files[row].substr(files[row].rfind('\\') + 1);
      // The name (or its end) shown, within the column; the whole path over the row.
      shown.push_back(Shown(row));
      EXPECT_NE(shown.back(), files[row]);
      const size_t cut = shown.back().rfind("...");
      ASSERT_NE(cut, std::string::npos) << shown.back();
      EXPECT_TRUE(files[row].ends_with(shown.back().substr(cut + 3))) << shown.back();
      EXPECT_TRUE(shown.back().ends_with(row < 14 ? "\\" + name : "_15.avi")) << shown.back();
      // The state within the list's width; one its column cuts short shows whole over the row.
      const std::string state = f.lvBAT.Cell(row, 5);
      RECT stateCell{};
      stateCell.top = 5;
      stateCell.left = LVIR_LABEL;
      SendMessageW(f.lvBAT.Handle(), LVM_GETSUBITEMRECT, row, reinterpret_cast<LPARAM>(&stateCell));
      EXPECT_LE(stateCell.right, client.right);
      auto cutShort = [&](const std::string& text) {
        const int needed = static_cast<int>(
            SendMessageW(f.lvBAT.Handle(), LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(ui::Wide(text).c_str())));
        return needed + f.Form.Scale(12) > stateCell.right - stateCell.left;
      };
      const bool stateCut = cutShort(state);
      if (RowPart(row, LVIR_BOUNDS).bottom <= client.bottom) {
        const std::string tip = TipOver(row);
        EXPECT_TRUE(tip.starts_with(files[row])) << tip;
        EXPECT_EQ(tip.find("\r\n" + state) != std::string::npos, stateCut) << tip;
      }
      // Only a reason may be cut: the state itself shows, and a done one's size.
      const std::string word = state.substr(0, std::min(state.find(" ("), state.find("（")));
      EXPECT_FALSE(cutShort(report(row) == JobState::Done ? state : word)) << state;
      // The state picture lies in the list's visible width, before the name.
      const RECT icon = RowPart(row, LVIR_ICON), label = RowPart(row, LVIR_LABEL);
      EXPECT_GE(icon.left, 0);
      EXPECT_LE(icon.right, label.left);
      EXPECT_EQ(f.lvBAT.RowPicture(row), shell::StatePicture(row < 4 ? states[row] : JobState::Waiting));
    }
    for (int row = 0; row + 1 < 14; ++row) EXPECT_NE(shown[row], shown[row + 1]);
    // No column lies past the list's width.
    int columns = 0;
    for (int width : f.lvBAT.ShownColumnWidths()) columns += width;
    EXPECT_LE(columns, client.right);
    SaveScreenshot(f.Form.Handle(), std::string("list-") + shortName);

    // Maximised: the whole paths show, and every column.
    ShowWindow(f.Form.Handle(), SW_MAXIMIZE);
    Pump(f.Form);
    GetClientRect(f.lvBAT.Handle(), &client);
    int total = 0;
    for (int width : f.lvBAT.ColumnWidths()) total += width;
    EXPECT_LE(total, client.right);
    for (int row = 0; row < 14; ++row) EXPECT_EQ(Shown(row), files[row]);
    SaveScreenshot(f.Form.Handle(), std::string("list-maximised-") + shortName);
    f.Form.Close();
    form.reset();
  }
}

// A size kept at 96 dots per inch comes back the same after a close at 144, where the screen is
// too small to show it whole.
TEST_F(WindowLayout, TheSizeKeptIsTheSameAfterACloseAtAnotherResolution) {
  Start("dpi-round-trip", "[Window]\r\nWidth=633\r\nHeight=575\r\nMaximized=0\r\nColumns=70,46,60,50,66,100\r\n");
  ASSERT_EQ(Client().cx, form->Form.Scale(633));
  RECT window;
  GetWindowRect(form->Form.Handle(), &window);
  const int to = 144;
  RECT suggested{window.left, window.top, window.left + MulDiv(window.right - window.left, to, 96),
                 window.top + MulDiv(window.bottom - window.top, to, 96)};
  SendMessageW(form->Form.Handle(), WM_DPICHANGED, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(&suggested));
  Pump(form->Form);
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  GetWindowRect(form->Form.Handle(), &window);
  EXPECT_LE(window.bottom - window.top, work.bottom - work.top);  // held back by the screen
  form->Form.Close();
  EXPECT_TRUE(Section().starts_with("[Window]\r\nWidth=633\r\nHeight=575\r\nMaximized=0\r\nColumns=70,46,60,50,66,100\r\n"))
      << Section();
}

// The clock's panel is as wide as the clock at its widest in the user's format, and no wider.
TEST_F(WindowLayout, TheClocksPanelFitsTheClock) {
  Start("clock-panel");
  SYSTEMTIME at{};
  GetLocalTime(&at);
  at.wMonth = 12;
  at.wDay = 28;
  at.wHour = 23;
  at.wMinute = at.wSecond = 58;
  wchar_t date[80] = L"", time[80] = L"";
  GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &at, nullptr, date, 80);
  GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &at, nullptr, time, 80);
  const std::wstring widest = std::wstring(date) + L" " + time;
  HDC dc = GetDC(form->StatusBar1.Handle());
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(form->StatusBar1.Handle(), WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32W(dc, widest.c_str(), static_cast<int>(widest.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(form->StatusBar1.Handle(), dc);
  EXPECT_GT(form->StatusBar1.FirstPanelWidth(), size.cx + 4);
  EXPECT_LT(form->StatusBar1.FirstPanelWidth(), size.cx + form->Form.Scale(24));
  form->Timer1Timer();
  SaveScreenshot(form->Form.Handle(), "clock-panel");
}

}  // namespace
}  // namespace orvane::testing
