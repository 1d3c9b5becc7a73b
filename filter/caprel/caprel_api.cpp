#include <cstring>
#include <utility>

#include "filter/caprel/caprel.h"
#include "filter/caprel/caprel_file_impl.h"

namespace {

// A wider or taller rendering is refused rather than allocated.
constexpr std::int32_t kMaxRenderSide = 16384;

}  // namespace

CCaprelApp::CCaprelApp() = default;
CCaprelApp::~CCaprelApp() = default;
bool CCaprelApp::InitInstance() { return true; }
int CCaprelApp::ExitInstance() { return 0; }

bool caprelInitMFD(MyFilterData* mfd, bool) {
  mfd->file = nullptr;
  std::memset(mfd->reserved5, 0, sizeof mfd->reserved5);
  mfd->picture = nullptr;
  std::memset(mfd->reserved13, 0, sizeof mfd->reserved13);
  mfd->pictureCapacity = 0;
  std::memset(mfd->reserved20, 0, sizeof mfd->reserved20);
  return true;
}

// The file object goes with the instance data: nothing else frees it.
void caprelDeInitMFD(MyFilterData* mfd) {
  delete[] mfd->picture;
  mfd->picture = nullptr;
  mfd->pictureCapacity = 0;
  delete mfd->file;
  mfd->file = nullptr;
}

bool caprelFetch(MyFilterData* mfd, CRect& rect, int index) {
  if (!mfd->file) return false;
  const CCaprelFile::Impl& impl = *mfd->file->impl;
  if (!impl.loaded || impl.loadedIndex != index || impl.loadedLanguage != mfd->file->CurrentLanguage) return false;
  if (rect.left > rect.right) std::swap(rect.left, rect.right);
  if (rect.top > rect.bottom) std::swap(rect.top, rect.bottom);
  std::int64_t width = std::int64_t{rect.right} - rect.left;
  std::int64_t height = std::int64_t{rect.bottom} - rect.top;
  if (width <= 0 || height <= 0 || width > kMaxRenderSide || height > kMaxRenderSide) return false;
  auto pixels = static_cast<std::uint32_t>(width * height);
  if (mfd->pictureCapacity < pixels) {
    delete[] mfd->picture;
    mfd->picture = nullptr;
    mfd->pictureCapacity = 0;
    mfd->picture = new std::uint8_t[std::size_t{pixels} * 4];
    mfd->pictureCapacity = pixels;
  }
  caprel::RenderScaled(*impl.loaded, impl.colours, static_cast<int>(width), static_cast<int>(height), mfd->picture);
  return true;
}
