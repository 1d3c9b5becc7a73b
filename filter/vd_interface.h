/*
 * Carries calls and data both ways between host and plug-in. The host calls the module's init with
 * its function table, and the plug-in answers by handing a FilterDefinition to addFilter. From
 * then on the host works through that definition's callbacks, passing a FilterActivation that
 * leads to the instance's data, its pictures and the frame times. Script calls take the same
 * activation plus an array of typed values. Both sides find fields by position alone, so order and
 * width here must not change.
 */
#pragma once
// The host's video-filter interface as this plug-in sees it: our own
// declarations of the records it exchanges with VirtualDub. The layouts are
// the host's 32-bit ones; the native build keeps the same fields with its
// own pointer width, so only the 32-bit build can check offsets.
#include <cstddef>
#include <cstdint>

#if defined(_WIN32) && defined(__i386__)
// Both sides must agree on who clears the arguments off the stack, so each function pointer type
// below names the convention instead of leaving it to compiler options.
#  define VD_CDECL __cdecl
#else
#  define VD_CDECL
#endif

namespace vd {

struct FilterDefinition;
struct FilterActivation;
struct HostFunctions;

// The host's per-module record; the plug-in only passes it back.
struct FilterModule {
  FilterModule* next;
  FilterModule* prev;
  void* moduleInstance;
  void* initProc;
  void* deinitProc;
};

// What the host returns for a registered definition; opaque to the plug-in.
struct FilterRegistration;

using AddFilterProc = FilterRegistration*(VD_CDECL*)(FilterModule*, FilterDefinition*, int size);
using RemoveFilterProc = void(VD_CDECL*)(FilterRegistration*);

// Only the first two entries are ours to call; the host's table goes on.
struct HostFunctions {
  // Reached through the host's pointer, so the entries that follow do no harm, but these two must
  // stay first and in this order.
  AddFilterProc addFilter;
  RemoveFilterProc removeFilter;
};

// Pitch is in bytes from row to row: 2880 for packed 32-bit rows of 720 pixels. The ptrdiff_t
// fields are four bytes wide in the 32-bit build and grow with the pointers elsewhere.
struct Picture {
  void* vtable;
  std::uint32_t* pixels;
  std::uint32_t* palette;
  std::int32_t depth;
  std::int32_t width;
  std::int32_t height;
  std::ptrdiff_t pitch;
  std::ptrdiff_t modulo;
  std::ptrdiff_t size;
  std::ptrdiff_t offset;
  std::uint32_t flags;
  void* deviceContext;
};

// Six 32-bit integers and no pointer, so the layout is the same in both builds.
struct FrameState {
  std::int32_t currentFrame;
  std::int32_t microsecondsPerFrame;
  std::int32_t currentSourceFrame;
  std::int32_t microsecondsPerSourceFrame;
  std::int32_t sourceFrameMs;
  std::int32_t destinationFrameMs;
};

// Handed to the instance callbacks. The instance data is a block of the size given in the
// definition; run and string get the record as const.
struct FilterActivation {
  FilterDefinition* definition;
  void* instanceData;
  Picture* destination;
  Picture* source;
  void* reserved;
  Picture* last;
  std::int32_t x1;
  std::int32_t y1;
  std::int32_t x2;
  std::int32_t y2;
  FrameState* frameState;
  void* preview;
};

// The fixed underlying type matches the 32-bit type field of ScriptValue.
enum ScriptValueType : std::int32_t { kScriptVoid = 0, kScriptInt = 1, kScriptString = 3 };

// The type tells which union member holds the value; reading the other one would take a number for
// an address or the reverse.
struct ScriptValue {
  std::int32_t type;
  void* object;
  union {
    std::int32_t i;
    char** s;  // for a string: the address of the pointer to its 8-bit text
  } value;
  std::int32_t spare;
};

struct ScriptInterpreter;

using ScriptFunctionProc = void(VD_CDECL*)(ScriptInterpreter*, FilterActivation*, ScriptValue* args,
                                           int count);

struct ScriptFunction {
  ScriptFunctionProc function;
  const char* name;
  // "0siii" stands for no result, then one string and three integers. Functions may share a name
  // and differ only here.
  const char* signature;  // result type, then one letter per argument
};

struct ScriptObject {
  void* lookup;
  // There is no count, so a reader stops at the entry whose function is null.
  const ScriptFunction* functions;  // ends with an all-zero entry
  const ScriptObject* objects;
};

using InitProc = int(VD_CDECL*)(FilterActivation*, const HostFunctions*);
using DeinitProc = void(VD_CDECL*)(FilterActivation*, const HostFunctions*);
using RunProc = int(VD_CDECL*)(const FilterActivation*, const HostFunctions*);
using ParamProc = long(VD_CDECL*)(FilterActivation*, const HostFunctions*);
using ConfigProc = int(VD_CDECL*)(FilterActivation*, const HostFunctions*, void* window);
using StringProc = void(VD_CDECL*)(const FilterActivation*, const HostFunctions*, char* buffer);
using ScriptStringProc = bool(VD_CDECL*)(FilterActivation*, const HostFunctions*, char* buffer,
                                         int length);

// Its size is passed to addFilter along with it. In the 32-bit build 18 fields of four bytes make
// 72.
struct FilterDefinition {
  FilterDefinition* next;
  FilterDefinition* prev;
  void* module;
  const char* name;
  const char* description;
  const char* maker;
  void* privateData;
  std::int32_t instanceDataSize;
  InitProc init;
  DeinitProc deinit;
  RunProc run;
  ParamProc param;
  ConfigProc config;
  StringProc string;
  // Start and end share init's type; start returns 0 when the filter is ready to run and 1 when it
  // is not.
  InitProc start;
  InitProc end;
  const ScriptObject* script;
  ScriptStringProc scriptString;
};

using ModuleInitProc = int(VD_CDECL*)(FilterModule*, const HostFunctions*, int& version,
                                      int& compatible);
using ModuleDeinitProc = void(VD_CDECL*)(FilterModule*, const HostFunctions*);

#if defined(__i386__)
// Five pointers of four bytes. These checks turn a moved or resized field into a build error
// instead of wrong reads at run time.
static_assert(sizeof(FilterModule) == 20);
static_assert(offsetof(HostFunctions, addFilter) == 0 && offsetof(HostFunctions, removeFilter) == 4);
static_assert(sizeof(Picture) == 48);
static_assert(offsetof(Picture, pixels) == 4 && offsetof(Picture, palette) == 8 &&
              offsetof(Picture, depth) == 12 && offsetof(Picture, width) == 16 &&
              offsetof(Picture, height) == 20 && offsetof(Picture, pitch) == 24 &&
              offsetof(Picture, modulo) == 28 && offsetof(Picture, size) == 32 &&
              offsetof(Picture, offset) == 36 && offsetof(Picture, flags) == 40 &&
              offsetof(Picture, deviceContext) == 44);
static_assert(offsetof(FrameState, currentSourceFrame) == 8 && offsetof(FrameState, sourceFrameMs) == 16 &&
              offsetof(FrameState, destinationFrameMs) == 20);
static_assert(offsetof(FilterActivation, instanceData) == 4 &&
              offsetof(FilterActivation, destination) == 8 && offsetof(FilterActivation, source) == 12 &&
              offsetof(FilterActivation, reserved) == 16 && offsetof(FilterActivation, last) == 20 &&
              offsetof(FilterActivation, x1) == 24 && offsetof(FilterActivation, y2) == 36 &&
              offsetof(FilterActivation, frameState) == 40 && offsetof(FilterActivation, preview) == 44);
static_assert(sizeof(ScriptValue) == 16 && offsetof(ScriptValue, object) == 4 &&
              offsetof(ScriptValue, value) == 8 && offsetof(ScriptValue, spare) == 12);
static_assert(sizeof(ScriptFunction) == 12 && sizeof(ScriptObject) == 12);
// The last field starts at 68, and 68 + 4 = 72, so there is no padding at the end.
static_assert(sizeof(FilterDefinition) == 72);
static_assert(offsetof(FilterDefinition, prev) == 4 && offsetof(FilterDefinition, module) == 8 &&
              offsetof(FilterDefinition, name) == 12 && offsetof(FilterDefinition, description) == 16 &&
              offsetof(FilterDefinition, maker) == 20 && offsetof(FilterDefinition, privateData) == 24 &&
              offsetof(FilterDefinition, instanceDataSize) == 28 && offsetof(FilterDefinition, init) == 32 &&
              offsetof(FilterDefinition, deinit) == 36 && offsetof(FilterDefinition, run) == 40 &&
              offsetof(FilterDefinition, param) == 44 && offsetof(FilterDefinition, config) == 48 &&
              offsetof(FilterDefinition, string) == 52 && offsetof(FilterDefinition, start) == 56 &&
              offsetof(FilterDefinition, end) == 60 && offsetof(FilterDefinition, script) == 64 &&
              offsetof(FilterDefinition, scriptString) == 68);
#endif

}  // namespace vd
