/*
 * Turns the argument list into Options, and Options into the CommandSetup a subcommand runs on.
 * ParseCommandLine works from the arguments alone and leaves an optional empty when its option was
 * not given, so MakeSetup can tell "not given" from "given with the default value". MakeSetup then
 * lays the given options over the defaults and, with --config, over Config.ini, and reads the
 * codec settings file. Both report a bad command line by throwing UsageError, which main answers
 * with the usage text and exit status 2.
 */
#include "cli/options.h"

#include <filesystem>
#include <functional>
#include <map>

#include "engine/config.h"
#include "engine/files.h"
#include "engine/ini_file.h"
#include "engine/paths.h"
#include "platform/errors.h"
#include "engine/numbers.h"
#include "engine/presets.h"
#include "engine/script_paths.h"
#include "engine/text.h"

namespace orvane::cli {

// Printed by --help and after every UsageError message. The ranges and defaults here are plain
// text repeated from the handlers in ParseCommandLine and from FirstStartDefaults, so a change
// there has to be made here too.
const char kUsage[] =
    "Usage: orvane-cli COMMAND [OPTIONS] FILE...\n"
    "\n"
    "Commands:\n"
    "  probe FILE     the probe record, one Name=value line per field\n"
    "  info FILE      MediaInfo's complete report\n"
    "  avs FILE       the bytes of the AviSynth script a batch would write for FILE\n"
    "  vd FILE        the bytes of the VirtualDub processing script for FILE\n"
    "                 (both passes one after the other with --two-pass)\n"
    "  batch FILE...  run a batch: scripts and job list in a new folder under jobs,\n"
    "                 then VirtualDub; prints the batch folder. A folder brings in\n"
    "                 the videos in it and its subfolders. A source that is\n"
    "                 missing, unreadable or no video is left out with a line\n"
    "                 failed<TAB>SOURCE<TAB>reason (exit status 1); the others\n"
    "                 are converted\n"
    "\n"
    "Options (applied in this order, after the first-start defaults):\n"
    "  --app-dir DIR      application folder (vcf, jobs, VirtualDub, plugins,\n"
    "                     Sample.srt.style); default: the program's folder\n"
    "  --config           start from the application folder's Config.ini\n"
    "  --size N           size preset 0-3 (0: 320x240[Q8] at 18.000, 1: 320x200,\n"
    "                     2: 320x180, 3: 176x128[Q2] at 25.000)\n"
    "  --custom WxH       custom picture size\n"
    "  --fps TEXT         frame rate, 1-240, used when a source gives none, and the\n"
    "                     target rate\n"
    "  --resize N         resize mode 0-5\n"
    "  --audio N          audio quality 0-14\n"
    "  --channels N       0 stereo, 1 left, 2 right, 3 mix\n"
    "  --volume N         volume in percent, 15-980\n"
    "  --levels N         brighten with strength N, 1-10\n"
    "  --rotate           turn the picture 90 degrees to the right (at preset 0 the\n"
    "                     frame rate becomes 20.000 unless --fps is given)\n"
    "  --two-pass         encode in two passes\n"
    "  --start HH:MM:SS   offset from the start of the source\n"
    "  --end HH:MM:SS     offset from the end of the source\n"
    "  --vcf NAME         codec settings file in the vcf folder\n"
    "  --out DIR          output folder; default: the current folder\n"
    "  --no-logo          no caption on the first frames\n"
    "  --avisource        open the video with the AVI reader\n"
    "  --avs PATH         vd: the AviSynth script to name (default me0.avs here)\n"
    "  --no-start         batch: write everything but do not start VirtualDub\n"
    "  --wait             batch: wait for VirtualDub to end, then print one line per\n"
    "                     source: state (done, incomplete or failed), output file,\n"
    "                     its size in bytes and, when incomplete or failed for a\n"
    "                     known reason, why, separated by tabs (a source left out:\n"
    "                     its line as above, in its place); exit status 1\n"
    "                     unless all are done. Meanwhile stderr shows the progress:\n"
    "                     on a console one line drawn again (job k/n, the file's\n"
    "                     percentage, the batch's time left); otherwise a line\n"
    "                     progress<TAB>K/N<TAB>P%<TAB>S each time the file's whole\n"
    "                     percentage changes, at most once a second (S: the\n"
    "                     batch's seconds left, - while not known). Ctrl+C,\n"
    "                     Ctrl+Break or closing the console stops VirtualDub: the\n"
    "                     job it was at prints stopped<TAB>OUTPUT (its new partial\n"
    "                     output removed), the jobs after it not-started<TAB>OUTPUT\n"
    "  --skip-done        batch: leave out every source whose output from an earlier\n"
    "                     batch still reads back whole and was made from exactly the\n"
    "                     scripts this batch would write (the states kept in\n"
    "                     Batch.states of the application folder); such a job\n"
    "                     prints done<TAB>OUTPUT<TAB>SIZE<TAB>kept and its file is not\n"
    "                     touched; no VirtualDub starts when nothing is left\n"
    "  --help             this text\n"
    "\n"
    "First-start defaults: preset 0 (320 x 240, 18.000), resize 0, audio 5,\n"
    "channels 0, volume 100, no brightening (strength 3), no rotation, caption on,\n"
    "output folder the current folder, no codec file.\n"
    "\n"
    "Relative paths (files, --app-dir, --out, --avs) are taken from the current folder.\n"
    "\n"
    "Exit status:\n"
    "  0  success\n"
    "  1  the system's own failure message: a check of the batch, a source that is\n"
    "     missing or no video, a name a script cannot hold, VirtualDub not started\n"
    "  2  usage: a command line that is not understood, or an option value out of range\n"
    "  3  an unexpected error, such as a file that cannot be written\n";

namespace {

// Both bounds are inclusive: with 15 and 980, "15" and "980" pass and "14" is refused.
int IntegerArgument(const std::string& option, const std::string& text, int low, int high) {
  std::int32_t value;
  try {
    value = ParseInt32(text);
  } catch (const ConversionError&) {
    // Rethrown as a UsageError so that main ends with status 2 and the usage text; it has no
    // handler of its own for ConversionError.
    throw UsageError(option + " needs a whole number, not \"" + text + "\"");
  }
  if (value < low || value > high)
    throw UsageError(option + " must lie between " + std::to_string(low) + " and " + std::to_string(high));
  return value;
}

// Checks one side of WxH; --custom calls it once for the width and once for the height. The text
// is tested before it is parsed, so ParseInt32 sees only what IsAcceptedSizeText let through.
std::int32_t SizeArgument(const std::string& option, const std::string& text) {
  if (!IsAcceptedSizeText(text))
    throw UsageError(option + " needs WxH with even numbers from 2 to 9998, for example 400x300, not \"" + text + "\"");
  return ParseInt32(text);
}

// The rate stays text, exactly as typed, because the cbFPS setting it ends up in is a string.
std::string FpsArgument(const std::string& option, const std::string& text) {
  if (!IsAcceptedFpsText(text))
    throw UsageError(option + " needs a frame rate from 1 to 240 such as 23.976, not \"" + text + "\"");
  return text;
}

// A path that a script will name: no double quote and no control character.
std::string PathArgument(const std::string& option, const std::string& text) {
  if (!CanNameInScript(text))
    throw UsageError(option + " names a path with a double quote or a control character, which no script can hold");
  return text;
}

// Takes exactly two digits' places per part: "01:02:03" is read at offsets 0, 3 and 6, with the
// colons expected at 2 and 5. "1:02:03" has seven characters and is refused.
TimeOfDay TimeArgument(const std::string& option, const std::string& text) {
  auto part = [&](size_t at, int high) {
    // The length is tested first, which keeps text[at - 1] and the substr below within the string.
    if (text.size() != 8 || (at > 0 && text[at - 1] != ':')) throw UsageError(option + " needs HH:MM:SS");
    return IntegerArgument(option, text.substr(at, 2), 0, high);
  };
  // Braced initializers are evaluated left to right, so when several parts are wrong the leftmost
  // one is reported. The hour stops at 23, so 24:00:00 is refused.
  return TimeOfDay{part(0, 23), part(3, 59), part(6, 59)};
}

}  // namespace

// Options may stand before, between or after the command and its files, and their order does not
// matter, since MakeSetup applies them in an order of its own. An option given twice keeps the
// last value. --help is in neither table: main answers it before calling this.
Options ParseCommandLine(const std::vector<std::string>& args) {
  Options o;
  using Handler = std::function<void(const std::string&)>;
  // Options that take a value. The handlers hold references to o, so the table must not outlive
  // this call.
  const std::map<std::string, Handler> valued = {
      {"--app-dir", [&](const std::string& v) { o.appDir = PathArgument("--app-dir", v); }},
      {"--size", [&](const std::string& v) { o.size = IntegerArgument("--size", v, 0, 3); }},
      {"--custom", [&](const std::string& v) {
         // Split at the first lower-case x: "400x300" gives "400" and "300".
         const size_t x = v.find('x');
         if (x == std::string::npos) throw UsageError("--custom needs WxH, for example 400x300");
         o.custom = {SizeArgument("--custom", v.substr(0, x)), SizeArgument("--custom", v.substr(x + 1))};
       }},
      {"--fps", [&](const std::string& v) { o.fps = FpsArgument("--fps", v); }},
      {"--resize", [&](const std::string& v) { o.resize = IntegerArgument("--resize", v, 0, 5); }},
      {"--audio", [&](const std::string& v) { o.audio = IntegerArgument("--audio", v, 0, 14); }},
      {"--channels", [&](const std::string& v) { o.channels = IntegerArgument("--channels", v, 0, 3); }},
      {"--volume", [&](const std::string& v) { o.volume = IntegerArgument("--volume", v, 15, 980); }},
      {"--levels", [&](const std::string& v) { o.levels = IntegerArgument("--levels", v, 1, 10); }},
      {"--start", [&](const std::string& v) { o.start = TimeArgument("--start", v); }},
      {"--end", [&](const std::string& v) { o.end = TimeArgument("--end", v); }},
      {"--vcf", [&](const std::string& v) { o.vcf = v; }},
      {"--out", [&](const std::string& v) { o.out = PathArgument("--out", v); }},
      {"--avs", [&](const std::string& v) { o.avs = PathArgument("--avs", v); }},
  };
  // Options that take no value; naming one sets the bool it points to inside o, and none can be
  // switched off again.
  const std::map<std::string, bool*> flags = {
      {"--config", &o.config},     {"--rotate", &o.rotate},        {"--two-pass", &o.twoPass},
      {"--no-logo", &o.noLogo},    {"--avisource", &o.aviSource},  {"--no-start", &o.noStart},
      {"--wait", &o.wait},         {"--skip-done", &o.skipDone},
  };

  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (auto f = flags.find(a); f != flags.end()) {
      *f->second = true;
    } else if (auto v = valued.find(a); v != valued.end()) {
      // Without this test the ++i below would read past the end of args.
      if (i + 1 == args.size()) throw UsageError(a + " needs a value");
      // Stepping i over the value keeps it from being read again as a command or file. The value
      // is taken whatever it looks like: in "--vcf --wait", "--wait" is the codec file's name and
      // not the flag.
      v->second(args[++i]);
    } else if (a.size() > 1 && a[0] == '-' && a.rfind("--", 0) == 0) {
      throw UsageError("Unknown option " + a);
    } else if (o.command.empty()) {
      // The first argument that is not an option is the command; the later ones are files.
      o.command = a;
    } else {
      o.files.push_back(a);
    }
  }

  // The bool says whether the command accepts more than one FILE.
  static const std::map<std::string, bool> kCommands = {
      {"probe", false}, {"info", false}, {"avs", false}, {"vd", false}, {"batch", true}};
  auto c = kCommands.find(o.command);
  if (c == kCommands.end()) throw UsageError(o.command.empty() ? "No command given" : "Unknown command " + o.command);
  // RunCommand takes setup.sources.front() without a test of its own and relies on at least one
  // file being here.
  if (o.files.empty() || (!c->second && o.files.size() != 1))
    throw UsageError(o.command + (c->second ? " needs at least one FILE" : " needs exactly one FILE"));
  // Waiting means following a VirtualDub process, and --no-start leaves none to follow.
  if (o.wait && o.noStart) throw UsageError("--wait needs VirtualDub started, not --no-start");
  return o;
}

namespace {

// Relative to the current folder, as the caller meant it: VirtualDub and AviSynth resolve a relative
// path from folders of their own.
std::string AbsolutePath(const std::string& path, const std::string& currentDir) {
  std::filesystem::path p = PathFromUtf8(path);
  if (!p.is_absolute()) p = PathFromUtf8(currentDir) / p;
  // Purely textual: "." and ".." are folded without looking at the disk, so the path need not
  // exist. From /v/in/, "../a.avi" becomes /v/a.avi.
  return PathToUtf8(p.lexically_normal());
}

// The settings before Config.ini and the options. currentDir serves as the output folder until one
// of those names another.
ConversionSettings FirstStartDefaults(const std::string& currentDir) {
  ConversionSettings s;
  s.cbResize = 0;
  s.cbAudioQuality = 5;
  s.cbChannels = 0;
  s.speVolume = 100;
  s.cbLevels = false;
  // Kept although brightening is off: the strength and the switch are separate settings, and
  // --levels sets both.
  s.speLevels = 3;
  s.cbPriority = 1;
  s.UseLogo = true;
  s.edtDstDirectory = currentDir;
  ChooseSizePreset(s, 0);
  return s;
}

}  // namespace

// The order of the steps is the rule here, because later ones overwrite earlier ones. With --size
// 3 --fps 15 the preset is chosen first and cbFPS then becomes "15"; the other way round the
// preset's own rate could win. A new option belongs after whatever it is meant to override.
CommandSetup MakeSetup(const Options& o, const std::string& currentDir, const std::string& programDir) {
  CommandSetup setup;
  ConversionSettings& s = setup.settings;
  s = FirstStartDefaults(currentDir);

  setup.appDir = programDir;
  if (o.appDir) setup.appDir = AddPathSeparator(AbsolutePath(*o.appDir, currentDir));
  for (const std::string& f : o.files) setup.sources.push_back(AbsolutePath(f, currentDir));
  setup.avsPath = o.avs ? AbsolutePath(*o.avs, currentDir) : currentDir + "me0.avs";
  // Borrows the separator appDir already ends in, so /opt/app/ gives /opt/app/vcf/. This needs
  // appDir to be non-empty and final, hence after --app-dir.
  const std::string vcfFolder = setup.appDir + "vcf" + setup.appDir.back();

  if (o.config) {
    IniFile ini(setup.appDir + "Config.ini");
    // The names in the vcf folder go in as one of the setting lists; a missing folder counts as an
    // empty list and is no error.
    ReadConfigSettings(ini, s,
                       BuiltInSettingLists(FolderExists(vcfFolder) ? ListVcfFiles(vcfFolder) : std::vector<std::string>{}));
  }
  if (o.size) ChooseSizePreset(s, *o.size);
  // Comes after the preset so that a custom size wins over --size. The size is stored as text for
  // the two edit fields and passed as numbers to SetTargetSize; both must agree.
  if (o.custom) {
    s.cbCustomVideoSize = true;
    s.edtVideoSizeW = std::to_string(o.custom->Width);
    s.edtVideoSizeH = std::to_string(o.custom->Height);
    SetTargetSize(s, o.custom->Width, o.custom->Height);
  }
  if (o.fps) s.cbFPS = *o.fps;
  if (o.resize) s.cbResize = *o.resize;
  if (o.audio) s.cbAudioQuality = *o.audio;
  if (o.channels) s.cbChannels = *o.channels;
  if (o.volume) s.speVolume = *o.volume;
  if (o.levels) {
    s.cbLevels = true;
    s.speLevels = *o.levels;
  }
  // The preset test below sees the outcome of Config.ini and --size: --rotate alone gives 20.000,
  // while --rotate --size 1 leaves the rate as it is.
  if (o.rotate) {
    s.cbRotate = true;
    // As ticking the box in the window does at the 320x240 preset.
    if (s.cbVideoSize == 0 && !o.fps) s.cbFPS = "20.000";
  }
  // The flag can only add the second pass; two-pass encoding set by Config.ini stays on without
  // it.
  s.cb2pass = s.cb2pass || o.twoPass;
  if (o.start) s.dtpStartOffset = *o.start;
  if (o.end) s.dtpEndOffset = *o.end;
  if (o.vcf) {
    s.cbVcfFile = *o.vcf;
  }
  // The name may come from --vcf or from the settings already loaded. A file that is missing is an
  // error only when --vcf asked for it; otherwise codecLines stays as constructed, and it is left
  // to the command to deal with that.
  if (!s.cbVcfFile.empty()) {
    std::string path = vcfFolder + s.cbVcfFile;
    if (FileExists(path)) {
      ReadVcfCodecLines(path, setup.codecLines);
    } else if (o.vcf) {
      throw UsageError("No codec settings file " + path);
    }
  }
  if (o.out) s.edtDstDirectory = AbsolutePath(*o.out, currentDir);
  if (o.noLogo) s.UseLogo = false;
  if (o.aviSource) s.cbUseAVISource = true;
  return setup;
}

}  // namespace orvane::cli
