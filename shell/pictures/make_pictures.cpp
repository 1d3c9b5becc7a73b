// Draws the toolbar pictures, the program icon and the list's state pictures as icons with alpha,
// at build time. Scenes are drawn on a 32 x 32 grid; the state pictures also come in the smaller
// sizes the list shows them at, so that they stay sharp.
// Usage: make_pictures <output folder>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// Colour parts and alpha from 0 to 1, the colour not multiplied by alpha. The default value is
// fully transparent, which the scenes return for points outside their shape.
struct Rgba {
  double r = 0, g = 0, b = 0, a = 0;
};
struct Pt {
  double x, y;
};

constexpr int kSize = 32;
constexpr double kPi = 3.14159265358979323846;

Rgba Colour(int rgb, double a = 1) { return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, a}; }

Rgba Over(Rgba top, Rgba under) {
  // Half-transparent white over opaque black gives alpha 0.5 + 1 * 0.5 = 1 and grey 0.5. The
  // division by `a` undoes the weighting, hence the early return at 0.
  double a = top.a + under.a * (1 - top.a);
  if (a <= 0) return {};
  auto mix = [&](double t, double u) { return (t * top.a + u * under.a * (1 - top.a)) / a; };
  return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), a};
}

Rgba Lerp(Rgba a, Rgba b, double t) {
  // Points beyond either end of a gradient keep its end colour.
  t = std::clamp(t, 0.0, 1.0);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

double Dist(Pt a, Pt b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Distance to the nearest point of the segment. The clamp stops at the end points, so a stroke
// drawn as "distance <= w" has round ends and is 2w thick. `a` and `b` must differ, or the
// division is 0 / 0.
double SegmentDist(Pt p, Pt a, Pt b) {
  double dx = b.x - a.x, dy = b.y - a.y;
  double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return Dist(p, {a.x + t * dx, a.y + t * dy});
}

// A point is inside when it lies on the same side of all edges, so the corners may run in either
// direction, but the shape must be convex. A cross product of 0 counts as negative.
bool InConvex(Pt p, const std::vector<Pt>& poly) {
  bool pos = false, neg = false;
  for (size_t i = 0; i < poly.size(); ++i) {
    Pt a = poly[i], b = poly[(i + 1) % poly.size()];
    double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    (cross > 0 ? pos : neg) = true;
  }
  return !(pos && neg);
}

// Angle in degrees, 0 to the right, growing clockwise (y points down).
double Angle(Pt p, Pt c) {
  double a = std::atan2(p.y - c.y, p.x - c.x) * 180 / kPi;
  // atan2 gives -180 to 180; a point straight above the centre comes as -90 and becomes 270.
  return a < 0 ? a + 360 : a;
}

// A band of `width` centred on radius `r`, running clockwise from `from` to `to`. When `from` is
// the larger, the arc passes through 0: 200 to 110 covers 200 to 360 and 0 to 110, 270 degrees in
// all.
bool OnArc(Pt p, Pt c, double r, double width, double from, double to) {
  if (std::fabs(Dist(p, c) - r) > width / 2) return false;
  double a = Angle(p, c);
  return from <= to ? a >= from && a <= to : a >= from || a <= to;
}

// A shaded disc: light at the upper left, darker rim.
Rgba Disc(Pt p, int light, int dark) {
  Pt c{16, 16};
  double d = Dist(p, c);
  if (d > 15) return {};
  if (d > 14) return Colour(dark);
  // The light centre lies about 7.8 from the middle, so the farthest point of the body is 7.8 + 14
  // = 21.8 away; dividing by 22 brings it almost to the full dark colour.
  return Lerp(Colour(light), Colour(dark), Dist(p, {11, 10}) / 22);
}

using Scene = std::function<Rgba(Pt)>;

const Rgba kWhite = Colour(0xFFFFFF);

Rgba Plus(Pt p) {
  auto arm = [](Pt q, double grow) {
    return (std::fabs(q.x - 16) <= 5 + grow && q.y >= 3 - grow && q.y <= 29 + grow) ||
           (std::fabs(q.y - 16) <= 5 + grow && q.x >= 3 - grow && q.x <= 29 + grow);
  };
  // The body is tested before the outline, because the cross grown by 1.2 covers the body too.
  if (arm(p, 0)) return Lerp(Colour(0x6FE36F), Colour(0x128A12), (p.x + p.y) / 56);
  if (arm(p, 1.2)) return Colour(0x0B5E0B);
  return {};
}

Rgba Minus(Pt p) {
  // The gradient runs down the bar, from 0 at y = 11 to 1 at y = 21.
  if (std::fabs(p.y - 16) <= 5 && p.x >= 3 && p.x <= 29) return Lerp(Colour(0xFF7A7A), Colour(0xC01818), (p.y - 11) / 10);
  if (std::fabs(p.y - 16) <= 6.2 && p.x >= 1.8 && p.x <= 30.2) return Colour(0x7A0C0C);
  return {};
}

Rgba InfoDisc(Pt p) {
  Rgba base = Disc(p, 0x7FB2FF, 0x1846B0);
  bool dot = Dist(p, {16, 9}) <= 2.6;
  bool stem = std::fabs(p.x - 16) <= 2.3 && p.y >= 13 && p.y <= 25;
  bool foot = std::fabs(p.y - 24.5) <= 1.3 && std::fabs(p.x - 16) <= 4.5;
  bool cap = std::fabs(p.y - 13.5) <= 1.2 && p.x >= 12.5 && p.x <= 16;
  // The mark is drawn only where the disc is, so it cannot spill over the rim.
  return base.a > 0 && (dot || stem || foot || cap) ? kWhite : base;
}

Rgba FilmDisc(Pt p) {
  Rgba base = Disc(p, 0x7FB2FF, 0x1846B0);
  if (base.a == 0) return base;
  bool strip = p.x >= 6 && p.x <= 26 && p.y >= 9 && p.y <= 23;
  if (!strip) return base;
  // Holes repeat every 4 units and are 1.6 wide, the first from x = 7.2 to 8.8, which makes five
  // across the 20 units of the strip, in two rows around y = 10.5 and 21.5.
  bool hole = (p.y <= 12 || p.y >= 20) && std::fmod(p.x - 6, 4) >= 1.2 && std::fmod(p.x - 6, 4) <= 2.8 &&
              (std::fabs(p.y - 10.5) <= 0.9 || std::fabs(p.y - 21.5) <= 0.9);
  // The gap around x = 16 splits the middle band into two frames.
  bool frame = p.y > 12.5 && p.y < 19.5 && std::fabs(p.x - 16) > 0.7 && p.x > 7.5 && p.x < 24.5;
  if (hole) return kWhite;
  if (frame) return Colour(0xDDEEFF);
  return Colour(0x202830);
}

Rgba PlayDisc(Pt p) {
  Rgba base = Disc(p, 0x8CEB8C, 0x138A13);
  return base.a > 0 && InConvex(p, {{12, 8}, {24, 16}, {12, 24}}) ? kWhite : base;
}

Rgba HelpDisc(Pt p) {
  Rgba base = Disc(p, 0x7FB2FF, 0x1846B0);
  // From 160 clockwise over the top to 70, which leaves the hook open at the lower left.
  bool hook = OnArc(p, {16, 12}, 5, 4, 160, 70);
  bool stem = std::fabs(p.x - 16) <= 2 && p.y >= 16.2 && p.y <= 20;
  bool dot = Dist(p, {16, 24.5}) <= 2.3;
  return base.a > 0 && (hook || stem || dot) ? kWhite : base;
}

Rgba Smile(Pt p) {
  Pt c{16, 16};
  double d = Dist(p, c);
  if (d > 15) return {};
  if (d > 13.8) return Colour(0x9A6A00);
  Rgba face = Lerp(Colour(0xFFF27A), Colour(0xF2B800), Dist(p, {11, 10}) / 22);
  Rgba ink = Colour(0x4A3000);
  if (Dist(p, {11.5, 12}) <= 2 || Dist(p, {20.5, 12}) <= 2) return ink;
  // With y pointing down, 90 degrees is the bottom, so 25 to 155 is a smiling mouth.
  if (OnArc(p, {16, 15}, 7.5, 2.2, 25, 155)) return ink;
  return face;
}

Rgba StopOctagon(Pt p) {
  std::vector<Pt> outer, inner;
  for (int i = 0; i < 8; ++i) {
    // Starting at 22.5 degrees puts flat edges, not corners, at the top, bottom and sides.
    double a = (22.5 + 45 * i) * kPi / 180;
    outer.push_back({16 + 15.5 * std::cos(a), 16 + 15.5 * std::sin(a)});
    inner.push_back({16 + 14 * std::cos(a), 16 + 14 * std::sin(a)});
  }
  if (!InConvex(p, outer)) return {};
  // Between the outer and inner octagon lies the dark border.
  if (!InConvex(p, inner)) return Colour(0x6A0000);
  bool cross = SegmentDist(p, {10, 10}, {22, 22}) <= 2.4 || SegmentDist(p, {22, 10}, {10, 22}) <= 2.4;
  if (cross) return kWhite;
  return Lerp(Colour(0xFF6060), Colour(0xB00000), Dist(p, {11, 10}) / 22);
}

// The state pictures: bold shapes on discs, readable at 16 pixels.
Rgba WaitingDisc(Pt p) {
  Rgba base = Disc(p, 0xE2E2E2, 0x8C8C8C);
  bool hands = SegmentDist(p, {16, 16}, {16, 8}) <= 2.2 || SegmentDist(p, {16, 16}, {22, 19}) <= 2.2;
  return base.a > 0 && hands ? Colour(0x404040) : base;
}

Rgba ConvertingDisc(Pt p) {
  Rgba base = Disc(p, 0x7FB2FF, 0x1846B0);
  bool arc = OnArc(p, {16, 16}, 8, 4.2, 200, 110);
  // The arrow head overlaps the arc's end at 110 degrees, near (13.3, 23.5).
  bool head = InConvex(p, {{8, 21}, {16, 25}, {13, 16}});
  return base.a > 0 && (arc || head) ? kWhite : base;
}

Rgba DoneDisc(Pt p) {
  Rgba base = Disc(p, 0x8CEB8C, 0x138A13);
  // The two strokes share the point (14, 22), where their round ends join.
  bool check = SegmentDist(p, {8.5, 16.5}, {14, 22}) <= 2.6 || SegmentDist(p, {14, 22}, {24, 10}) <= 2.6;
  return base.a > 0 && check ? kWhite : base;
}

Rgba IncompleteDisc(Pt p) {
  Rgba base = Disc(p, 0xFFD66E, 0xC47A00);
  bool bar = SegmentDist(p, {16, 8}, {16, 18}) <= 2.5;
  bool dot = Dist(p, {16, 23.5}) <= 2.6;
  return base.a > 0 && (bar || dot) ? kWhite : base;
}

Rgba FailedDisc(Pt p) {
  Rgba base = Disc(p, 0xFF7A7A, 0xB00000);
  bool cross = SegmentDist(p, {10, 10}, {22, 22}) <= 2.6 || SegmentDist(p, {22, 10}, {10, 22}) <= 2.6;
  return base.a > 0 && cross ? kWhite : base;
}

// The program's icon: the play disc with a small film strip behind it.
Rgba ProgramIcon(Pt p) {
  // Maps the point back into the disc's own grid: the disc is drawn at 26/32 of its size and moved
  // by 4, so (17, 17) reads its centre (16, 16). The film disc, at 22/32, is centred on (11, 11).
  // Points mapped outside a disc come back transparent.
  Rgba play = PlayDisc({(p.x - 4) * 32 / 26, (p.y - 4) * 32 / 26});
  Rgba film = FilmDisc({p.x * 32 / 22, p.y * 32 / 22});
  return Over(play, film);
}

// Averages 4 x 4 samples a pixel to smooth the edges. `unit` stretches the pixel grid to the
// 32-unit scene: at size 16 it is 2, and the first sample lies at 0.125 * 2 = 0.25.
std::vector<uint8_t> Render(const Scene& scene, int size) {
  constexpr int kSub = 4;
  const double unit = static_cast<double>(kSize) / size;
  std::vector<uint8_t> bgra(static_cast<size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      double r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < kSub; ++sy)
        for (int sx = 0; sx < kSub; ++sx) {
          Rgba c = scene({(x + (sx + 0.5) / kSub) * unit, (y + (sy + 0.5) / kSub) * unit});
          // Colours are summed weighted by alpha, so transparent samples do not darken an edge.
          // With 8 of 16 samples opaque red, r and a are both 8: red is 8 / 8 * 255 = 255 and
          // alpha 0.5 is stored as 128.
          r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
        }
      // Stored bottom-up, as icons keep their rows; colours not premultiplied.
      uint8_t* px = &bgra[(static_cast<size_t>(size - 1 - y) * size + x) * 4];
      double alpha = a / (kSub * kSub);
      auto channel = [&](double v) { return static_cast<uint8_t>(std::lround(a > 0 ? v / a * 255 : 0)); };
      px[0] = channel(b), px[1] = channel(g), px[2] = channel(r);
      px[3] = static_cast<uint8_t>(std::lround(alpha * 255));
    }
  return bgra;
}

// Low byte first, as icon files require, whatever the machine's own byte order: 0x1234 is written
// as 34 12.
void Put16(std::ofstream& out, uint16_t v) { out.put(char(v & 255)).put(char(v >> 8)); }
void Put32(std::ofstream& out, uint32_t v) { Put16(out, uint16_t(v & 0xFFFF)), Put16(out, uint16_t(v >> 16)); }

// An icon file with one image of each size.
bool WriteIcon(const std::string& path, const Scene& scene, const std::vector<int>& sizes = {kSize}) {
  std::vector<std::vector<uint8_t>> images;
  for (int size : sizes) images.push_back(Render(scene, size));
  // Mask rows are padded to 32 bits: size 20 takes 4 bytes a row, 80 in all.
  auto maskSize = [](int size) { return static_cast<uint32_t>(((size + 31) / 32) * 4 * size); };  // 1 bit a pixel
  std::ofstream out(path, std::ios::binary);
  Put16(out, 0), Put16(out, 1), Put16(out, static_cast<uint16_t>(sizes.size()));
  // The first image follows the 6-byte header and a 16-byte directory entry for each size; with
  // four sizes it starts at 70.
  uint32_t offset = 6 + 16 * static_cast<uint32_t>(sizes.size());
  for (size_t i = 0; i < sizes.size(); ++i) {
    // Info header, pixels and mask: size 16 gives 40 + 1024 + 64 = 1128, so a second image after
    // it starts at 70 + 1128 = 1198.
    const uint32_t imageSize = 40 + static_cast<uint32_t>(images[i].size()) + maskSize(sizes[i]);
    out.put(char(sizes[i])).put(char(sizes[i])).put(0).put(0);  // no palette
    Put16(out, 1), Put16(out, 32), Put32(out, imageSize), Put32(out, offset);
    offset += imageSize;
  }
  // The images must follow in the directory's order and with exactly the sizes counted there, or
  // the offsets already written point to the wrong bytes.
  for (size_t i = 0; i < sizes.size(); ++i) {
    const uint32_t size = static_cast<uint32_t>(sizes[i]);
    Put32(out, 40), Put32(out, size), Put32(out, size * 2);  // height counts the mask too
    Put16(out, 1), Put16(out, 32), Put32(out, 0), Put32(out, static_cast<uint32_t>(images[i].size()) + maskSize(sizes[i]));
    Put32(out, 0), Put32(out, 0), Put32(out, 0), Put32(out, 0);
    out.write(reinterpret_cast<const char*>(images[i].data()), static_cast<std::streamsize>(images[i].size()));
    for (uint32_t k = 0; k < maskSize(sizes[i]); ++k) out.put(0);  // the alpha channel decides
  }
  // A failed open leaves the stream in its failed state through all the writes, so it is reported
  // here.
  return static_cast<bool>(out);
}

}  // namespace

// Exits with 2 for a wrong call, 1 at the first picture that cannot be written, leaving the
// earlier ones in place, and 0 when all are done.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_pictures <folder>\n");
    return 2;
  }
  // The folder must exist already; opening a file does not create it.
  const std::string dir = std::string(argv[1]) + "/";
  const std::pair<const char*, Scene> pictures[] = {
      {"add.ico", Plus},       {"del.ico", Minus},      {"info.ico", InfoDisc},   {"preview.ico", FilmDisc},
      {"begin.ico", PlayDisc}, {"help.ico", HelpDisc},  {"about.ico", Smile},     {"exit.ico", StopOctagon},
      {"orvane.ico", ProgramIcon},
  };
  for (const auto& [name, scene] : pictures)
    if (!WriteIcon(dir + name, scene)) {
      std::fprintf(stderr, "cannot write %s%s\n", dir.c_str(), name);
      return 1;
    }
  const std::pair<const char*, Scene> states[] = {
      {"waiting.ico", WaitingDisc}, {"converting.ico", ConvertingDisc}, {"done.ico", DoneDisc},
      {"incomplete.ico", IncompleteDisc}, {"failed.ico", FailedDisc}};
  // Each size is rendered from the scene itself, not scaled down from the 32-pixel image.
  for (const auto& [name, scene] : states)
    if (!WriteIcon(dir + name, scene, {16, 20, 24, 32})) {
      std::fprintf(stderr, "cannot write %s%s\n", dir.c_str(), name);
      return 1;
    }
  return 0;
}
