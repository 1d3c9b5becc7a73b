#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <vector>

#include "filter/caprel/caprel.h"
#include "filter/caprel/caprel_file_impl.h"
#include "filter/caprel/config_dialog.h"
#include "filter/caprel/file_access.h"
#include "filter/caprel/program_stream.h"
#include "filter/caprel/system_locale.h"

namespace {

// How long a subpicture without a stop command stays.
constexpr int kDefaultDisplayMs = 5000;
// A unit is assembled from this much of the ".sub" after its file position:
// far more than the largest unit with other streams' packets between its own.
constexpr std::size_t kUnitWindow = 1 << 20;

// The stretch of the ".sub" a unit at `filePos` is read from.
class UnitWindow final : public caprel::ByteSource {
 public:
  UnitWindow(caprel::BlockReader& sub, std::uint64_t subSize, std::uint64_t filePos)
      : sub_(sub),
        at_(filePos),
        size_(static_cast<std::size_t>(std::min<std::uint64_t>(kUnitWindow, subSize - filePos))) {}
  std::size_t Size() const override { return size_; }
  bool Read(std::size_t pos, std::size_t n, std::uint8_t* out) override { return sub_.Read(at_ + pos, n, out); }

 private:
  caprel::BlockReader& sub_;
  std::uint64_t at_;
  std::size_t size_;
};

// The unit's control sequences only: its first four bytes, then from the first sequence to its end.
std::optional<int> ReadStartDelay(caprel::ByteSource& window, std::uint8_t subStream) {
  auto pieces = caprel::LocateUnit(window, subStream);
  if (!pieces) return std::nullopt;
  std::size_t size = 0;
  for (const caprel::UnitPiece& piece : *pieces) size += piece.length;
  std::array<std::uint8_t, 4> head;
  if (!caprel::ReadUnitBytes(window, *pieces, 0, 4, head.data())) return std::nullopt;
  const std::size_t first = std::min(caprel::ControlStart(head), size);
  std::vector<std::uint8_t> control(size - first);
  if (!caprel::ReadUnitBytes(window, *pieces, first, size, control.data())) return std::nullopt;
  return caprel::StartDelayMs(control, first);
}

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

// Both files by the whole path: the current folder may be another one when the
// stream is read. The ".sub" lies beside the long name of the index, so that a
// short name of the index opens the set too.
bool CCaprelFile::Open(CString path, bool quiet) {
  const std::wstring idxPath =
      caprel::LongPath(caprel::FullPath(EndsWithIdx(path.text) ? path.text : path.text + L".idx"));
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
  impl->indexPath = idxPath;
  impl->title = title;
  impl->subPath = subPath;
  impl->subSize = *subSize;
  impl->loadedLanguage = impl->loadedIndex = -1;
  impl->loaded.reset();
  for (int l = 0; l < static_cast<int>(impl->startDelayMs.size()); ++l) {
    const caprel::IndexLanguage* language = impl->index.Language(l);
    impl->startDelayMs[l].assign(language ? language->entries.size() : 0, std::nullopt);
    impl->unitStartDelayMs[l].clear();
  }
  impl->pictureWidth = impl->pictureHeight = 0;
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

CString CCaprelFile::GetIndexPath() { return CString{impl->indexPath}; }

bool CCaprelFile::StreamOpens() { return caprel::Opens(impl->subPath); }

// The name is the language of the id code in the user's language, or the id text
// itself, read in the ANSI code page; extra (when given) gets the code's two
// letters, the first in the high byte. Returns the number of subpictures, -1 when
// the index names no such language.
int CCaprelFile::GetLangInfo(int languageIndex, CString& name, unsigned short* extra) {
  const caprel::IndexLanguage* language = impl->index.Language(languageIndex);
  name.text.clear();
  if (!language) return -1;
  name.text = caprel::LanguageName(caprel::AnsiToWide(language->id), caprel::UserInterfaceLanguage());
  if (extra) {
    auto letter = [&](std::size_t i) {
      return i < language->id.size() ? static_cast<unsigned char>(language->id[i]) : 0u;
    };
    *extra = static_cast<unsigned short>(letter(0) << 8 | letter(1));
  }
  return static_cast<int>(language->entries.size());
}

void CCaprelFile::GetSetDefaults(int* language, int* timeOffsetMs, int* baseOpacity) {
  *language = impl->index.langIdx;
  *timeOffsetMs = impl->index.timeOffsetMs;
  *baseOpacity = impl->index.alphaPercent;
}

bool CCaprelFile::ConfigDlg(bool modal, void* ownerWindow) { return caprel::RunConfigDialog(*this, modal, ownerWindow); }

// A unit's start delay puts its start after its timestamp; until then the one before
// stays. The walk back looks at a few entries only: in a set as discs give them a
// subpicture waits on no more than one or two later ones, and a set of many waiting
// entries would cost a look at each of them for every frame or seek.
int CCaprelFile::GetFrameIdxByTimeStamp(int timeMs, int* startMs) {
  constexpr int kMaxLooks = 8;
  const caprel::IndexLanguage* language = impl->index.Language(CurrentLanguage);
  if (!language) return -1;
  const auto& entries = language->entries;
  auto after = std::upper_bound(entries.begin(), entries.end(), timeMs,
                                [](int t, const caprel::IndexEntry& e) { return t < e.timeMs; });
  caprel::BlockReader sub(impl->subPath);
  const auto last = static_cast<int>(after - entries.begin());
  for (int i = last; i-- > std::max(0, last - kMaxLooks);) {
    std::int64_t start = std::int64_t{entries[i].timeMs} + impl->StartDelay(sub, CurrentLanguage, i);
    if (start <= timeMs) {
      if (startMs) *startMs = static_cast<int>(start);
      return i;
    }
  }
  return -1;
}

const caprel::Subpicture* CCaprelFile::Impl::Load(int language, int entry) {
  if (loadedLanguage != language || loadedIndex != entry) {
    loadedLanguage = language;
    loadedIndex = entry;
    loaded.reset();
    const caprel::IndexLanguage* l = index.Language(language);
    if (l && entry >= 0 && static_cast<std::size_t>(entry) < l->entries.size()) {
      caprel::BlockReader sub(subPath);
      UnitWindow window(sub, subSize, l->entries[entry].filePos);
      auto unit = caprel::AssembleUnit(window, static_cast<std::uint8_t>(caprel::kFirstSubpictureStream + l->index));
      if (unit) loaded = caprel::DecodeUnit(*unit);
      if (loaded) colours = caprel::ResolveColours(*loaded, index);
    }
  }
  return loaded ? &*loaded : nullptr;
}

int CCaprelFile::Impl::StartDelay(caprel::BlockReader& sub, int language, int entry) {
  std::optional<int>& delay = startDelayMs[language][entry];
  if (!delay) {
    const caprel::IndexLanguage& l = *index.Language(language);
    const std::uint64_t filePos = l.entries[entry].filePos;
    auto [known, added] = unitStartDelayMs[language].try_emplace(filePos, 0);
    if (added) {
      UnitWindow window(sub, subSize, filePos);
      const auto stream = static_cast<std::uint8_t>(caprel::kFirstSubpictureStream + l.index);
      known->second = ReadStartDelay(window, stream).value_or(0);
    }
    delay = known->second;
  }
  return *delay;
}

// Shown from the start command to the stop command, both delays counted from the timestamp.
bool CCaprelFile::GetFrame(int index) {
  const caprel::Subpicture* sp = impl->Load(CurrentLanguage, index);
  if (!sp) return false;
  DisplayDurationMs = sp->stopDelayMs ? *sp->stopDelayMs - sp->startDelayMs : kDefaultDisplayMs;
  return true;
}

// The display area moved by the origin, sized by the scale, then carried from
// the index's picture size to the given one.
void CCaprelFile::GetDestrect(CRect& rect, int pictureWidth, int pictureHeight) {
  rect = CRect{};
  impl->pictureWidth = pictureWidth;
  impl->pictureHeight = pictureHeight;
  if (!impl->loaded) return;
  const auto& sp = *impl->loaded;
  const auto& ix = impl->index;
  std::int64_t left = std::int64_t{sp.x} + ix.orgX;
  std::int64_t top = std::int64_t{sp.y} + ix.orgY;
  std::int64_t right = left + std::int64_t{sp.width} * ix.scaleXPercent / 100;
  std::int64_t bottom = top + std::int64_t{sp.height} * ix.scaleYPercent / 100;
  // Far outside the picture a side stops at the end of the 32-bit range.
  auto saturate = [](std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
  };
  auto toX = [&](std::int64_t x) { return saturate(x * pictureWidth / ix.width); };
  auto toY = [&](std::int64_t y) { return saturate(y * pictureHeight / ix.height); };
  rect = CRect{toX(left), toY(top), toX(right), toY(bottom)};
}
