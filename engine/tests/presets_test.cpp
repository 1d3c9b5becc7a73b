/*
 * Checks the built-in tables of picture sizes and audio qualities, and how a target size gets into
 * the settings. A table entry carries the same facts in several forms, as label text, as numbers
 * and as an encoded format tail, and these must agree. The size tests also fix what the settings
 * hold after a failed change.
 */
#include "engine/presets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/errors.h"

namespace orvane {
namespace {

TEST(VideoSizePresets, SizeTagAndFrameRateComeFromTheItem) {
  struct Row {
    PictureSize size;
    std::string_view tag, fps;
  };
  // Rows are matched to the presets by index, so a preset that is added or moved needs the same
  // change here.
  const Row rows[] = {{{320, 240}, "[Q8]", "18.000"}, {{320, 200}, "", ""}, {{320, 180}, "", ""},
                      {{176, 128}, "[Q2]", "25.000"}};
  for (size_t i = 0; i < kVideoSizePresets.size(); ++i) {
    const PictureSize got = ReadPresetSize(kVideoSizePresets[i].Text);
    EXPECT_EQ(got.Width, rows[i].size.Width) << i;
    EXPECT_EQ(got.Height, rows[i].size.Height) << i;
    EXPECT_EQ(kVideoSizePresets[i].Tag, rows[i].tag) << i;
    EXPECT_EQ(kVideoSizePresets[i].Fps, rows[i].fps) << i;
  }
}

std::vector<unsigned char> Base64(std::string_view text) {
  const std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::vector<unsigned char> out;
  unsigned bits = 0, count = 0;
  for (char c : text) {
    // Each character adds six bits at the low end, and a byte is taken off once eight are waiting:
    // after two characters twelve are there, one byte leaves and four stay. Old bits run off the
    // top of the unsigned value harmlessly. Padding characters are not handled, so the text must
    // come in whole groups of four.
    bits = (bits << 6) | static_cast<unsigned>(alphabet.find(c));
    if ((count += 6) >= 8) out.push_back(static_cast<unsigned char>(bits >> (count -= 8)));
  }
  return out;
}

// Every entry must agree with itself: the label's rate and bit rate, the bytes per second and the
// MPEG Layer-3 format tail (identifier 1, frames per block 1, block size of one frame at that rate).
TEST(AudioQualities, LabelRateBytesAndFormatTailAgree) {
  for (const AudioQuality& q : kAudioQualities) {
    SCOPED_TRACE(std::string(q.Text));
    // The label has fixed columns: the sample rate in the first five characters and the kilobits
    // in three from position 10.
    const int labelRate = std::stoi(std::string(q.Text.substr(0, 5)));
    const int labelKbps = std::stoi(std::string(q.Text.substr(10, 3)));
    EXPECT_EQ(q.SampleRate, labelRate);
    EXPECT_EQ(q.BytesPerSecond, labelKbps * 1000 / 8);

    const std::vector<unsigned char> tail = Base64(q.Extension);
    ASSERT_EQ(tail.size(), 12u);
    EXPECT_EQ(tail[0] | tail[1] << 8, 1);
    EXPECT_EQ(tail[8] | tail[9] << 8, 1);
    const int samplesPerFrame = q.SampleRate >= 32000 ? 1152 : 576;
    // At 44100 Hz and 128 kbps this is 144 * 128000 / 44100, which integer division cuts from
    // 417.96 to 417. Dividing by the rate any earlier would lose more.
    EXPECT_EQ(tail[6] | tail[7] << 8, samplesPerFrame / 8 * labelKbps * 1000 / q.SampleRate);
  }
}

TEST(TargetSize, PresetGivesSizeAndAspect) {
  ConversionSettings s;
  const PictureSize p = ReadPresetSize(kVideoSizePresets[3].Text);
  SetTargetSize(s, p.Width, p.Height);
  EXPECT_EQ(s.TargetWidth, 176);
  EXPECT_EQ(s.TargetHeight, 128);
  // 176 / 128 has an exact binary form, so comparing for equality is sound.
  EXPECT_EQ(s.TargetAspect, 1.375);
}

TEST(TargetSize, FromTextStoresWidthBeforeReadingHeight) {
  struct Case {
    std::string_view w, h;
    int width, height;
    double aspect;
    bool conversionError, arithmeticError;
  };
  // Starting from 320 x 240.
  const Case cases[] = {
      {"400", "240", 400, 240, 400.0 / 240.0, false, false},
      {"", "240", 320, 240, 320.0 / 240.0, true, false},
      {"400", "", 400, 240, 320.0 / 240.0, true, false},
      {"400", "12a", 400, 240, 320.0 / 240.0, true, false},
      {"400", "0", 400, 0, 320.0 / 240.0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.w) + " x " + std::string(c.h));
    ConversionSettings s;
    SetTargetSize(s, 320, 240);
    if (c.conversionError)
      EXPECT_THROW(SetTargetSizeFromText(s, c.w, c.h), ConversionError);
    else if (c.arithmeticError)
      EXPECT_THROW(SetTargetSizeFromText(s, c.w, c.h), ArithmeticError);
    else
      SetTargetSizeFromText(s, c.w, c.h);
    EXPECT_EQ(s.TargetWidth, c.width);
    EXPECT_EQ(s.TargetHeight, c.height);
    EXPECT_EQ(s.TargetAspect, c.aspect);
  }
}

}  // namespace
}  // namespace orvane
