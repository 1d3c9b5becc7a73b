// libFuzzer target: the whole plug-in, as the host drives it. The input is
//   frame width and height (one byte each, 1 to 64), three frame times (32-bit
//   little-endian), the ".idx" length (16-bit little-endian), the ".idx", the ".sub".
// An instance opens the set through the script function (with the high bit of the
// width byte, its second form, the three times as language, offset and opacity),
// checks its start, runs the frame at the three times and asks for its list and
// script texts.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "filter/caprel/caprel.h"
#include "filter/fuzz/memory_files.h"
#include "filter/host_text.h"
#include "filter/vd_interface.h"

extern "C" int VirtualdubFilterModuleInit2(vd::FilterModule*, const vd::HostFunctions*, int&, int&);

namespace {

vd::FilterDefinition* definition = nullptr;
int registration;

vd::FilterRegistration* AddFilter(vd::FilterModule*, vd::FilterDefinition* d, int) {
  definition = d;
  return reinterpret_cast<vd::FilterRegistration*>(&registration);
}
void RemoveFilter(vd::FilterRegistration*) {}
const vd::HostFunctions kHost = {AddFilter, RemoveFilter};

std::uint32_t Le(const std::uint8_t* p, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vd::FilterModule module{};
  int version = 0, compatible = 0;
  if (VirtualdubFilterModuleInit2(&module, &kHost, version, compatible) != 0) __builtin_trap();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kHeader = 2 + 3 * 4 + 2;
  if (size < kHeader) return 0;
  const int width = 1 + data[0] % 64, height = 1 + data[1] % 64;
  const std::size_t idxSize = Le(data + 14, 2);
  if (kHeader + idxSize > size) return 0;
  SetMemoryFiles({data + kHeader, idxSize}, {data + kHeader + idxSize, size - kHeader - idxSize});

  std::vector<std::uint8_t> instance(static_cast<std::size_t>(definition->instanceDataSize), 0);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, 0x11336699u);
  vd::Picture picture{nullptr, pixels.data(), nullptr, 32, width, height, width * 4, 0, width * height * 4, 0, 0, nullptr};
  vd::Picture output{};
  vd::FrameState state{};
  vd::FilterActivation fa{};
  fa.definition = definition;
  fa.instanceData = instance.data();
  fa.source = &picture;
  fa.destination = &output;
  fa.frameState = &state;
  if (definition->init(&fa, &kHost) != 0) __builtin_trap();

  char path[] = "/fuzz/set.idx";
  char* text = path;
  vd::ScriptValue args[4]{};
  args[0].type = vd::kScriptString;
  args[0].value.s = &text;
  for (int i = 1; i < 4; ++i) {
    args[i].type = vd::kScriptInt;
    args[i].value.i = static_cast<std::int32_t>(Le(data + 2 + 4 * (i - 1), 4));
  }
  const bool settings = data[0] & 0x80;
  definition->script->functions[settings ? 1 : 0].function(nullptr, &fa, args, settings ? 4 : 1);
  if (definition->start(&fa, &kHost) == 0) {
    definition->param(&fa, &kHost);
    for (int i = 0; i < 3; ++i) {
      state.sourceFrameMs = static_cast<std::int32_t>(Le(data + 2 + 4 * i, 4));
      if (definition->run(&fa, &kHost) != 0) __builtin_trap();
    }
    char buffer[300];
    definition->string(&fa, &kHost, buffer);
    if (std::strlen(buffer) >= kListTextBuffer) __builtin_trap();
    definition->scriptString(&fa, &kHost, buffer, sizeof buffer);
  }
  definition->end(&fa, &kHost);
  definition->deinit(&fa, &kHost);
  return 0;
}
