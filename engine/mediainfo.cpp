#include "engine/mediainfo.h"

// The library's own dynamic-loading header, in its wide form: it gives the function types with the
// calling convention of the DLL's exports and wchar_t text.
#define UNICODE
#define _UNICODE
#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#endif
#include <MediaInfoDLL/MediaInfoDLL.h>

#ifndef _WIN32
#include <clocale>
#endif

#include <mutex>
#include <string>

#include "engine/mediainfo_load.h"
#include "engine/probe_worker.h"
#include "engine/text.h"
#include "engine/texts.h"
#include "platform/module.h"
#include "platform/program_dir.h"

namespace orvane {
namespace {

#ifndef _WIN32
// The library turns a wide path into a narrow one with the C library's multibyte conversion, which
// in the default "C" locale fails for anything outside ASCII. File names here are UTF-8, so the open
// runs under a UTF-8 character type for this thread only.
class Utf8FileNames {
 public:
  Utf8FileNames() : utf8_(newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0))) {
    if (utf8_) previous_ = uselocale(utf8_);
  }
  ~Utf8FileNames() {
    if (!utf8_) return;
    uselocale(previous_);
    freelocale(utf8_);
  }
  Utf8FileNames(const Utf8FileNames&) = delete;
  Utf8FileNames& operator=(const Utf8FileNames&) = delete;

 private:
  locale_t utf8_;
  locale_t previous_ = static_cast<locale_t>(0);
};
#endif

struct Functions {
  MEDIAINFO_New New = nullptr;
  MEDIAINFO_Open Open = nullptr;
  MEDIAINFO_Option Option = nullptr;
  MEDIAINFO_Inform Inform = nullptr;
  MEDIAINFO_Close Close = nullptr;
  MEDIAINFO_Delete Delete = nullptr;
};

// "Inform" is one option for the whole library: setting it and reading with it is one step
// for all threads.
std::mutex informMutex;

class Session : public MediaInfoSession {
 public:
  // Opens the file in `handle`; deletes the handle at the end when `owned`.
  Session(const Functions& f, void* handle, bool owned, std::string_view pathUtf8)
      : f_(f), handle_(handle), owned_(owned) {
#ifndef _WIN32
    Utf8FileNames utf8;
#endif
    f_.Open(handle_, Utf8ToWide(pathUtf8).c_str());
  }
  ~Session() override {
    f_.Close(handle_);
    if (owned_) f_.Delete(handle_);
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  std::string Inform(std::string_view tmpl) override {
    const std::wstring wideTemplate = Utf8ToWide(tmpl);
    std::lock_guard<std::mutex> lock(informMutex);
    f_.Option(nullptr, L"Inform", wideTemplate.c_str());  // set without an object
    const wchar_t* text = f_.Inform(handle_, 0);
    return text ? WideToUtf8(text) : std::string();
  }

 private:
  Functions f_;
  void* handle_;
  bool owned_;
};

// The human-readable forms ("470 KiB", "2 s 0 ms") take a good part of reading a file, and the
// threads reading files at once queue for the library's own lock to make them. The probe reads
// plain values only, which come out the same without them; so the library makes them only while
// an object that may give the complete report reads its file. Like "Inform", the option is global.
class HumanReadableForms {
 public:
  // Made while a `Reading` exists, through the given functions.
  class Reading {
   public:
    Reading(HumanReadableForms& forms, const Functions& f) : forms_(forms), f_(f) {
      std::lock_guard<std::mutex> lock(forms_.mutex_);
      if (forms_.readings_++ == 0) f_.Option(nullptr, L"ReadByHuman", L"1");
    }
    ~Reading() {
      std::lock_guard<std::mutex> lock(forms_.mutex_);
      if (--forms_.readings_ == 0) f_.Option(nullptr, L"ReadByHuman", L"0");
    }
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;

   private:
    HumanReadableForms& forms_;
    const Functions& f_;
  };

 private:
  std::mutex mutex_;
  int readings_ = 0;
};
HumanReadableForms humanReadableForms;

// One object, each file opened in it after the one before was closed.
class OneObjectLibrary : public MediaInfoLibrary {
 public:
  explicit OneObjectLibrary(const Functions& f) : f_(f), handle_(f.New()) {}
  ~OneObjectLibrary() override { f_.Delete(handle_); }
  OneObjectLibrary(const OneObjectLibrary&) = delete;
  OneObjectLibrary& operator=(const OneObjectLibrary&) = delete;

  std::unique_ptr<MediaInfoSession> Open(std::string_view pathUtf8) override {
    return std::make_unique<Session>(f_, handle_, false, pathUtf8);
  }

 private:
  Functions f_;
  void* handle_;
};

class Library : public MediaInfoLibrary {
 public:
  Library(platform::Module module, const Functions& f) : module_(module), f_(f) {}
  ~Library() override { platform::CloseModule(module_); }
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  std::unique_ptr<MediaInfoSession> Open(std::string_view pathUtf8) override {
    HumanReadableForms::Reading forPeople(humanReadableForms, f_);
    return std::make_unique<Session>(f_, f_.New(), true, pathUtf8);
  }
  std::unique_ptr<MediaInfoLibrary> OneObject() override { return std::make_unique<OneObjectLibrary>(f_); }
  std::unique_ptr<MediaInfoLibrary> ObjectInWorker() override {
    return ObjectInProbeWorker(ProbeWorkerProgram(), [this] { return OneObject(); });
  }

 private:
  platform::Module module_;
  Functions f_;
};

// Every open through the library it came from.
class EachOpenItsOwn : public MediaInfoLibrary {
 public:
  explicit EachOpenItsOwn(MediaInfoLibrary& library) : library_(library) {}
  std::unique_ptr<MediaInfoSession> Open(std::string_view pathUtf8) override { return library_.Open(pathUtf8); }

 private:
  MediaInfoLibrary& library_;
};

template <typename F>
bool Resolve(platform::Module module, const char* name, F& function) {
  function = reinterpret_cast<F>(platform::FindSymbol(module, name));
  return function != nullptr;
}

}  // namespace

std::string MediaInfoLibraryFile() {
#ifdef _WIN32
  return platform::ProgramDirectory() + "MediaInfo.dll";
#else
  return MEDIAINFODLL_NAME;
#endif
}

std::unique_ptr<MediaInfoLibrary> LoadMediaInfo(const std::string& fileUtf8) {
  platform::Module module = platform::OpenModule(fileUtf8);
  if (!module) throw MediaInfoUnavailable(Text(TextId::MediaInfoMissing, {fileUtf8}));
  Functions f;
  bool complete = Resolve(module, "MediaInfo_New", f.New) && Resolve(module, "MediaInfo_Open", f.Open) &&
                  Resolve(module, "MediaInfo_Option", f.Option) && Resolve(module, "MediaInfo_Inform", f.Inform) &&
                  Resolve(module, "MediaInfo_Close", f.Close) && Resolve(module, "MediaInfo_Delete", f.Delete);
  if (!complete) {
    platform::CloseModule(module);
    throw MediaInfoUnavailable(Text(TextId::MediaInfoUnusable, {fileUtf8}));
  }
  f.Option(nullptr, L"ReadByHuman", L"0");  // until an object for the complete report reads a file
  return std::make_unique<Library>(module, f);
}

std::unique_ptr<MediaInfoLibrary> MediaInfoLibrary::OneObject() { return std::make_unique<EachOpenItsOwn>(*this); }
std::unique_ptr<MediaInfoLibrary> MediaInfoLibrary::ObjectInWorker() { return OneObject(); }

// Loaded once even when probe threads ask at the same time; a failed load is tried again next time.
MediaInfoLibrary& RealMediaInfo() {
  static const std::unique_ptr<MediaInfoLibrary> library = LoadMediaInfo(MediaInfoLibraryFile());
  return *library;
}

}  // namespace orvane
