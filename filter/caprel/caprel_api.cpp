#include <algorithm>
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

// Renders only the part of the placement inside the picture it was placed in, and
// leaves the rectangle on that part: the memory follows the picture, not the scale.
bool caprelFetch(MyFilterData* mfd, CRect& rect, int index) {
  if (!mfd->file) return false;
  const CCaprelFile::Impl& impl = *mfd->file->impl;
  if (!impl.loaded || impl.loadedIndex != index || impl.loadedLanguage != mfd->file->CurrentLanguage) return false;
  if (rect.left > rect.right) std::swap(rect.left, rect.right);
  if (rect.top > rect.bottom) std::swap(rect.top, rect.bottom);
  const std::int64_t fullWidth = std::int64_t{rect.right} - rect.left;
  const std::int64_t fullHeight = std::int64_t{rect.bottom} - rect.top;
  if (fullWidth <= 0 || fullHeight <= 0) return false;
  CRect part = rect;
  if (impl.pictureWidth > 0 && impl.pictureHeight > 0) {
    part.left = std::max(part.left, 0);
    part.top = std::max(part.top, 0);
    part.right = std::min(part.right, impl.pictureWidth);
    part.bottom = std::min(part.bottom, impl.pictureHeight);
  }
  std::int64_t width = std::int64_t{part.right} - part.left;
  std::int64_t height = std::int64_t{part.bottom} - part.top;
  if (width <= 0 || height <= 0 || width > kMaxRenderSide || height > kMaxRenderSide) return false;
  auto pixels = static_cast<std::uint32_t>(width * height);
  if (mfd->pictureCapacity < pixels) {
    delete[] mfd->picture;
    mfd->picture = nullptr;
    mfd->pictureCapacity = 0;
    mfd->picture = new std::uint8_t[std::size_t{pixels} * 4];
    mfd->pictureCapacity = pixels;
  }
  const caprel::RenderPart where{std::int64_t{part.left} - rect.left, std::int64_t{part.top} - rect.top,
                                 static_cast<int>(width), static_cast<int>(height)};
  caprel::RenderScaledPart(*impl.loaded, impl.colours, fullWidth, fullHeight, where, mfd->picture);
  rect = part;
  return true;
}
