/*
 * Builds an AviSynth script as text from the settings and the probe of one source. CreateAvsScript
 * checks the paths, then hands one Lines buffer to helpers that append the source, geometry and
 * subtitle lines, and takes the text out at the end. A filter written without a clip works on the
 * result of the line before it, so the order of the calls is the order of processing.
 * ScriptPictureSize makes the geometry decisions again without writing text, so the two must
 * change together.
 */
#include "engine/avs_script.h"

#include <filesystem>

#include "platform/errors.h"
#include "engine/files.h"
#include "engine/numbers.h"
#include "engine/paths.h"
#include "engine/presets.h"
#include "engine/script_paths.h"
#include "engine/text.h"
#include "engine/version.h"
#include "platform/codepage.h"

#include <utility>

namespace orvane {
namespace {

constexpr std::string_view kEol = "\r\n";

// AviSynth 2.x applied odd left/top borders one pixel smaller and odd right/bottom one larger;
// writing them so keeps the picture where that version put it.
std::string Borders(int x, int y) {
  // The pair still adds up to twice the border: x = 5 is written as 4 on the left and 6 on the
  // right, 10 in all.
  auto down = [](int n) { return std::to_string(n % 2 != 0 ? n - 1 : n); };
  auto up = [](int n) { return std::to_string(n % 2 != 0 ? n + 1 : n); };
  return "AddBorders(" + down(x) + "," + down(y) + "," + up(x) + "," + up(y) + ",color=$000000)";
}

// A negative third argument counts from the right edge, so x = 8 takes 8 pixels off both sides
// without the width being known here.
std::string CropX(int x) { return "Crop(" + std::to_string(x) + ", 0, -" + std::to_string(x) + ", 0)"; }
std::string CropY(int y) { return "Crop(0, " + std::to_string(y) + ", 0, -" + std::to_string(y) + ")"; }

class Lines {
 public:
  void Add(std::string_view line) {
    text_ += line;
    text_ += kEol;
  }
  // Moves the text out, so it is called once, after the last Add.
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
};

void AddSourceLines(Lines& out, const ConversionSettings& s, const TFileInfo& cur) {
  // Returns before the channel choice is looked at: cbChannels has no effect on this route.
  if (s.cbUseAVISource) {
    out.Add("AudioDub(AviSource(VideoFile, audio=false), DirectShowSource(VideoFile, video=false))");
    return;
  }
  const std::string r = FormatFixed3(cur.Fps);
  if (s.cbChannels == 0 || s.cbChannels == 3) {
    out.Add("DirectShowSource(VideoFile, fps=" + r + ", convertfps=true)");
  } else if (s.cbChannels == 1 || s.cbChannels == 2) {
    // One channel can only be picked from a clip of its own, so picture and sound are opened apart
    // and joined again. The closing AudioDub is not assigned to a name, which makes it the clip
    // the later lines work on.
    out.Add("video = DirectShowSource(VideoFile, fps=" + r + ", audio=false, convertfps=true)");
    out.Add("audio = DirectShowSource(VideoFile, fps=" + r + ", video=false, convertfps=true)");
    out.Add(s.cbChannels == 1 ? "stereo = GetLeftChannel(audio)" : "stereo = GetRightChannel(audio)");
    out.Add("AudioDub(video, stereo)");
  }
}

std::string Resize(int width, int height) {
  return "LanczosResize(" + std::to_string(width) + ", " + std::to_string(height) + ")";
}

bool ShownAtTargetSize(const ConversionSettings& s, const TFileInfo& c) {
  return DisplayWidth(c) == s.TargetWidth && c.Height == s.TargetHeight;
}

// An index outside the table, such as -1, means no resize; it also keeps such values away from the
// switch in AddGeometryLines.
bool HasResizeMode(const ConversionSettings& s) {
  return s.cbResize >= 0 && s.cbResize < static_cast<int>(kResizeModes.size());
}

void AddGeometryLines(Lines& out, const ConversionSettings& s, const TFileInfo& c) {
  const std::int32_t width = DisplayWidth(c);
  const bool anamorphic = IsAnamorphic(c);
  if (ShownAtTargetSize(s, c)) {
    // Shown at the target size already; stored at another width, it still needs the resize to it.
    if (anamorphic) out.Add(Resize(width, c.Height));
    return;
  }
  if (!HasResizeMode(s)) return;
  // The plan counts square pixels; the fill mode's one resize needs no such step.
  if (anamorphic && s.cbResize != 2) out.Add(Resize(width, c.Height));
  // Crops come before borders, and both before the final resize, because their amounts are in
  // pixels of the unscaled picture. In mode 3 an aspect of 1.333 is padded as in mode 0, while
  // 1.778 is cropped at the sides first.
  const double a = c.Aspect;
  switch (s.cbResize) {
    case 0: out.Add(Borders(c.PadX, c.PadY)); break;
    case 1: out.Add(Borders(c.HalfPadX, c.HalfPadY)); break;
    case 2: break;
    case 3:
      if (a < 1.6) {
        out.Add(Borders(c.PadX, c.PadY));
      } else {
        out.Add(CropX(c.WideCropX));
        out.Add(Borders(c.WidePadX, c.WidePadY));
      }
      break;
    case 4:
      // Only a source narrower than the target loses rows: 1.333 against 1.778 is cropped, 2.35 is
      // just padded. Mode 5 is the mirror case, and there an equal aspect takes the crop branch.
      if (a < s.TargetAspect) out.Add(CropY(c.WidthCropY));
      out.Add(Borders(c.WidthPadX, c.WidthPadY));
      break;
    case 5:
      if (a >= s.TargetAspect) out.Add(CropX(c.HeightCropX));
      out.Add(Borders(c.HeightPadX, c.HeightPadY));
      break;
  }
  out.Add(Resize(s.TargetWidth, s.TargetHeight));
}

void AddSubtitleLine(Lines& out, const std::string& chosen, std::string_view appDir, AnsiNames& names) {
  if (chosen.empty()) return;
  const std::string extension = AsciiLower(std::string_view(chosen).substr(chosen.rfind('.')));
  // The template only where the subtitle has no style yet: one there may be the user's own work.
  std::error_code unknown;
  const std::string style = chosen + ".style";
  // The order of the tests matters: exists() fills `unknown`, which is read after it. When the
  // check itself fails, nothing is written, since a style might be there.
  if (extension == ".srt" && !std::filesystem::exists(PathFromUtf8(style), unknown) && !unknown) {
    try {
      WriteFileReplacing(style, ReadWholeFile(std::string(appDir) + "Sample.srt.style"));
    } catch (const FileError&) {
      // No template or a read-only folder: the subtitle still works with its default style.
    }
  }
  // The style is written beside the subtitle's real path, while the script gets the name from
  // `names`, which may differ.
  out.Add((extension == ".idx" ? "Caprel(\"" : "Glossen(\"") + names.For(chosen) + "\")");
}

}  // namespace

std::string CreateAvsScript(std::string_view sourcePath, std::string_view appDir, const ConversionSettings& s,
                            const TFileInfo& cur) {
  // Both helpers last for this one call, so no listing or name is shared with another script.
  SubtitleChooser subtitles;
  AnsiNames names;
  return CreateAvsScript(sourcePath, appDir, s, cur, subtitles, names);
}

std::string CreateAvsScript(std::string_view sourcePath, std::string_view appDir, const ConversionSettings& s,
                            const TFileInfo& cur, SubtitleChooser& subtitles, AnsiNames& names) {
  // Both paths go between double quotes in the script, so they are checked before any line is
  // built or a style file is copied.
  RequireScriptablePath(sourcePath);
  RequireScriptablePath(appDir);
  Lines out;
  // Comes before LoadPlugin, which names the plugin without a folder.
  out.Add("SetWorkingDir(\"" + std::string(appDir) + "plugins\\\")");
  out.Add("LoadPlugin(\"ondrell.dll\")");
  out.Add("VideoFile = \"" + names.For(std::string(sourcePath)) + "\"");
  AddSourceLines(out, s, cur);
  AddGeometryLines(out, s, cur);
  // The setting is the digit after "1.": 5 gives a gamma of 1.5. Ten needs its own text, as "1.10"
  // would mean 1.1 and not 2.0.
  if (s.cbLevels)
    out.Add(s.speLevels == 10 ? std::string("Levels(0, 2.0, 255, 0, 255, coring=false)")
                              : "Levels(0, 1." + std::to_string(s.speLevels) + ", 255, 0, 255, coring=false)");
  if (s.UseLogo) out.Add("Subtitle(\"Convert By " + std::string(kVersionText) + "\", size=12, last_frame=99, align=9)");
  AddSubtitleLine(out, subtitles.Choose(sourcePath), appDir, names);
  // The turn follows the logo and subtitle, so they turn with the picture.
  if (s.cbRotate) out.Add("TurnRight()");
  if (s.cbAudioQuality >= 0 && s.cbAudioQuality < static_cast<int>(kAudioQualities.size()))
    out.Add("ResampleAudio(" + std::to_string(kAudioQualities[s.cbAudioQuality].SampleRate) + ") ");
  out.Add("ConvertAudioTo16bit()");
  return out.Take();
}

PictureSize ScriptPictureSize(const ConversionSettings& s, const TFileInfo& cur) {
  PictureSize size{cur.Width, cur.Height};
  // Uses the same two tests as AddGeometryLines. A turned 640 by 480 target comes out as 480 by
  // 640.
  if (ShownAtTargetSize(s, cur) || HasResizeMode(s)) size = {s.TargetWidth, s.TargetHeight};
  if (s.cbRotate) std::swap(size.Width, size.Height);
  return size;
}

std::string AvsScriptFileBytes(std::string_view scriptText) {
  // RunBatch fingerprints these bytes, so a change to any emitted line makes earlier outputs of
  // such scripts count as not done.
  return platform::Utf8ToAnsi(std::string(scriptText) + std::string(kEol));
}

std::string DirectSourceLine(std::string_view sourcePath, int fps) {
  RequireScriptablePath(sourcePath);
  return "DirectShowSource(\"" + std::string(sourcePath) + "\", fps=" + std::to_string(fps) + ", convertfps=true)" +
         std::string(kEol);
}

}  // namespace orvane
