#pragma once
// orvane-cli's command line: a subcommand, its files, and the options that shape the settings.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/presets.h"
#include "engine/settings.h"
#include "engine/vcf.h"

namespace orvane::cli {

// A command line that cannot be understood; the CLI answers with the usage text.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Options {
  std::string command;  // probe, info, avs, vd, batch
  std::vector<std::string> files;
  std::optional<std::string> appDir;
  bool config = false;
  std::optional<int> size;
  std::optional<PictureSize> custom;
  std::optional<std::string> fps;
  std::optional<int> resize, audio, channels, volume, levels;
  bool rotate = false;
  bool twoPass = false;
  std::optional<TimeOfDay> start, end;
  std::optional<std::string> vcf;
  std::optional<std::string> out;
  bool noLogo = false;
  bool aviSource = false;
  std::optional<std::string> avs;
  bool noStart = false;
  bool wait = false;
  bool skipDone = false;
};

Options ParseCommandLine(const std::vector<std::string>& args);

// What a subcommand works with: the settings after the defaults and the options, in their order.
struct CommandSetup {
  std::string appDir;  // with its final separator
  std::vector<std::string> sources;  // the files, full paths
  std::string avsPath;  // vd: the AviSynth script to name, a full path
  ConversionSettings settings;
  VcfCodecLines codecLines;
};

// currentDir and programDir end in their separator.
CommandSetup MakeSetup(const Options& options, const std::string& currentDir, const std::string& programDir);

extern const char kUsage[];

}  // namespace orvane::cli
