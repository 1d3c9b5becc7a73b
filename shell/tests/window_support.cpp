/*
 * Lets tests work a real window from outside: it lays out an application folder on disk, sends the
 * messages that user input would cause, and reads back tooltips, registry values and screen
 * pixels. The folder has to be prepared before the form opens, because start-up reads it. Input
 * sent with SendMessageW has been handled when the helper returns, while posted messages and
 * longer work need Pump or PumpUntil afterwards. Files are found and written below the folder that
 * BinaryDir gives.
 */
#include "window_support.h"

#include <shlobj.h>

#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine/text.h"
#include "shell/ui/control.h"
#include "engine/version.h"
#include "platform/folders.h"

namespace orvane::testing {

namespace {

// Common controls, OLE and the application title, once for the test program.
struct WindowEnvironment : ::testing::Environment {
  void SetUp() override {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_WIN95_CLASSES | ICC_DATE_CLASSES;
    InitCommonControlsEx(&controls);
    OleInitialize(nullptr);
    ui::SetApplicationTitle(kAppTitle);
  }
};
// The initialiser runs before main, which registers the environment in time for the first test.
// GoogleTest owns and deletes the object; the pointer exists only to make the call happen.
[[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment(new WindowEnvironment);

// PNG with stored (uncompressed) deflate blocks: enough for screenshots.
uint32_t Crc(const uint8_t* data, size_t n, uint32_t crc = 0xFFFFFFFF) {
  for (size_t i = 0; i < n; ++i) {
    crc ^= data[i];
    // The subtraction turns the low bit into a mask of all ones or all zeros, so the polynomial is
    // applied only when a 1 is shifted out. The result is returned without the final inversion,
    // which Chunk adds.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return crc;
}

// PNG and the zlib trailer store numbers with the high byte first: 320 goes out as 00 00 01 40.
void Be32(std::string& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<char>((v >> s) & 255));
}

void Chunk(std::string& png, const char* type, const std::string& data) {
  Be32(png, static_cast<uint32_t>(data.size()));
  // The checksum covers the type and the data but not the length, so the two are joined first.
  std::string body = std::string(type, 4) + data;
  png += body;
  Be32(png, Crc(reinterpret_cast<const uint8_t*>(body.data()), body.size()) ^ 0xFFFFFFFF);
}

void WritePng(const fs::path& path, int width, int height, const std::vector<uint8_t>& bgra) {
  std::string raw;
  for (int y = 0; y < height; ++y) {
    // Every PNG row starts with a filter byte; 0 means the pixels follow unfiltered.
    raw.push_back(0);
    for (int x = 0; x < width; ++x) {
      const uint8_t* p = &bgra[(static_cast<size_t>(y) * width + x) * 4];
      // The bitmap holds blue, green, red and a fourth byte; PNG wants red first, and the fourth
      // byte is dropped.
      raw.push_back(static_cast<char>(p[2]));
      raw.push_back(static_cast<char>(p[1]));
      raw.push_back(static_cast<char>(p[0]));
    }
  }
  std::string z = "\x78\x01";
  uint32_t a = 1, b = 0;
  // Adler-32 over the uncompressed rows. The new a must be ready before b adds it, and reducing at
  // every byte keeps both sums from overflowing.
  for (unsigned char ch : raw) a = (a + ch) % 65521, b = (b + a) % 65521;
  // A stored block has a 16-bit length, so it holds at most 65535 bytes: 100000 bytes become
  // blocks of 65535 and 34465, the last one flagged 1. The test for position 0 gives empty data
  // its one final block.
  for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
    size_t n = std::min<size_t>(65535, raw.size() - at);
    z.push_back(at + n >= raw.size() ? 1 : 0);
    z.push_back(static_cast<char>(n & 255)), z.push_back(static_cast<char>(n >> 8));
    // The length is followed by its complement, which deflate requires for stored blocks.
    z.push_back(static_cast<char>(~n & 255)), z.push_back(static_cast<char>((~n >> 8) & 255));
    z.append(raw, at, n);
    if (raw.empty()) break;
  }
  Be32(z, (b << 16) | a);
  std::string header;
  Be32(header, static_cast<uint32_t>(width));
  Be32(header, static_cast<uint32_t>(height));
  // The length is given because the string contains zero bytes, at which it would otherwise end.
  // It sets 8 bits per channel and plain RGB.
  header += std::string("\x08\x02\x00\x00\x00", 5);
  std::string png = "\x89PNG\r\n\x1a\n";
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", z);
  Chunk(png, "IEND", "");
  std::ofstream(path, std::ios::binary) << png;
}

}  // namespace

fs::path BinaryDir() {
  const char* dir = std::getenv("ORVANE_BINARY_DIR");
  std::string d = dir ? dir : ".";
  // A path from the root of a Unix system gets a drive letter, so /build becomes Z:/build.
  if (!d.empty() && d[0] == '/') d = "Z:" + d;
  return PathFromUtf8(d);
}

// Normalises the path and turns the slashes into backslashes, so that paths built in different
// ways compare equal as text.
std::string Utf8Path(const fs::path& path) { return PathToUtf8(path.lexically_normal().make_preferred()); }

fs::path Clip(const std::string& name) { return BinaryDir() / "shell" / "clips" / name; }

fs::path PrepareAppFolder(const std::string& name, bool withVirtualDub, int virtualDubStayMs) {
  fs::path dir = BinaryDir() / "shell" / "apps" / name;
  // Removes what an earlier run left; copy_file below would otherwise fail on the existing
  // VirtualDub.exe.
  platform::ShellDeleteFolder(Utf8Path(dir));  // copes with names outside the code page
  fs::create_directories(dir / "vcf");
  if (withVirtualDub) {
    fs::create_directories(dir / "VirtualDub");
    fs::path built = BinaryDir() / "bin" / "testing" / "VirtualDub.exe";
    fs::copy_file(built, dir / "VirtualDub" / "VirtualDub.exe");
    std::ofstream(dir / "VirtualDub" / "stay_ms.txt") << virtualDubStayMs;
  }
  // Binary mode keeps the line ends as written; text mode would turn each \r\n into \r\r\n.
  std::ofstream(dir / "vcf" / "xvid.vcf", std::ios::binary)
      << "VirtualDub.audio.SetMode(0);\r\n"
         "VirtualDub.video.SetCompression(0x64697678,0,10000,0,\"settings of the test codec\");\r\n"
         "VirtualDub.video.SetCompData(4,\"AAAAAA==\");\r\n";
  fs::create_directories(dir / "out");
  return dir;
}

void Pump(ui::Form& form, std::chrono::milliseconds atLeast) {
  auto until = std::chrono::steady_clock::now() + atLeast;
  // Messages are handled at least once, even with a time of zero, and in that case without
  // sleeping.
  do {
    form.ProcessMessages();
    if (atLeast.count()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  } while (std::chrono::steady_clock::now() < until);
}

void PickItem(ui::ComboBox& combo, int index) {
  combo.SetIndex(index);
  // Windows sends no CBN_SELCHANGE for a selection made by code, so it is sent to the parent by
  // hand. The control id stays 0; the combo is identified by the handle in lParam.
  SendMessageW(GetParent(combo.Handle()), WM_COMMAND, MAKEWPARAM(0, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(combo.Handle()));
}

void Click(ui::CheckBox& box) { SendMessageW(box.Handle(), BM_CLICK, 0, 0); }

void TypeChar(ui::Control& control, wchar_t ch) {
  HWND target = control.Handle();
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  // A combo box takes typed text in an inner edit window, which has to get the character. For
  // other controls the call fails and the control itself is the target.
  if (GetComboBoxInfo(target, &info) && info.hwndItem) target = info.hwndItem;
  SendMessageW(target, WM_CHAR, ch, 0);
}

void DropFiles(ui::Form& form, const std::vector<std::string>& paths) {
  std::wstring list;
  // WM_DROPFILES expects each path to end with a null and the list with one more. The list starts
  // right behind the DROPFILES header, as pFiles says.
  for (const std::string& p : paths) list += Utf8ToWide(p) + L'\0';
  list += L'\0';
  HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + list.size() * sizeof(wchar_t));
  auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
  drop->pFiles = sizeof(DROPFILES);
  drop->fWide = TRUE;
  std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), list.data(), list.size() * sizeof(wchar_t));
  GlobalUnlock(memory);
  SendMessageW(form.Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);  // the handler releases it
}

// Returns true as soon as the condition holds, without waiting if it already does, and false once
// the limit has passed. The wait ends on a message or after 50 ms, so a change that comes without
// a message is noticed too.
bool PumpUntil(ui::Form& form, const std::function<bool()>& condition, std::chrono::seconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > until) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    form.ProcessMessages();
  }
  return true;
}

void WaitForAdding(TFormMain& form) {
  EXPECT_TRUE(PumpUntil(form.Form, [&] { return !form.Adding(); })) << "the adding did not end";
}

namespace {

struct TooltipSearch {
  HWND owner, found;
};

BOOL CALLBACK FindTooltip(HWND hwnd, LPARAM lp) {
  auto* s = reinterpret_cast<TooltipSearch*>(lp);
  wchar_t cls[64] = L"";
  GetClassNameW(hwnd, cls, 64);
  // A thread can have several tooltip windows, so the owner must match as well as the class.
  // Returning TRUE goes on with the search.
  if (_wcsicmp(cls, TOOLTIPS_CLASSW) != 0 || GetWindow(hwnd, GW_OWNER) != s->owner) return TRUE;
  s->found = hwnd;
  return FALSE;
}

}  // namespace

std::string TooltipText(ui::Form& form, ui::Control& control) {
  TooltipSearch search{form.Handle(), nullptr};
  EnumThreadWindows(GetCurrentThreadId(), &FindTooltip, reinterpret_cast<LPARAM>(&search));
  if (!search.found) return {};
  std::wstring text(1024, L'\0');
  TTTOOLINFOW info{};
  // The V2 size leaves out the last field of the structure, which older common controls do not
  // know and refuse.
  info.cbSize = TTTOOLINFOW_V2_SIZE;
  info.hwnd = form.Handle();
  info.uId = reinterpret_cast<UINT_PTR>(control.Handle());
  info.lpszText = text.data();
  SendMessageW(search.found, TTM_GETTEXTW, text.size(), reinterpret_cast<LPARAM>(&info));
  // The buffer was filled with nulls, so if the tooltip knows no such control the result is an
  // empty string.
  text.resize(wcslen(text.c_str()));
  return WideToUtf8(text);
}

namespace {
constexpr wchar_t kVirtualDubKey[] = L"Software\\Freeware\\VirtualDub";
}  // namespace

void ResetVirtualDubPrefs() {
  HKEY key;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kVirtualDubKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    return;
  const BYTE prefs[6] = {9, 9, 9, 9, 9, 9};
  RegSetValueExW(key, L"Main prefs", 0, REG_BINARY, prefs, sizeof prefs);
  RegCloseKey(key);
}

// Returns -1 when the value is missing, is not binary, is larger than the 16-byte buffer or has
// fewer than three bytes, so a real priority byte of 0 stays distinct from failure.
int VirtualDubPriorityByte() {
  BYTE data[16] = {};
  DWORD size = sizeof data;
  if (RegGetValueW(HKEY_CURRENT_USER, kVirtualDubKey, L"Main prefs", RRF_RT_REG_BINARY, nullptr, data, &size) !=
          ERROR_SUCCESS ||
      size < 3)
    return -1;
  return data[2];
}

void SaveScreenshot(HWND window, const std::string& name, int belowBottom) {
  RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);  // paints still waiting
  RECT r;
  GetWindowRect(window, &r);
  // The extra height takes in menus that open below the window, but stops at the bottom of the
  // screen.
  r.bottom = std::min<LONG>(r.bottom + belowBottom, GetSystemMetrics(SM_CYSCREEN));
  const int w = r.right - r.left, h = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = w;
  // A negative height stores the top row first, the order in which WritePng reads; a positive one
  // would turn the picture upside down.
  info.bmiHeader.biHeight = -h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  // What is on the screen there, open menus included; a maximised window (which the test screen,
  // having no window manager, does not show) from its own drawing.
  if (IsZoomed(window)) {
    HDC own = GetWindowDC(window);
    BitBlt(memory, 0, 0, w, h, own, 0, 0, SRCCOPY);
    ReleaseDC(window, own);
  } else {
    BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
  }
  // GDI may still hold drawing back in a batch, so it is flushed before the bitmap's memory is
  // read directly.
  GdiFlush();
  // The pixels are copied here because deleting the bitmap frees the memory behind bits. At 32
  // bits a pixel the rows have no padding, so w * h * 4 bytes is the whole picture.
  std::vector<uint8_t> pixels(static_cast<const uint8_t*>(bits), static_cast<const uint8_t*>(bits) + w * h * 4);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  fs::path dir = BinaryDir() / "screenshots";
  fs::create_directories(dir);
  WritePng(dir / (name + ".png"), w, h, pixels);
}

}  // namespace orvane::testing
