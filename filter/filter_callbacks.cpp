#include "filter/filter_callbacks.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "filter/ansi_text.h"
#include "filter/caprel/caprel.h"
#include "filter/frame_run.h"
#include "filter/guarded.h"
#include "filter/host_text.h"
#include "filter/module_state.h"

// The host allocates the instance data from the definition's size and the
// library shares its layout, so it must be the 32-bit one exactly.
#if defined(__i386__)
static_assert(sizeof(MyFilterData) == 28);
static_assert(offsetof(MyFilterData, file) == 0 && offsetof(MyFilterData, initFlag) == 4 &&
              offsetof(MyFilterData, picture) == 8 && offsetof(MyFilterData, configFlag) == 12);
#endif

namespace {

MyFilterData& Data(const vd::FilterActivation* fa) { return *static_cast<MyFilterData*>(fa->instanceData); }

PixelRect ToPixelRect(const CRect& r) { return {r.left, r.top, r.right, r.bottom}; }
CRect ToCRect(const PixelRect& r) { return {r.left, r.top, r.right, r.bottom}; }

// Lets RunFrame work on the instance's file through a general interface. It is made anew for each
// frame and holds only references, so the instance's file must be set before and stay in place
// meanwhile.
class CaprelSource final : public SubpictureSource {
 public:
  explicit CaprelSource(MyFilterData& mfd) : mfd_(mfd), file_(*mfd.file) {}

  SubtitleTiming Timing() override {
    return {file_.TimeOffsetMs, file_.BaseOpacity, file_.FadeInMs, file_.FadeOutMs, file_.DisplayDurationMs};
  }
  int IndexAt(int timeMs, int* startMs) override { return file_.GetFrameIdxByTimeStamp(timeMs, startMs); }
  bool Load(int index) override { return file_.GetFrame(index); }
  PixelRect Place(int width, int height) override {
    CRect r;
    file_.GetDestrect(r, width, height);
    return ToPixelRect(r);
  }
  // The rectangle goes in and is handed back as caprelFetch leaves it, even when nothing was
  // drawn. The returned pixels belong to the instance, not to the caller.
  const std::uint8_t* Fetch(PixelRect& rect, int index) override {
    CRect r = ToCRect(rect);
    const bool drawn = caprelFetch(&mfd_, r, index);
    rect = ToPixelRect(r);
    return drawn ? mfd_.picture : nullptr;
  }

 private:
  MyFilterData& mfd_;
  CCaprelFile& file_;
};

// A set that does not open leaves the instance without a file.
void LoadSubtitleSet(MyFilterData& mfd, std::wstring path) {
  delete mfd.file;
  // Cleared at once, so that an exception while the new set is opened cannot leave a pointer to
  // the deleted file. The unique_ptr frees the new object if it does not open.
  mfd.file = nullptr;
  auto file = std::make_unique<CCaprelFile>(0, nullptr);
  if (file->Open(CString{std::move(path)}, false)) mfd.file = file.release();
}

// What the set itself asks for, so that ScriptText can tell whether the user has changed anything.
SubtitleSettings SetDefaults(CCaprelFile& file) {
  SubtitleSettings s{};
  file.GetSetDefaults(&s.language, &s.timeOffsetMs, &s.opacity);
  return s;
}

// As the dialog would: a language the set does not have keeps the set's own, and
// the opacity stays a percentage.
void ApplySettings(CCaprelFile& file, const SubtitleSettings& s) {
  CString name;
  if (file.GetLangInfo(s.language, name, nullptr) >= 0) file.CurrentLanguage = s.language;
  file.TimeOffsetMs = s.timeOffsetMs;
  // 150 becomes 100 and -5 becomes 0.
  file.BaseOpacity = std::clamp(s.opacity, 0, 100);
}

int VD_CDECL InitInstance(vd::FilterActivation* fa, const vd::HostFunctions*) {
  ModuleStateScope scope(PluginModuleState());
  MyFilterData& mfd = Data(fa);
  mfd.initFlag = 0;
  // The result is turned round: true from the initialiser becomes 0, the host's sign of success.
  return Guarded(1, [&] { return caprelInitMFD(&mfd, true) ? 0 : 1; });
}

void VD_CDECL DeinitInstance(vd::FilterActivation* fa, const vd::HostFunctions*) {
  ModuleStateScope scope(PluginModuleState());
  Guarded([&] { caprelDeInitMFD(&Data(fa)); });
}

// Whatever fails on the way, the frame passes on as it came.
int VD_CDECL FrameRun(const vd::FilterActivation* fa, const vd::HostFunctions*) {
  // The output layout asked for no separate picture: the source is the output.
  const vd::Picture& picture = *fa->source;
  Guarded([&] {
    CaprelSource source(Data(fa));
    RunFrame(source,
             {reinterpret_cast<std::uint8_t*>(picture.pixels), picture.width, picture.height,
              static_cast<int>(picture.pitch)},
             fa->frameState->sourceFrameMs);
  });
  return 0;
}

// The destination takes over the source's layout in full. FrameRun writes to the source picture
// alone, so a layout of its own here would need a copying step there.
long VD_CDECL OutputLayout(vd::FilterActivation* fa, const vd::HostFunctions*) {
  fa->destination->pitch = fa->source->pitch;
  fa->destination->modulo = fa->source->modulo;
  fa->destination->offset = fa->source->offset;
  return 0;
}

// Without a set the dialog of a new file asks for one first; only a confirmed one is kept.
int VD_CDECL Configure(vd::FilterActivation* fa, const vd::HostFunctions*, void*) {
  ModuleStateScope scope(PluginModuleState());
  MyFilterData& mfd = Data(fa);
  return Guarded(1, [&] {
    if (!mfd.file) {
      auto file = std::make_unique<CCaprelFile>(0, nullptr);
      if (!file->ConfigDlg(true, nullptr)) return 1;
      mfd.file = file.release();
    } else if (!mfd.file->ConfigDlg(true, nullptr)) {
      return 1;
    }
    mfd.configFlag = 0;
    return 0;
  });
}

// Without a file the buffer is left untouched.
void VD_CDECL ListText(const vd::FilterActivation* fa, const vd::HostFunctions*, char* buffer) {
  ModuleStateScope scope(PluginModuleState());
  CCaprelFile* file = Data(fa).file;
  if (!file) return;
  Guarded([&] {
    CString name;
    file->GetLangInfo(file->CurrentLanguage, name, nullptr);
    WriteListText(buffer, name.text);
  });
}

// A set whose picture stream no longer opens would draw nothing: the host reports the failed start.
int VD_CDECL StartCheck(vd::FilterActivation* fa, const vd::HostFunctions*) {
  ModuleStateScope scope(PluginModuleState());
  CCaprelFile* file = Data(fa).file;
  return Guarded(1, [&] { return file && file->StreamOpens() ? 0 : 1; });
}

int VD_CDECL End(vd::FilterActivation*, const vd::HostFunctions*) { return 0; }

bool VD_CDECL ScriptText(vd::FilterActivation* fa, const vd::HostFunctions*, char* buffer, int length) {
  ModuleStateScope scope(PluginModuleState());
  CCaprelFile* file = Data(fa).file;
  if (!file) return false;
  return Guarded(false, [&] {
    const SubtitleSettings now{file->CurrentLanguage, file->TimeOffsetMs, file->BaseOpacity};
    return WriteScriptText(buffer, length, file->GetTitle().text, file->GetIndexPath().text,
                           now == SetDefaults(*file) ? std::nullopt : std::optional(now));
  });
}

// Config("path") or Config("path", language, offset, opacity).
void VD_CDECL ScriptConfig(vd::ScriptInterpreter*, vd::FilterActivation* fa, vd::ScriptValue* args, int count) {
  ModuleStateScope scope(PluginModuleState());
  Guarded([&] {
    MyFilterData& mfd = Data(fa);
    LoadSubtitleSet(mfd, EightBitToWide(*args[0].value.s));
    // With the path alone, the set keeps the values it opened with. The extra arguments are
    // applied only after a successful load, since they are checked against the languages of that
    // set.
    if (mfd.file && count == 4) ApplySettings(*mfd.file, {args[1].value.i, args[2].value.i, args[3].value.i});
  });
}

// Both forms lead to the same function, which tells them apart by the argument count. The
// signatures give the result first and then a letter for each argument; the null row ends the
// table.
const vd::ScriptFunction kScriptFunctions[] = {
    {ScriptConfig, "Config", "0s"},
    {ScriptConfig, "Config", "0siii"},
    {nullptr, nullptr, nullptr},
};

const vd::ScriptObject kScriptObject = {nullptr, kScriptFunctions, nullptr};

// The entries are matched by position, so their order must follow the host's structure. The size
// given here is what the host allocates for each instance.
vd::FilterDefinition definition = {
    nullptr, nullptr, nullptr,
    "Caprel 2.19", "Adds subtitles from a vob sequence.", "Orvane",
    nullptr, sizeof(MyFilterData),
    InitInstance, DeinitInstance, FrameRun, OutputLayout, Configure, ListText, StartCheck, End,
    &kScriptObject, ScriptText,
};

}  // namespace

// The same object at every call, and open to changes by the caller.
vd::FilterDefinition& CaprelDefinition() { return definition; }
