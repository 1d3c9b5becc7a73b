// A small host of ours: loads the plug-in by file name as VirtualDub does,
// registers its filter, and runs an instance over frames of a subtitle set.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#if defined(_WIN32)
#  include <windows.h>
#else
#  include <dlfcn.h>
#  include <unistd.h>
#endif

#include "filter/caprel/caprel.h"
#include "filter/caprel/tests/vobsub_writer.h"
#include "filter/caprel/utf8.h"
#include "filter/vd_interface.h"

namespace {

namespace fs = std::filesystem;

#if defined(_WIN32)
// A null module handle names the running program, so the plug-in is looked for beside the test
// program, whatever the current directory is.
fs::path ProgramFolder() {
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  return fs::path(path).parent_path();
}
const wchar_t* const kPluginName = L"caprel_vd.vdf";
#else
// /proc/self/exe links to the running program itself, so here too the current directory plays no
// part.
fs::path ProgramFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }
const char* const kPluginName = "caprel_vd.so";
#endif

// Keeps the module loaded for the life of the object. The entry points, and the filter definition
// the module registers, lie in the module or belong to it, so they must not be used once this
// object is gone.
class Plugin {
 public:
  Plugin() {
    const fs::path path = ProgramFolder() / kPluginName;
#if defined(_WIN32)
    module_ = LoadLibraryW(path.c_str());
#else
    // RTLD_NOW resolves the plug-in's symbols at load, so an undefined function makes the load
    // fail here instead of at a later call. RTLD_LOCAL keeps its symbols from serving modules
    // loaded after it.
    module_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
#endif
    if (module_) {
      init = reinterpret_cast<vd::ModuleInitProc>(Symbol("VirtualdubFilterModuleInit2"));
      deinit = reinterpret_cast<vd::ModuleDeinitProc>(Symbol("VirtualdubFilterModuleDeinit"));
    }
  }
  ~Plugin() {
#if defined(_WIN32)
    if (module_) FreeLibrary(static_cast<HMODULE>(module_));
#else
    if (module_) dlclose(module_);
#endif
  }
  // A file that loads but lacks one of the two entry points counts as not loaded.
  bool loaded() const { return module_ && init && deinit; }

  vd::ModuleInitProc init = nullptr;
  vd::ModuleDeinitProc deinit = nullptr;

 private:
  void* Symbol(const char* name) {
#if defined(_WIN32)
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module_), name));
#else
    return dlsym(module_, name);
#endif
  }
  void* module_ = nullptr;
};

// What our host functions saw.
struct HostLog {
  vd::FilterModule* module = nullptr;
  vd::FilterDefinition* definition = nullptr;
  int size = 0;
  // Set by a test before module init to make AddFilter return null.
  bool refuse = false;
  vd::FilterRegistration* removed = nullptr;
};
// Global because the host functions get no pointer of the test's own through which to reach it;
// SetUp clears it, so nothing is carried over from an earlier test.
HostLog hostLog;
// Only the address matters: it serves as the opaque registration handle, and the test expects that
// same address back at module deinit.
int registrationToken;

// Keeps the pointer to the definition, not a copy; InstanceTest later makes its calls through it.
vd::FilterRegistration* VD_CDECL AddFilter(vd::FilterModule* module, vd::FilterDefinition* definition, int size) {
  hostLog.module = module;
  hostLog.definition = definition;
  hostLog.size = size;
  return hostLog.refuse ? nullptr : reinterpret_cast<vd::FilterRegistration*>(&registrationToken);
}

void VD_CDECL RemoveFilter(vd::FilterRegistration* registration) { hostLog.removed = registration; }

const vd::HostFunctions kHost = {AddFilter, RemoveFilter};

// The plug-in is loaded by the member's constructor, before SetUp runs, and unloaded by its
// destructor, after TearDown.
class HostTest : public testing::Test {
 protected:
  void SetUp() override {
    hostLog = {};
    ASSERT_TRUE(plugin.loaded()) << "caprel_vd did not load from " << ProgramFolder();
  }
  Plugin plugin;
  vd::FilterModule module{};
};

TEST_F(HostTest, RegistersTheFilterAndRemovesItAtDeinit) {
  // Both start at 0, so the 4s checked below can only have been written by the plug-in.
  int version = 0, compatible = 0;
  ASSERT_EQ(plugin.init(&module, &kHost, version, compatible), 0);
  EXPECT_EQ(version, 4);
  EXPECT_EQ(compatible, 4);
  ASSERT_NE(hostLog.definition, nullptr);
  EXPECT_EQ(hostLog.module, &module);
  EXPECT_EQ(hostLog.size, int(sizeof(vd::FilterDefinition)));
  const vd::FilterDefinition& d = *hostLog.definition;
  EXPECT_STREQ(d.name, "Caprel 2.19");
  EXPECT_STREQ(d.description, "Adds subtitles from a vob sequence.");
  ASSERT_NE(d.maker, nullptr);
  EXPECT_EQ(d.instanceDataSize, int(sizeof(MyFilterData)));
#if defined(__i386__)
  // The definition has 18 fields of four bytes each in a 32-bit build: 18 * 4 = 72.
  EXPECT_EQ(hostLog.size, 72);
  EXPECT_EQ(d.instanceDataSize, 28);
#endif
  // The callbacks have different function types; the casts let one list hold them all.
  for (const void* callback : {(void*)d.init, (void*)d.deinit, (void*)d.run, (void*)d.param, (void*)d.config,
                               (void*)d.string, (void*)d.start, (void*)d.end, (void*)d.scriptString})
    EXPECT_NE(callback, nullptr);
  ASSERT_NE(d.script, nullptr);
  EXPECT_EQ(d.script->lookup, nullptr);
  EXPECT_EQ(d.script->objects, nullptr);
  const vd::ScriptFunction* f = d.script->functions;
  EXPECT_STREQ(f[0].name, "Config");
  EXPECT_STREQ(f[0].signature, "0s");
  EXPECT_STREQ(f[1].name, "Config");
  EXPECT_STREQ(f[1].signature, "0siii");  // the set, its language, time offset and opacity
  // The all-zero entry ends the table. RunScript walks the table until it meets a null function,
  // so it depends on this entry.
  EXPECT_TRUE(f[2].function == nullptr && f[2].name == nullptr && f[2].signature == nullptr);

  plugin.deinit(&module, &kHost);
  EXPECT_EQ(hostLog.removed, reinterpret_cast<vd::FilterRegistration*>(&registrationToken));
}

TEST_F(HostTest, RefusedRegistrationFailsModuleInit) {
  hostLog.refuse = true;
  int version = 0, compatible = 0;
  EXPECT_EQ(plugin.init(&module, &kHost, version, compatible), 1);
  // A refused registration leaves the version as the caller set it.
  EXPECT_EQ(version, 0);
}

// One filter instance over 720x576 frames, bottom-up, filled with one colour.
class InstanceTest : public HostTest {
 protected:
  static constexpr int kWidth = 720, kHeight = 576;
  // The four bytes differ from one another and from FF, so swapped channels or a changed top byte
  // show up in a comparison.
  static constexpr std::uint32_t kBackground = 0x11336699u;

  void SetUp() override {
    HostTest::SetUp();
    int version, compatible;
    ASSERT_EQ(plugin.init(&module, &kHost, version, compatible), 0);
    def = hostLog.definition;
    // The host owns the instance data: a zeroed block of the size the definition asks for. It has
    // to exist before the filter's init is called.
    data.assign(std::size_t(def->instanceDataSize), 0);
    frame.assign(std::size_t(kWidth) * kHeight, kBackground);
    // 32-bit pixels in packed rows: pitch 720 * 4 = 2880 bytes, modulo 0, size 2880 * 576 =
    // 1658880 bytes. The picture points into the frame vector, which must therefore not be resized
    // afterwards.
    source = {nullptr, frame.data(), nullptr, 32, kWidth, kHeight, kWidth * 4, 0, kWidth * kHeight * 4, 0, 0,
              nullptr};
    fa.definition = def;
    fa.instanceData = data.data();
    fa.destination = &destination;
    fa.source = &source;
    fa.frameState = &frameState;
    ASSERT_EQ(def->init(&fa, &kHost), 0);
  }
  // Undoes SetUp in reverse, the instance before the module. The definition is still null if
  // module init failed, and then there is neither to undo.
  void TearDown() override {
    if (def) {
      def->deinit(&fa, &kHost);
      plugin.deinit(&module, &kHost);
    }
  }

  // Calls the one-string form directly, without going through script text. A script string is
  // passed as the address of a pointer to writable, zero-terminated text, hence the copy; the copy
  // lives only until this method returns.
  void Config(const std::string& path) {
    std::vector<char> text(path.begin(), path.end());
    text.push_back('\0');
    char* pointer = text.data();
    vd::ScriptValue arg{};
    arg.type = vd::kScriptString;
    arg.value.s = &pointer;
    def->script->functions[0].function(nullptr, &fa, &arg, 1);
  }
  // The callback is given no buffer length. The longest text expected in these tests is 2 + 255 +
  // 1 = 258 characters, which fits in 300 with its terminator.
  std::string ListText() {
    char buffer[300] = "";
    def->string(&fa, &kHost, buffer);
    return buffer;
  }
  // The zeroed buffer reads as an empty string if the callback writes nothing; the callback's own
  // result goes to the optional pointer.
  std::string ScriptText(bool* result = nullptr) {
    std::vector<char> buffer(4096, '\0');
    const bool r = def->scriptString(&fa, &kHost, buffer.data(), int(buffer.size()));
    if (result) *result = r;
    return buffer.data();
  }
  // Reads one call as the host's script parser does: Name(argument, ...), each a
  // string in double quotes, where a backslash takes the next byte as it is, or a
  // whole number; then calls the function of that name and signature.
  void RunScript(const std::string& text) {
    std::size_t at = text.find('(');
    ASSERT_NE(at, std::string::npos) << text;
    ASSERT_EQ(text.back(), ')') << text;
    const std::string name = text.substr(0, at++);
    // Deques, because growing one at the end leaves its existing elements where they are. The
    // arguments hold addresses of these strings and pointers, which a growing vector would move.
    std::deque<std::string> strings;
    std::deque<char*> pointers;
    std::vector<vd::ScriptValue> args;
    std::string signature = "0";
    // Stops at the closing parenthesis, the last character. For Config("a", 0, 5, 90) the
    // signature grows from "0" to "0siii".
    while (at < text.size() - 1) {
      vd::ScriptValue arg{};
      if (text[at] == '"') {
        std::string& value = strings.emplace_back();
        for (++at; at < text.size() && text[at] != '"'; ++at) {
          // Steps over the backslash and takes the next byte unseen, so an escaped quote does not
          // end the string and a doubled backslash gives one.
          if (text[at] == '\\') ++at;
          value += text[at];
        }
        ++at;
        arg.type = vd::kScriptString;
        arg.value.s = &pointers.emplace_back(value.data());
        signature += 's';
      } else {
        const std::size_t end = text.find_first_of(",)", at);
        arg.type = vd::kScriptInt;
        arg.value.i = std::stoi(text.substr(at, end - at));
        at = end;
        signature += 'i';
      }
      args.push_back(arg);
      if (text.compare(at, 2, ", ") == 0) at += 2;
    }
    // Config is in the table twice, so the name alone does not decide; the signature built from
    // the arguments picks the form.
    for (const vd::ScriptFunction* f = def->script->functions; f->function; ++f) {
      if (name == f->name && signature == f->signature) return f->function(nullptr, &fa, args.data(), int(args.size()));
    }
    FAIL() << "no function " << name << " of signature " << signature;
  }
  // A new instance in the place of the old one, as when a job runs.
  void Renew() {
    // Deinit comes before the zeroing, while the plug-in can still reach what its instance data
    // points to. The block keeps its address, so the activation record stays valid.
    def->deinit(&fa, &kHost);
    std::fill(data.begin(), data.end(), 0);
    ASSERT_EQ(def->init(&fa, &kHost), 0);
  }
  // Runs one frame at a source time; the frame starts out in the background colour.
  void RunAt(int ms) {
    // Without the refill, pixels drawn by an earlier run would be counted by Changed.
    std::fill(frame.begin(), frame.end(), kBackground);
    frameState.sourceFrameMs = ms;
    ASSERT_EQ(def->run(&fa, &kHost), 0);
  }
  // Rows are stored from the bottom up: At(100, 500) reads row 576 - 1 - 500 = 75, index 75 * 720
  // + 100 = 54100.
  std::uint32_t At(int x, int y) const { return frame[std::size_t(kHeight - 1 - y) * kWidth + x]; }  // y from the top
  int Changed() const { return int(std::count_if(frame.begin(), frame.end(), [](std::uint32_t p) { return p != kBackground; })); }

  // A set with one white, opaque 40x20 subpicture at (100, 500), shown from 1000 ms for 2002 ms.
  static caprel::fixture::VobSub Set(int fadeInMs) {
    caprel::fixture::VobSub set;
    set.fadeInMs = fadeInMs;
    caprel::fixture::Subpicture picture;
    picture.startMs = 1000;
    picture.x = 100;
    picture.y = 500;
    picture.rows.assign(20, std::string(40, '1'));
    set.languages.push_back({"en", 0, {picture}});
    return set;
  }
  fs::path WriteSet(int fadeInMs) { return WriteSet(Set(fadeInMs)); }
  fs::path WriteSet(const caprel::fixture::VobSub& set) {
    // Named after the test: ctest runs the tests side by side.
    const fs::path base = fs::path(testing::TempDir()) /
                          (std::string("caprel_vd_") + testing::UnitTest::GetInstance()->current_test_info()->name());
    caprel::fixture::WriteVobSub(set, base);
    return base;
  }
  MyFilterData& Mfd() { return *reinterpret_cast<MyFilterData*>(data.data()); }
  // The file's language, time offset and opacity, set as the dialog sets them. The
  // host does not link the library, so no check may look for its type information.
  struct Settings {
    int language, timeOffsetMs, opacity;
  };
  __attribute__((no_sanitize("vptr"))) Settings FileSettings() {
    const CCaprelFile& f = *Mfd().file;
    return {f.CurrentLanguage, f.TimeOffsetMs, f.BaseOpacity};
  }
  // What choosing the set in the configuration dialog does: the set opened by its wide name.
  void OpenByWideName(const std::wstring& path) {
    auto* file = new CCaprelFile(0, nullptr);
    if (!file->Open(CString{path}, true)) {
      delete file;
      FAIL() << "the set did not open by its wide name";
    }
    delete Mfd().file;
    Mfd().file = file;
  }
  __attribute__((no_sanitize("vptr"))) void SetFileSettings(const Settings& s) {
    CCaprelFile& f = *Mfd().file;
    f.CurrentLanguage = s.language;
    f.TimeOffsetMs = s.timeOffsetMs;
    f.BaseOpacity = s.opacity;
  }

  // Stays null until module init has succeeded; TearDown relies on that.
  vd::FilterDefinition* def = nullptr;
  std::vector<std::uint8_t> data;
  std::vector<std::uint32_t> frame;
  vd::Picture source{}, destination{};
  vd::FrameState frameState{};
  vd::FilterActivation fa{};
};

TEST_F(InstanceTest, WithoutASetNothingStartsAndNoTextIsGiven) {
  EXPECT_EQ(def->start(&fa, &kHost), 1);
  EXPECT_EQ(ListText(), "");
  // Starts as true, so the false expected below must come from the callback.
  bool result = true;
  EXPECT_EQ(ScriptText(&result), "");
  EXPECT_FALSE(result);
#if !defined(_WIN32)
  EXPECT_EQ(def->config(&fa, &kHost, nullptr), 1) << "no open dialog here: not confirmed";
#endif
  // A set that cannot be found leaves the instance as if none had been given: start still returns
  // 1 and the list text stays empty, while end returns 0 all the same.
  Config((fs::path(testing::TempDir()) / "missing.idx").string());
  EXPECT_EQ(def->start(&fa, &kHost), 1);
  EXPECT_EQ(ListText(), "");
  EXPECT_EQ(def->end(&fa, &kHost), 0);
}

#if !defined(_WIN32)
TEST_F(InstanceTest, UnconfirmedDialogKeepsTheSet) {
  Config(WriteSet(0).string() + ".idx");
  auto& mfd = Mfd();
  // A value set beforehand shows that an unconfirmed dialog leaves the flag alone as well as the
  // set.
  mfd.configFlag = 1;
  EXPECT_EQ(def->config(&fa, &kHost, nullptr), 1);  // this platform's dialog never confirms
  EXPECT_EQ(mfd.configFlag, 1);
  EXPECT_EQ(def->start(&fa, &kHost), 0);
}
#endif

TEST_F(InstanceTest, OutputLayoutFollowsTheSource) {
  // Values other than zero, since the destination record starts zeroed and would otherwise match
  // without being filled in.
  source.modulo = 12;
  source.offset = 34;
  EXPECT_EQ(def->param(&fa, &kHost), 0);
  EXPECT_EQ(destination.pitch, source.pitch);
  EXPECT_EQ(destination.modulo, 12);
  EXPECT_EQ(destination.offset, 34);
}

TEST_F(InstanceTest, DrawsTheSubpictureWhileItIsShown) {
  const fs::path base = WriteSet(0);
  Config((base.string() + ".idx"));
  ASSERT_EQ(def->start(&fa, &kHost), 0);
  // rfind with position 0 looks only at the start, so this checks the prefix and leaves the
  // language name open.
  EXPECT_EQ(ListText().rfind(" (", 0), 0u);
  // The script text names the set without the ".idx" it was opened with, and with forward slashes
  // on every platform.
  std::string title = base.string();
  std::replace(title.begin(), title.end(), '\\', '/');
  bool result = false;
  EXPECT_EQ(ScriptText(&result), "Config(\"" + title + "\")");
  EXPECT_TRUE(result);

  RunAt(500);
  EXPECT_EQ(Changed(), 0) << "before the subpicture";
  RunAt(1500);
  // The picture covers x 100 to 139 and y 500 to 519, 800 pixels. The checks below take both end
  // corners and the pixel just left of it.
  EXPECT_EQ(Changed(), 40 * 20);
  EXPECT_EQ(At(100, 500), 0xFFFFFFFFu) << "opaque white, all four bytes";
  EXPECT_EQ(At(139, 519), 0xFFFFFFFFu);
  EXPECT_EQ(At(99, 500), kBackground);
  // The end time is exclusive: at 1000 + 2002 = 3002 ms the picture is already gone.
  RunAt(1000 + 2002);
  EXPECT_EQ(Changed(), 0) << "display time over";
  EXPECT_EQ(def->end(&fa, &kHost), 0);
}

TEST_F(InstanceTest, FadesInWithTheSetsFadeTime) {
  Config(WriteSet(500).string() + ".idx");
  ASSERT_EQ(def->start(&fa, &kHost), 0);
  RunAt(1250);  // half-way through the fade-in: w = 32768
  const std::uint32_t d = kBackground;
  // Half-way, each colour byte is the mean of white and background, rounded down: 33 gives 99, 66
  // gives B2 and 99 gives CC, in hex. The top byte keeps its 11, so the pixel is 1199B2CC; a fully
  // opaque pixel has all four bytes written instead.
  std::uint32_t expected = d & 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) expected |= ((0xFFu + ((d >> shift) & 0xFF)) / 2) << shift;
  EXPECT_EQ(At(100, 500), expected);
}

// What the dialog chooses is in the script text, and the text read back gives the
// same state, the same frames and the same text.
TEST_F(InstanceTest, ScriptTextKeepsTheChosenSettings) {
  caprel::fixture::VobSub set = Set(0);
  // Same display time but another place, size and pixel value, so a frame drawn in the wrong
  // language cannot equal the right one.
  caprel::fixture::Subpicture german = set.languages[0].subpictures[0];
  german.x = 300;
  german.rows.assign(10, std::string(30, '2'));
  set.languages.push_back({"de", 1, {german}});
  set.alphaPercent = 90;
  set.timeOffsetMs = 200;
  const fs::path base = WriteSet(set);
  std::string title = base.string();
  std::replace(title.begin(), title.end(), '\\', '/');
  struct Case {
    const char* what;
    int language, timeOffsetMs, opacity;
    const char* arguments;  // after the path; none: the one-string form
  } cases[] = {
      {"the set's own", 0, 200, 90, ""},
      {"another language", 1, 200, 90, ", 1, 200, 90"},
      {"a time offset", 0, -700, 90, ", 0, -700, 90"},
      {"an opacity", 0, 200, 40, ", 0, 200, 40"},
      {"all three", 1, 0, 0, ", 1, 0, 0"},
  };
  for (const Case& c : cases) {
    // A fresh instance opens the set again, so the settings of the case before do not carry over.
    Renew();
    Config(base.string());
    ASSERT_NE(Mfd().file, nullptr);
    SetFileSettings({c.language, c.timeOffsetMs, c.opacity});
    // Settings equal to the set's own give the one-string form; as soon as one differs, all three
    // are written.
    const std::string text = ScriptText();
    EXPECT_EQ(text, "Config(\"" + title + "\"" + c.arguments + ")") << c.what;
    // The picture shows from 1000 to 3002 ms. Moved by 700 ms either way that span still holds
    // 1900, so each case compares frames within the display time.
    RunAt(1900);
    const std::vector<std::uint32_t> drawn = frame;

    // The second instance starts from zeroed data, so the settings checked below can only come
    // from the script text and the set.
    Renew();
    RunScript(text);
    ASSERT_NE(Mfd().file, nullptr) << c.what;
    const Settings read = FileSettings();
    EXPECT_EQ(read.language, c.language) << c.what;
    EXPECT_EQ(read.timeOffsetMs, c.timeOffsetMs) << c.what;
    EXPECT_EQ(read.opacity, c.opacity) << c.what;
    EXPECT_EQ(ScriptText(), text) << c.what;
    RunAt(1900);
    // Compared as one condition, so a failure prints the case and not 414720 pixels.
    EXPECT_TRUE(frame == drawn) << c.what;
  }
}

// Values no dialog gives: the set keeps its own language, the opacity stays a percentage.
TEST_F(InstanceTest, ScriptSettingsOutsideTheSetAreKeptInBounds) {
  std::string path = WriteSet(0).string();
  std::replace(path.begin(), path.end(), '\\', '/');  // a script string's backslash escapes
  struct Case {
    const char* arguments;
    int language, timeOffsetMs, opacity;
  } cases[] = {{", 9, 5, 250", 0, 5, 100}, {", -1, -5, -3", 0, -5, 0}, {", 0, 2147483647, 100", 0, 2147483647, 100}};
  for (const Case& c : cases) {
    Renew();
    RunScript("Config(\"" + path + "\"" + c.arguments + ")");
    ASSERT_NE(Mfd().file, nullptr) << c.arguments;
    const Settings read = FileSettings();
    EXPECT_EQ(read.language, c.language) << c.arguments;
    EXPECT_EQ(read.timeOffsetMs, c.timeOffsetMs) << c.arguments;
    EXPECT_EQ(read.opacity, c.opacity) << c.arguments;
  }
}

#if defined(_WIN32)
std::string EightBit(const std::wstring& text) {
  const int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string out(std::size_t(n), '\0');
  BOOL lost = FALSE;
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.c_str(), -1, out.data(), n, nullptr, &lost);
  out.pop_back();
  return lost ? std::string() : out;
}
fs::path PathOf(const std::wstring& text) { return fs::path(text); }
#else
std::string EightBit(const std::wstring& text) { return caprel::ToUtf8(text); }
fs::path PathOf(const std::wstring& text) { return fs::path(EightBit(text)); }
#endif

// Chinese folder and file names past 255 bytes, with characters whose second GBK byte
// is a backslash (籠 BB 5C, 運 DF 5C, 誠 D5 5C): the text names the same bytes again.
TEST_F(InstanceTest, ChinesePathsReadBackToTheSameBytes) {
  std::wstring temp;
  for (const char c : testing::TempDir()) temp += wchar_t(static_cast<unsigned char>(c));  // ASCII here
  // The two names have 64 and 61 characters. In GBK that is 250 bytes, 255 with the separator and
  // ".idx", so the temporary folder in front takes the path past 255. In UTF-8 the names are 192
  // and 187 bytes with the extension, each within the 255 that Linux file systems commonly allow
  // for one name.
  const std::wstring folder = temp + L"字幕籠運" + std::wstring(60, L'誠');
  const std::wstring base = folder + L"/" + std::wstring(60, L'籠') + L"运";
  const std::string path = EightBit(base + L".idx");
#if defined(_WIN32)
  if (GetACP() != 936 || path.empty()) GTEST_SKIP() << "the ANSI code page here is " << GetACP() << ", not GBK";
  EXPECT_NE(path.find("\xBB\x5C"), std::string::npos);
#endif
  ASSERT_GT(path.size(), 255u);
  fs::create_directories(PathOf(folder));
  caprel::fixture::WriteVobSub(Set(0), PathOf(base));

  Config(path);
  ASSERT_EQ(def->start(&fa, &kHost), 0) << "the set did not open";
  // An offset that is not the set's own brings out the long form, so more arguments have to be
  // read after the escaped path.
  SetFileSettings({0, 100, 100});
  const std::string text = ScriptText();
  std::wstring wideTitle = base;
  // Slashes are changed in the wide text, before conversion. In GBK bytes the same replacement
  // would also hit the second byte of 籠 and spoil the character.
  std::replace(wideTitle.begin(), wideTitle.end(), L'\\', L'/');
  const std::string title = EightBit(wideTitle);
  std::string escaped;
  // Works on bytes, as RunScript does: BB 5C is written as BB 5C 5C and read back as BB 5C.
  for (char c : title) (c == '\\' ? escaped += "\\\\" : escaped += c);
  EXPECT_EQ(text, "Config(\"" + escaped + "\", 0, 100, 100)");

  Renew();
  RunScript(text);
  ASSERT_EQ(def->start(&fa, &kHost), 0) << "the set read back did not open";
  EXPECT_EQ(ScriptText(), text);
  RunAt(1600);
  EXPECT_EQ(Changed(), 40 * 20);
  // The instance lets go of the set before its folder is deleted.
  Renew();
  fs::remove_all(PathOf(folder));
}

// Hangul and an emoji have no GBK form: the text names the index file by its short form,
// and reading it back opens the set again, with the same frames and the same text.
TEST_F(InstanceTest, PathsOutsideTheCodePageReopenFromTheScriptText) {
  std::wstring temp;
  for (const char c : testing::TempDir()) temp += wchar_t(static_cast<unsigned char>(c));  // ASCII here
  // Of this process: the test runs in the Chinese locale too, maybe at the same time.
#if defined(_WIN32)
  const std::wstring process = std::to_wstring(GetCurrentProcessId());
#else
  const std::wstring process = std::to_wstring(getpid());
#endif
  const std::wstring folder = temp + L"자막\U0001F600字幕" + process;
  const std::wstring base = folder + L"/한국어\U0001F3AC";
  fs::create_directories(PathOf(folder));
  caprel::fixture::WriteVobSub(Set(0), PathOf(base));

  OpenByWideName(base + L".idx");
  ASSERT_EQ(def->start(&fa, &kHost), 0);
  SetFileSettings({0, 100, 100});
  bool written = false;
  const std::string text = ScriptText(&written);
  ASSERT_TRUE(written) << "no text that reopens the set";
  EXPECT_EQ(text.find('?'), std::string::npos) << text;
  RunAt(1600);
  const std::vector<std::uint32_t> drawn = frame;
  EXPECT_EQ(Changed(), 40 * 20);

  Renew();
  RunScript(text);
  ASSERT_EQ(def->start(&fa, &kHost), 0) << "the text read back did not open the set: " << text;
  EXPECT_EQ(ScriptText(), text);
  RunAt(1600);
  EXPECT_TRUE(frame == drawn);
  Renew();
  fs::remove_all(PathOf(folder));
}

// A set named relative to the folder current at Config is found there, both files, whatever
// folder is current when the frames run; the script text names it whole.
TEST_F(InstanceTest, ARelativePathIsTakenFromTheFolderItWasGivenIn) {
  const fs::path base = WriteSet(0);
  const fs::path folder = base.parent_path(), before = fs::current_path();
  const fs::path other = fs::path(base) += "_elsewhere";
  fs::create_directories(other);
  std::string title = base.string();
  std::replace(title.begin(), title.end(), '\\', '/');
  struct Case {
    const char* what;
    fs::path current;
    std::string given;
  } cases[] = {
      {"a script's index file", folder, base.filename().string() + ".idx"},
      {"a job list's title", folder, base.filename().string()},
      {"from a folder above", folder.parent_path(), (folder.filename() / base.filename()).string()},
  };
  for (const Case& c : cases) {
    Renew();
    fs::current_path(c.current);
    Config(c.given);
    fs::current_path(other);
    EXPECT_EQ(def->start(&fa, &kHost), 0) << c.what;
    EXPECT_EQ(ScriptText(), "Config(\"" + title + "\")") << c.what;
    RunAt(1500);
    EXPECT_EQ(Changed(), 40 * 20) << c.what;
  }
  fs::current_path(before);
  fs::remove_all(other);
}

// Without its picture stream a set would draw nothing: the start fails instead.
TEST_F(InstanceTest, ASetWithoutItsStreamIsRefusedAtStart) {
  const fs::path base = WriteSet(0);
  const fs::path sub = fs::path(base) += ".sub";
  Config(base.string());
  ASSERT_EQ(def->start(&fa, &kHost), 0);
  fs::remove(sub);
  EXPECT_EQ(def->start(&fa, &kHost), 1) << "the stream went after Config";
  Renew();
  Config(base.string());
  EXPECT_EQ(def->start(&fa, &kHost), 1) << "no stream at Config";
}

// 1638 x 1638 pixels at 1000 %: a picture of 16380 x 16380 of which only the frame is drawn.
TEST_F(InstanceTest, HugeScaleDrawsOnlyWhatLandsInTheFrame) {
  caprel::fixture::VobSub set = Set(0);
  set.scaleXPercent = set.scaleYPercent = 1000;
  set.languages[0].subpictures[0].x = 0;
  set.languages[0].subpictures[0].y = 0;
  set.languages[0].subpictures[0].rows.assign(1638, std::string(1638, '1'));
  Config(WriteSet(set).string());
  ASSERT_EQ(def->start(&fa, &kHost), 0);
  RunAt(1500);
  EXPECT_EQ(Changed(), kWidth * kHeight);
  // The working picture may hold at most 720 * 576 = 414720 pixels; the whole scaled picture would
  // have 268304400.
  EXPECT_LE(Mfd().pictureCapacity, std::uint32_t{kWidth} * kHeight);
}

// Offsets at the ends of the 32-bit range: nothing to draw, and the frame passes unchanged.
TEST_F(InstanceTest, ExtremeOffsetsPassTheFrameUnchanged) {
  constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
  struct Case {
    const char* what;
    int timeOffsetMs, orgX, orgY, frameMs;
  } cases[] = {
      {"time offset at the bottom", kMin, 0, 0, 1500},
      {"time offset at the bottom, last frame time", kMin, 0, 0, kMax},
      {"time offset at the top", kMax, 0, 0, kMin},
      {"origin far left", 0, kMin, 0, 1500},
      {"origin far right", 0, kMax, 0, 1500},
      {"origin far up", 0, 0, kMin, 1500},
      {"origin far down", 0, 0, kMax, 1500},
  };
  // One instance serves all cases: each Config call replaces the set of the case before.
  for (const Case& c : cases) {
    caprel::fixture::VobSub set = Set(0);
    set.timeOffsetMs = c.timeOffsetMs;
    set.orgX = c.orgX;
    set.orgY = c.orgY;
    Config(WriteSet(set).string());
    ASSERT_EQ(def->start(&fa, &kHost), 0) << c.what;
    // Sums at these limits leave the 32-bit range: x 100 plus an origin of 2147483647 would wrap
    // to -2147483549. A wrapped position or time could bring the picture back into view.
    RunAt(c.frameMs);
    EXPECT_EQ(Changed(), 0) << c.what;
  }
}

// A "langidx:" naming no stream of the set: the first stream is shown and named.
TEST_F(InstanceTest, LangidxThatNamesNoStreamDrawsTheFirstStream) {
  caprel::fixture::VobSub set = Set(0);
  set.languages[0].index = 3;
  set.languages[0].id = "fr";
  set.langIdx = 5;
  Config(WriteSet(set).string());
  ASSERT_EQ(def->start(&fa, &kHost), 0);
  EXPECT_THAT(ListText(), testing::AnyOf(" (French)", " (" + EightBit(L"法语") + ")", " (" + EightBit(L"法語") + ")"));
  RunAt(1500);
  EXPECT_EQ(Changed(), 40 * 20);
}

// The language named in the user's language: English natively, where there is no
// interface language; under Wine in the language each locale's run names.
TEST_F(InstanceTest, ListTextNamesTheLanguageInTheUsersLanguage) {
  const char* run = std::getenv("ORVANE_INTERFACE_LANGUAGE");
  std::string language = run ? run : "";
#if defined(_WIN32)
  if (language.empty()) GTEST_SKIP() << "checked by the runs in each interface language";
#else
  language = "english";
#endif
  const std::wstring name = language == "simplified" ? L"韩语" : language == "traditional" ? L"韓語" : L"Korean";
  caprel::fixture::VobSub set = Set(0);
  set.languages[0].id = "ko";
  Config(WriteSet(set).string());
  ASSERT_EQ(def->start(&fa, &kHost), 0);
  EXPECT_EQ(ListText(), " (" + EightBit(name) + ")");
}

// An id in GBK bytes names the language as the ANSI code page reads it.
TEST_F(InstanceTest, GbkLanguageIdIsReadInTheAnsiCodePage) {
#if defined(_WIN32)
  if (GetACP() != 936) GTEST_SKIP() << "the ANSI code page here is " << GetACP() << ", not GBK";
#endif
  caprel::fixture::VobSub set = Set(0);
  set.languages[0].id = "\xD6\xD0\xCE\xC4\xBC\xF2\xCC\xE5";  // 中文简体
  Config(WriteSet(set).string());
  ASSERT_EQ(def->start(&fa, &kHost), 0);
  EXPECT_EQ(ListText(), " (" + EightBit(L"中文简体") + ")");
}

TEST_F(InstanceTest, AVeryLongLanguageNameIsCutInTheListText) {
  caprel::fixture::VobSub set = Set(0);
  set.languages[0].id = std::string(80000, 'x');
  Config(WriteSet(set).string());
  ASSERT_EQ(def->start(&fa, &kHost), 0);
  EXPECT_EQ(ListText(), " (" + std::string(76, 'x') + ")");
}

}  // namespace
