#include <algorithm>

#include "filter/caprel/caprel.h"
#include "filter/caprel/caprel_file_impl.h"
#include "filter/caprel/config_dialog.h"
#include "filter/caprel/file_access.h"
#include "filter/caprel/program_stream.h"

namespace {

// How long a subpicture without a stop command stays.
constexpr int kDefaultDisplayMs = 5000;
// A unit is assembled from this much of the ".sub" after its file position:
// far more than the largest unit with other streams' packets between its own.
constexpr std::size_t kUnitWindow = 1 << 20;

bool EndsWithIdx(const std::wstring& path) {
  static constexpr wchar_t kExt[] = L".idx";
  if (path.size() < 4) return false;
  for (std::size_t i = 0; i < 4; ++i) {
    wchar_t c = path[path.size() - 4 + i];
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    if (c != kExt[i]) return false;
  }
  return true;
}

}  // namespace

CCaprelFile::CCaprelFile(unsigned char, CaprelProgress progress) : impl(new Impl) { impl->progress = progress; }

CCaprelFile::~CCaprelFile() { delete impl; }

bool CCaprelFile::Open(CString path, bool quiet) {
  std::wstring idxPath = EndsWithIdx(path.text) ? path.text : path.text + L".idx";
  std::wstring title = idxPath.substr(0, idxPath.size() - 4);
  if (!quiet && impl->progress) {
    CString message{L"Reading " + idxPath};
    impl->progress(message, 0.0, false);
  }
  auto text = caprel::ReadWholeFile(idxPath);
  if (!text) return false;
  auto index = caprel::ParseIndex(*text);
  if (!index) return false;
  std::wstring subPath = title + L".sub";
  auto subSize = caprel::FileSize(subPath);
  if (!subSize) return false;
  for (auto& language : index->languages) {
    std::erase_if(language.entries, [&](const caprel::IndexEntry& e) { return e.filePos >= *subSize; });
  }

  impl->index = std::move(*index);
  impl->title = title;
  impl->subPath = subPath;
  impl->loadedLanguage = impl->loadedIndex = -1;
  impl->loaded.reset();
  TimeOffsetMs = impl->index.timeOffsetMs;
  BaseOpacity = impl->index.alphaPercent;
  FadeInMs = impl->index.fadeInMs;
  FadeOutMs = impl->index.fadeOutMs;
  CurrentLanguage = impl->index.langIdx;
  DisplayDurationMs = 0;
  if (!quiet && impl->progress) {
    CString message{L"Done"};
    impl->progress(message, 1.0, true);
  }
  return true;
}

CString CCaprelFile::GetTitle() { return CString{impl->title}; }

// The name is the language's id text; extra (when given) gets its two letters,
// the first in the high byte. Returns the number of subpictures, -1 when the
// index names no such language.
int CCaprelFile::GetLangInfo(int languageIndex, CString& name, unsigned short* extra) {
  const caprel::IndexLanguage* language = impl->index.Language(languageIndex);
  name.text.clear();
  if (!language) return -1;
  name.text = caprel::Widen(language->id);
  if (extra) {
    auto letter = [&](std::size_t i) {
      return i < language->id.size() ? static_cast<unsigned char>(language->id[i]) : 0u;
    };
    *extra = static_cast<unsigned short>(letter(0) << 8 | letter(1));
  }
  return static_cast<int>(language->entries.size());
}

bool CCaprelFile::ConfigDlg(bool modal, void* ownerWindow) { return caprel::RunConfigDialog(*this, modal, ownerWindow); }

int CCaprelFile::GetFrameIdxByTimeStamp(int timeMs, int* startMs) {
  const caprel::IndexLanguage* language = impl->index.Language(CurrentLanguage);
  if (!language) return -1;
  const auto& entries = language->entries;
  auto after = std::upper_bound(entries.begin(), entries.end(), timeMs,
                                [](int t, const caprel::IndexEntry& e) { return t < e.timeMs; });
  if (after == entries.begin()) return -1;
  auto found = after - 1;
  if (startMs) *startMs = found->timeMs;
  return static_cast<int>(found - entries.begin());
}

bool CCaprelFile::GetFrame(int index) {
  if (impl->loadedLanguage != CurrentLanguage || impl->loadedIndex != index) {
    impl->loadedLanguage = CurrentLanguage;
    impl->loadedIndex = index;
    impl->loaded.reset();
    const caprel::IndexLanguage* language = impl->index.Language(CurrentLanguage);
    if (language && index >= 0 && static_cast<std::size_t>(index) < language->entries.size()) {
      auto data = caprel::ReadRange(impl->subPath, language->entries[index].filePos, kUnitWindow);
      auto stream = static_cast<std::uint8_t>(caprel::kFirstSubpictureStream + language->index);
      auto unit = data ? caprel::AssembleUnit(*data, stream) : std::nullopt;
      if (unit) impl->loaded = caprel::DecodeUnit(*unit);
      if (impl->loaded) impl->colours = caprel::ResolveColours(*impl->loaded, impl->index);
    }
  }
  if (!impl->loaded) return false;
  DisplayDurationMs = impl->loaded->stopDelayMs.value_or(kDefaultDisplayMs);
  return true;
}

// The display area moved by the origin, sized by the scale, then carried from
// the index's picture size to the given one.
void CCaprelFile::GetDestrect(CRect& rect, int pictureWidth, int pictureHeight) {
  rect = CRect{};
  if (!impl->loaded) return;
  const auto& sp = *impl->loaded;
  const auto& ix = impl->index;
  std::int64_t left = std::int64_t{sp.x} + ix.orgX;
  std::int64_t top = std::int64_t{sp.y} + ix.orgY;
  std::int64_t right = left + std::int64_t{sp.width} * ix.scaleXPercent / 100;
  std::int64_t bottom = top + std::int64_t{sp.height} * ix.scaleYPercent / 100;
  auto toX = [&](std::int64_t x) { return static_cast<std::int32_t>(x * pictureWidth / ix.width); };
  auto toY = [&](std::int64_t y) { return static_cast<std::int32_t>(y * pictureHeight / ix.height); };
  rect = CRect{toX(left), toY(top), toX(right), toY(bottom)};
}
