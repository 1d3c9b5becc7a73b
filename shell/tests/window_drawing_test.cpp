// How the window draws: colours read back from the screen, and a move to a screen of another
// resolution.
#include "window_fixture.h"

namespace orvane::testing {
namespace {

using WindowDrawing = MainWindow;

// The colour on the screen at a point of the control, `fromRight` pixels left of its right edge.
COLORREF ScreenColour(ui::Control& c, int fromRight) {
  RedrawWindow(c.Owner().Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  RECT r;
  GetWindowRect(c.Handle(), &r);
  HDC screen = GetDC(nullptr);
  const COLORREF colour = GetPixel(screen, r.right - fromRight, (r.top + r.bottom) / 2);
  ReleaseDC(nullptr, screen);
  return colour;
}

TEST_F(WindowDrawing, ReadOnlyOutputFolderIsWhiteAndDisabledBoxesStayGrey) {
  Start("colours");
  TFormMain& f = *form;
  EXPECT_EQ(ScreenColour(f.edtDstDirectory, 8), GetSysColor(COLOR_WINDOW));
  ASSERT_FALSE(f.edtVideoSizeW.Enabled());
  EXPECT_EQ(ScreenColour(f.edtVideoSizeW, 8), GetSysColor(COLOR_BTNFACE));
  SaveScreenshot(f.Form.Handle(), "output-folder-white");
}

TEST_F(WindowDrawing, AnotherResolutionRescalesPlacesFontsAndPictures) {
  Start("dpi");
  TFormMain& f = *form;
  const int from = f.Form.Scale(96), to = from * 5 / 4;  // 120 at 96: the window still fits the test screen
  auto scaled = [&](int v) { return MulDiv(v, to, from); };
  const RECT priority = f.cbPriority.Bounds(), add = f.sbAdd.Bounds(), volume = f.speVolume.Bounds();
  LOGFONTW mark{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(f.lblLoadVcfOK.Handle(), WM_GETFONT, 0, 0)), sizeof mark, &mark);
  RECT window;
  GetWindowRect(f.Form.Handle(), &window);
  RECT suggested{window.left, window.top, window.left + scaled(window.right - window.left),
                 window.top + scaled(window.bottom - window.top)};
  SendMessageW(f.Form.Handle(), WM_DPICHANGED, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(&suggested));
  Pump(f.Form);

  RECT client;
  GetClientRect(f.Form.Handle(), &client);
  EXPECT_EQ(client.right, MulDiv(427, to, 96));
  EXPECT_EQ(client.bottom, MulDiv(491, to, 96));
  EXPECT_EQ(f.StatusBar1.Bounds().bottom, client.bottom);
  const RECT nowPriority = f.cbPriority.Bounds(), nowAdd = f.sbAdd.Bounds(), nowVolume = f.speVolume.Bounds();
  EXPECT_NEAR(nowPriority.left, scaled(priority.left), 1);
  EXPECT_NEAR(nowPriority.top, scaled(priority.top), 1);
  EXPECT_NEAR(nowPriority.right - nowPriority.left, scaled(priority.right - priority.left), 1);
  EXPECT_NEAR(nowAdd.right - nowAdd.left, scaled(add.right - add.left), 1);
  EXPECT_NEAR(nowAdd.bottom - nowAdd.top, scaled(add.bottom - add.top), 1);
  // The spin edit grows with its arrows beside it, which take their own width again.
  EXPECT_NEAR(nowVolume.left, scaled(volume.left), 1);
  EXPECT_GE(nowVolume.right - nowVolume.left, scaled(volume.right - volume.left) - 1);

  LOGFONTW form{}, nowMark{};
  GetObjectW(f.Form.Font(), sizeof form, &form);
  EXPECT_EQ(form.lfHeight, -MulDiv(8, to, 72));
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(f.lblLoadVcfOK.Handle(), WM_GETFONT, 0, 0)), sizeof nowMark,
             &nowMark);
  EXPECT_EQ(nowMark.lfHeight, scaled(mark.lfHeight));
  EXPECT_EQ(nowMark.lfWeight, FW_BOLD);
  SaveScreenshot(f.Form.Handle(), "dpi-120");
}

}  // namespace
}  // namespace orvane::testing
