// libFuzzer target: the ".sub" stream, the subpicture unit and its rendering.
// The first byte picks the sub-stream; the rest is read both as a program
// stream and as a bare unit.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "filter/caprel/program_stream.h"
#include "filter/caprel/render.h"
#include "filter/caprel/subpicture.h"

namespace {

void DecodeAndRender(std::span<const std::uint8_t> unit) {
  auto sp = caprel::DecodeUnit(unit);
  if (!sp) return;
  if (sp->pixels.size() != static_cast<std::size_t>(sp->width) * sp->height) __builtin_trap();
  caprel::VobSubIndex index;
  caprel::PixelColours colours = caprel::ResolveColours(*sp, index);
  // A small and an enlarged rendering, bounded so each run stays quick.
  for (int scale : {1, 3}) {
    int width = sp->width > 64 ? 64 : sp->width * scale;
    int height = sp->height > 64 ? 64 : sp->height * scale;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * height * 4);
    caprel::RenderScaled(*sp, colours, width, height, out.data());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  std::span<const std::uint8_t> rest(data + 1, size - 1);
  auto stream = static_cast<std::uint8_t>(caprel::kFirstSubpictureStream + (data[0] & 0x1F));
  if (auto unit = caprel::AssembleUnit(rest, stream)) DecodeAndRender(*unit);
  DecodeAndRender(rest);
  return 0;
}
