// Writes seed inputs for the fuzzers from a few fixture sets:
// <dir>/index/* (".idx" texts), <dir>/stream/* (sub-stream byte + ".sub" bytes, or + one unit)
// and <dir>/plugin/* (frame size, three frame times, ".idx" length, ".idx", ".sub").
#include <filesystem>
#include <fstream>
#include <string>

#include "filter/caprel/tests/vobsub_writer.h"

namespace fs = std::filesystem;
using namespace caprel::fixture;

namespace {

void Save(const fs::path& path, std::uint8_t first, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.put(static_cast<char>(first));
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Lowest byte first: 500 in four bytes is F4 01 00 00.
void Le(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A 48 x 36 frame at times before, inside and after the first subpictures.
std::vector<std::uint8_t> PluginInput(const Files& files) {
  std::vector<std::uint8_t> out{47, 35};
  for (std::uint32_t t : {500u, 1500u, 3100u}) Le(out, t, 4);
  // The length marks where the index text ends and the \".sub\" bytes begin. It has two bytes, so
  // the text must stay below 65536 bytes.
  Le(out, static_cast<std::uint32_t>(files.idx.size()), 2);
  out.insert(out.end(), files.idx.begin(), files.idx.end());
  out.insert(out.end(), files.sub.begin(), files.sub.end());
  return out;
}

Subpicture Picture(int startMs, int width, int height) {
  Subpicture sp;
  sp.startMs = startMs;
  sp.x = 20;
  sp.y = 30;
  for (int y = 0; y < height; ++y) {
    std::string row;
    // Digits 0 to 3 in runs of four pixels, moved on by one each row: a width of 16 gives
    // 0000111122223333, then 1111222233330000.
    for (int x = 0; x < width; ++x) row += static_cast<char>('0' + (x / 4 + y) % 4);
    sp.rows.push_back(row);
  }
  return sp;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  fs::path dir = argv[1];
  // An ofstream does not create directories, and its failure would go unnoticed here.
  fs::create_directories(dir / "index");
  fs::create_directories(dir / "stream");
  fs::create_directories(dir / "plugin");
  VobSub sets[3];
  sets[0].languages = {{"en", 0, {Picture(1000, 16, 4), Picture(3000, 5, 3)}}, {"de", 1, {Picture(2000, 8, 2)}}};
  // The second and third sets start as copies of the first, so they differ from it only in the
  // fields set below.
  sets[1] = sets[0];
  sets[1].mpeg1Packs = true;
  sets[1].maxPayload = 16;
  sets[1].otherStreams = true;
  sets[2] = sets[0];
  sets[2].packStuffing = 3;
  sets[2].fadeInMs = 50;
  sets[2].timeOffsetMs = -40;
  sets[2].languages[0].subpictures[0].stopDelay = std::nullopt;
  sets[2].languages[0].subpictures[1].startDelay = 45;
  sets[2].languages[0].subpictures[1].delayLineMs = 300;
  // The largest scale ParseIndex accepts; 1001 would make it reject the whole index.
  sets[2].scaleXPercent = 1000;
  for (int i = 0; i < 3; ++i) {
    Files files = BuildVobSub(sets[i]);
    std::ofstream(dir / "index" / ("set" + std::to_string(i)), std::ios::binary) << files.idx;
    // The leading 0 makes the stream fuzzer pick kFirstSubpictureStream itself.
    Save(dir / "stream" / ("set" + std::to_string(i)), 0, files.sub);
    // A bare unit serves the fuzzer's second reading, which decodes the bytes without looking for
    // packets.
    Save(dir / "stream" / ("unit" + std::to_string(i)), 0, EncodeUnit(sets[i].languages[0].subpictures[0]));
    std::vector<std::uint8_t> plugin = PluginInput(files);
    // Written without Save, since this input has no sub-stream byte in front.
    std::ofstream(dir / "plugin" / ("set" + std::to_string(i)), std::ios::binary)
        .write(reinterpret_cast<const char*>(plugin.data()), static_cast<std::streamsize>(plugin.size()));
  }
  return 0;
}
