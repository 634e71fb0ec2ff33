// The building backdrops: procedural "photographs" of a skyline. One renderer,
// three moods (busy day, quiet evening, night in a green haze): a sky with
// clouds, then rows of towers from the far haze to the near foreground, each
// tower a flat facade (plus a darker side face) with a grid of windows that
// reflect the sky or glow from inside, then lens effects: bloom, a slight
// softness, grain and a vignette. The bottom centre of the screen is covered
// by the shaft drawing, so the tallest near towers stand at the sides.
#include <numbers>

#include "tools/artgen/artwork.h"

namespace artgen {
namespace {

struct Mood {
  Rgb sky_top, sky_mid, sky_horizon;
  float sky_mid_at;  // 0 top .. 1 horizon
  Rgb haze;
  float haze_strength;
  Rgb cloud_lit, cloud_dark;
  float cloud_cover;  // 0 none .. 1 overcast
  Rgb glow;           // sun or city glow near the horizon
  float glow_x, glow_strength;
  float wall_light;   // exposure of the facades
  float side_light;   // the side faces, relative to the front
  Rgb glass_dark;     // glass that reflects nothing
  float reflection;   // how much of the sky the glass mirrors
  float lit_share;    // share of windows lit from inside
  Rgb lit_warm, lit_cool;
  float lit_gain;
  bool aviation_lights;
  float bloom;
  float fog;  // haze hanging over the whole city, thickest low down
  float grain;
  float vignette;
  uint64_t seed;
};

float Smoothstep(float a, float b, float x) {
  float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

float Hash01(uint32_t a, uint32_t b, uint32_t c) {
  uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return float(h & 0xFFFFFF) / float(0x1000000);
}

float Luma(Rgb c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

Canvas PaintSky(int w, int h, float horizon, const Mood& m) {
  Canvas sky(w, h);
  for (int y = 0; y < h; ++y) {
    float t = std::clamp(float(y) / horizon, 0.0f, 1.0f);
    Rgb base = t < m.sky_mid_at ? Mix(m.sky_top, m.sky_mid, Smoothstep(0, m.sky_mid_at, t))
                                : Mix(m.sky_mid, m.sky_horizon, Smoothstep(m.sky_mid_at, 1, t));
    for (int x = 0; x < w; ++x) {
      float fx = float(x) / float(h), fy = float(y) / float(h);
      Rgb c = base;
      // Clouds thin out and flatten toward the horizon, like a real deck seen at a slant.
      float squash = 1.0f + 3.0f * t;
      float n = Fbm(fx * 2.2f, fy * 5.5f * squash, 6, uint32_t(m.seed));
      float low = 0.68f - 0.3f * m.cloud_cover;
      float cover = Smoothstep(low, low + 0.16f, n);
      cover *= 1.0f - 0.55f * t;
      if (cover > 0) {
        float above = Fbm(fx * 2.2f, (fy - 0.012f) * 5.5f * squash, 6, uint32_t(m.seed));
        float lit = std::clamp(0.55f + (n - above) * 9.0f, 0.0f, 1.0f);
        Rgb cloud = Mix(m.cloud_dark, m.cloud_lit, lit);
        cloud = Mix(cloud, base, 0.35f * t);
        c = Mix(c, cloud, cover);
      }
      float dx = (fx - m.glow_x * float(w) / float(h)), dy = (fy - horizon / float(h)) * 2.2f;
      float glow = std::exp(-(dx * dx + dy * dy) * 5.0f) * m.glow_strength;
      c = Add(c, Scale(m.glow, glow));
      sky.At(x, y) = c;
    }
  }
  return sky;
}

struct Tower {
  int x0, x1;      // front face, inclusive
  int side;        // width of the side face to the right of the front
  int top;         // roof line of the main block
  float depth;     // 0 near .. 1 far
  int style;       // 0 glass grid, 1 punched windows, 2 ribbon bands, 3 vertical fins
  int crown;       // 0 flat, 1 setback, 2 mast, 3 slanted
  int floor_h, bay_w;
  Rgb wall;
  Rgb glass_tint;
  float exposure;  // the nearest rooftops stand in the shade of the towers
  uint32_t id;
};

class City {
 public:
  City(int w, int h, const Mood& m, const Canvas& sky) : w_(w), h_(h), m_(m), sky_(sky), image_(sky) {}

  void Paint(const Tower& t);
  void Foreground();
  Canvas Take() { return std::move(image_); }

 private:
  Rgb Facade(const Tower& t, int u, int v, int x, int y, bool side_face, int face_w);
  Rgb Haze(Rgb c, float depth, int y) const {
    float low = std::max(0.0f, (float(y) - 0.45f * float(h_)) / (0.55f * float(h_)));
    float amount = std::clamp(m_.haze_strength * (depth * 0.95f + 0.3f * depth * low) + 0.04f * low, 0.0f, 0.96f);
    return Mix(c, m_.haze, amount);
  }
  void Put(int x, int y, Rgb c) {
    if (image_.Inside(x, y)) image_.At(x, y) = c;
  }

  int w_, h_;
  const Mood& m_;
  const Canvas& sky_;
  Canvas image_;
};

Rgb City::Facade(const Tower& t, int u, int v, int x, int y, bool side_face, int face_w) {
  int bay = side_face ? std::max(2, t.bay_w / 2) : t.bay_w;
  int fi = v / t.floor_h, fv = v % t.floor_h;
  int bi = u / bay, fu = u % bay;
  float win = Hash01(t.id, uint32_t(bi + (side_face ? 977 : 0)), uint32_t(fi));
  // Tenants take runs of bays on a floor; a run is lit or dark together.
  int run = 2 + int(Hash01(t.id, 4242, uint32_t(fi)) * 7.0f);
  float tenant = Hash01(t.id, uint32_t(bi / run + (side_face ? 5000 : 0)), uint32_t(fi + 7777));
  float floor_mood = Hash01(t.id, 4243, uint32_t(fi / 3));
  bool in_window = false;
  switch (t.style) {
    case 0:  // curtain wall: thin mullions, spandrel line each floor
      in_window = fu != 0 && fv != 0 && fv != t.floor_h - 1;
      break;
    case 1:  // punched: solid wall round each opening
      in_window = fu >= std::max(1, bay / 4) && fu < bay - std::max(1, bay / 4) && fv >= t.floor_h / 4 &&
                  fv < t.floor_h - std::max(1, t.floor_h / 5);
      break;
    case 2:  // ribbon windows between spandrel bands
      in_window = fv >= t.floor_h * 2 / 5 && fv < t.floor_h - 1 && fu != 0;
      break;
    default:  // fins: deep verticals every bay
      in_window = fu >= std::max(1, bay / 3) && fv != 0;
      break;
  }
  // Weathering and sky light: the wall brightens a little toward the roof.
  float grime = Fbm(float(x) * 0.05f, float(y) * 0.02f, 3, t.id) - 0.5f;
  float height_light = 1.0f + 0.12f * (1.0f - float(y) / float(h_));
  float face_light = (side_face ? m_.side_light : 1.0f) * m_.wall_light * height_light;
  Rgb wall = Scale(t.wall, face_light * t.exposure * (1.0f + grime * 0.18f));
  if (!in_window) return wall;

  // Glass mirrors the sky above and across, broken up a little per pane.
  int mirror_y = std::clamp(int(float(t.top) - float(v) * 0.35f - 30.0f * Hash01(t.id, 3, 3)), 0, h_ - 1);
  int mirror_x = std::clamp(x + int(float(v) * 0.2f) + int(t.id % 97) * 7 - 300, 0, w_ - 1);
  Rgb reflected = sky_.At(mirror_x, mirror_y);
  // Reflections are coherent over many panes (clouds, the towers opposite),
  // with only a slight wobble from one pane to the next.
  float patch = 0.7f + 0.55f * Fbm(float(x) * 0.006f, float(y) * 0.012f, 3, t.id + 17);
  float opposite = Smoothstep(0.55f, 0.7f, Fbm(float(x) * 0.01f, 0.5f, 2, t.id + 29));
  float pane = (0.93f + 0.14f * win) * patch * (1.0f - 0.45f * opposite);
  Rgb glass = Mix(m_.glass_dark, Scale(Mix(reflected, t.glass_tint, 0.45f), pane), m_.reflection);
  glass = Scale(glass, t.exposure);
  if (side_face) glass = Scale(glass, 0.75f);
  // A soft vertical sheen across the facade, as a glass wall catches the light.
  float sheen = std::exp(-std::pow((float(u) / float(std::max(1, face_w)) - 0.3f) * 3.0f, 2.0f));
  glass = Add(glass, Scale(reflected, 0.12f * sheen * m_.reflection));

  // Lights inside: whole floors of offices, single flats, a few dark ones.
  bool lit = tenant < m_.lit_share * (0.4f + 1.2f * floor_mood) && win > 0.08f;
  if (lit) {
    float warmth = Hash01(t.id, 77, uint32_t(fi));
    Rgb light = Mix(m_.lit_cool, m_.lit_warm, warmth > 0.4f ? 1.0f : 0.2f);
    float gain = m_.lit_gain * (0.65f + 0.45f * Hash01(t.id, uint32_t(bi), uint32_t(fi + 999)));
    // The ceiling light is brightest near the top of the room.
    float room = 1.0f - 0.35f * float(fv) / float(t.floor_h);
    glass = Mix(glass, Scale(light, gain * room), 0.85f);
  } else if (tenant > 0.9f && win > 0.3f) {
    // Blinds drawn down part of the pane.
    float blind = Hash01(t.id, uint32_t(bi), uint32_t(fi + 31));
    if (float(fv) / float(t.floor_h) < blind) glass = Scale(Mix(t.wall, Rgb{210, 208, 200}, 0.5f), face_light * 0.9f);
  }
  return glass;
}

void City::Paint(const Tower& t) {
  int face_w = t.x1 - t.x0 + 1;
  // Crown first, as plain blocks above the main roof line.
  if (t.crown == 1) {
    int inset = face_w / 5, rise = t.floor_h * (2 + int(t.id % 4));
    Tower upper = t;
    upper.x0 = t.x0 + inset;
    upper.x1 = t.x1 - inset;
    upper.top = t.top - rise;
    upper.crown = 0;
    upper.id = t.id + 1;
    for (int y = upper.top; y < t.top; ++y)
      for (int x = upper.x0; x <= upper.x1 + t.side; ++x) {
        bool side = x > upper.x1;
        Rgb c = Facade(upper, side ? x - upper.x1 : x - upper.x0, y - upper.top, x, y, side, upper.x1 - upper.x0 + 1);
        Put(x, y, Haze(c, t.depth, y));
      }
  } else if (t.crown == 2) {
    int mx = (t.x0 + t.x1) / 2, mh = face_w * 3 / 4 + t.floor_h * 3;
    Rgb mast = Scale(t.wall, 0.6f * m_.wall_light);
    for (int y = t.top - mh; y < t.top; ++y)
      for (int x = mx - 1; x <= mx + (y > t.top - mh / 2 ? 1 : 0); ++x) Put(x, y, Haze(mast, t.depth, y));
    if (m_.aviation_lights) {
      for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
          if (dx * dx + dy * dy <= 4) Put(mx + dx, t.top - mh + dy, Rgb{255, 60, 40});
    }
  }
  // Rooftop plant rooms and a parapet line.
  Rgb roof = Scale(t.wall, 0.55f * m_.wall_light);
  if (t.crown == 0 && face_w > 12) {
    int bx = t.x0 + face_w / 6 + int(t.id % 5), bw = face_w / 4, bh = std::max(3, t.floor_h);
    for (int y = t.top - bh; y < t.top; ++y)
      for (int x = bx; x < bx + bw; ++x) Put(x, y, Haze(roof, t.depth, y));
  }
  for (int y = t.top; y < h_; ++y) {
    for (int x = t.x0; x <= t.x1 + t.side; ++x) {
      int top = t.top;
      if (t.crown == 3) top += int(float(x - t.x0) / float(face_w + t.side) * float(t.floor_h * 4));
      if (y < top) continue;
      bool side = x > t.x1;
      Rgb c;
      if (y < top + std::max(2, t.floor_h / 3)) {
        c = Scale(t.wall, (side ? m_.side_light : 1.1f) * m_.wall_light);  // parapet
      } else {
        c = Facade(t, side ? x - t.x1 - 1 : x - t.x0, y - top, x, y, side, side ? t.side : face_w);
      }
      // The sunlit edge of the front face.
      if (!side && x == t.x0) c = Scale(c, 1.18f);
      if (m_.aviation_lights && t.depth < 0.7f && t.crown != 2 && y == top - 0 && (x == t.x0 + 1 || x == t.x1 - 1) &&
          (t.id % 3 == 0)) {
        for (int dy = -2; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) Put(x + dx, y + dy, Rgb{255, 50, 35});
        continue;
      }
      Put(x, y, Haze(c, t.depth, y));
    }
  }
}

// Lens and film: glow round the lights, a touch of softness, grain, vignette.
void Develop(Canvas& img, const Mood& m) {
  int w = img.width, h = img.height;
  if (m.bloom > 0) {
    Canvas bright(w, h);
    for (size_t i = 0; i < img.pixels.size(); ++i) {
      float l = Luma(img.pixels[i]);
      float k = std::max(0.0f, (l - 120.0f) / 135.0f);
      bright.pixels[i] = Scale(img.pixels[i], k);
    }
    for (int pass = 0; pass < 3; ++pass) {
      int r = std::max(2, h / 160);
      Canvas tmp(w, h);
      for (int y = 0; y < h; ++y) {
        Rgb sum{};
        for (int x = -r; x <= r; ++x) sum = Add(sum, bright.At(std::clamp(x, 0, w - 1), y));
        for (int x = 0; x < w; ++x) {
          tmp.At(x, y) = Scale(sum, 1.0f / float(2 * r + 1));
          sum = Add(sum, bright.At(std::min(x + r + 1, w - 1), y));
          sum = Add(sum, Scale(bright.At(std::max(x - r, 0), y), -1));
        }
      }
      for (int x = 0; x < w; ++x) {
        Rgb sum{};
        for (int y = -r; y <= r; ++y) sum = Add(sum, tmp.At(x, std::clamp(y, 0, h - 1)));
        for (int y = 0; y < h; ++y) {
          bright.At(x, y) = Scale(sum, 1.0f / float(2 * r + 1));
          sum = Add(sum, tmp.At(x, std::min(y + r + 1, h - 1)));
          sum = Add(sum, Scale(tmp.At(x, std::max(y - r, 0)), -1));
        }
      }
    }
    for (size_t i = 0; i < img.pixels.size(); ++i) img.pixels[i] = Add(img.pixels[i], Scale(bright.pixels[i], m.bloom));
  }
  // Softness: half of a 3 × 3 binomial blur, as a good lens still rounds edges a little.
  Canvas soft = img;
  for (int y = 1; y < h - 1; ++y)
    for (int x = 1; x < w - 1; ++x) {
      Rgb s{};
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          float k = float((dx == 0 ? 2 : 1) * (dy == 0 ? 2 : 1)) / 16.0f;
          s = Add(s, Scale(img.At(x + dx, y + dy), k));
        }
      soft.At(x, y) = Mix(img.At(x, y), s, 0.5f);
    }
  img = std::move(soft);
  Random grain(m.seed ^ 0xF11Au);
  float cx = float(w) / 2, cy = float(h) / 2;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Rgb& p = img.At(x, y);
      float dx = (float(x) - cx) / cx, dy = (float(y) - cy) / cy;
      float v = 1.0f - m.vignette * (dx * dx + dy * dy) * 0.5f;
      float g = grain.Bell() * m.grain;
      p = Rgb{p.r * v + g, p.g * v + g, p.b * v + g};
    }
}

Canvas Render(int w, int h, const Mood& m) {
  float s = float(h) / 1200.0f;
  float horizon = 0.80f * float(h);
  Canvas sky = PaintSky(w, h, horizon, m);
  City city(w, h, m, sky);
  Random rnd(m.seed);

  auto make = [&](float depth, int x0, int width, int top, int floor_h) {
    Tower t;
    t.x0 = x0;
    t.x1 = x0 + width - 1;
    t.side = rnd.Chance(0.6f) ? int(float(width) * rnd.Range(0.12f, 0.3f)) : 0;
    t.top = top;
    t.depth = depth;
    t.style = rnd.Int(0, 3);
    t.crown = rnd.Chance(0.45f) ? 0 : rnd.Int(1, 3);
    t.floor_h = std::max(3, floor_h);
    t.bay_w = std::max(3, int(float(floor_h) * rnd.Range(0.6f, 1.3f)));
    float tone = rnd.Range(0.55f, 1.0f);
    int kind = rnd.Int(0, 3);
    Rgb stone[4] = {{196, 190, 178}, {150, 156, 164}, {178, 160, 138}, {120, 128, 140}};
    t.wall = Scale(stone[kind], tone);
    Rgb glass[4] = {{90, 140, 170}, {70, 110, 120}, {120, 130, 150}, {80, 120, 110}};
    t.glass_tint = glass[rnd.Int(0, 3)];
    t.exposure = depth < 0.1f ? 0.72f : 1.0f;
    t.id = uint32_t(rnd.Next());
    return t;
  };

  // Far rows: many small towers standing in the haze along the horizon.
  for (int row = 0; row < 2; ++row) {
    float depth = row == 0 ? 0.92f : 0.75f;
    int x = -int(20 * s);
    while (x < w) {
      int width = int(rnd.Range(25, 80) * s);
      int top = int(horizon - rnd.Range(30, row == 0 ? 200 : 300) * s);
      city.Paint(make(depth, x, width, top, int((row == 0 ? 5 : 6) * s)));
      x += width + int(rnd.Range(-10, 30) * s);
    }
  }
  // Middle distance: the body of the skyline.
  {
    int x = -int(40 * s);
    while (x < w) {
      int width = int(rnd.Range(60, 140) * s);
      float centre = std::abs(float(x + width / 2) / float(w) - 0.5f);
      int top = int(horizon - rnd.Range(120, 330 + 350 * centre) * s);
      city.Paint(make(0.5f, x, width, top, int(8 * s)));
      x += width + int(rnd.Range(0, 60) * s);
    }
  }
  // Near towers: tall, at the two sides where nothing covers them.
  const float near_spots[] = {0.02f, 0.16f, 0.27f, 0.66f, 0.79f, 0.9f};
  for (float spot : near_spots) {
    int width = int(rnd.Range(130, 220) * s);
    int x0 = int(spot * float(w) + rnd.Range(-30, 30) * s);
    int top = int(rnd.Range(0.04f, 0.32f) * float(h));
    city.Paint(make(0.22f, x0, width, top, int(13 * s)));
  }
  // A low foreground of rooftops right across the bottom.
  {
    int x = -int(30 * s);
    while (x < w) {
      int width = int(rnd.Range(180, 360) * s);
      int top = int(rnd.Range(0.74f, 0.86f) * float(h));
      city.Paint(make(0.05f, x, width, top, int(17 * s)));
      x += width + int(rnd.Range(-20, 10) * s);
    }
  }
  Canvas img = city.Take();
  for (int y = 0; y < h; ++y) {
    float low = std::pow(float(y) / float(h), 1.4f);
    for (int x = 0; x < w; ++x) {
      float drift = 0.65f + 0.35f * Fbm(float(x) / float(h) * 3.0f, float(y) / float(h) * 8.0f, 4, uint32_t(m.seed) + 5);
      Rgb& p = img.At(x, y);
      p = Add(Scale(p, 1.0f - m.fog * low * drift * 0.6f), Scale(m.haze, m.fog * low * drift));
    }
  }
  Develop(img, m);
  return img;
}

}  // namespace

Canvas DrawDaySkyline(int width, int height) {
  Mood m{};
  m.sky_top = {58, 112, 186};
  m.sky_mid = {120, 166, 214};
  m.sky_horizon = {214, 222, 226};
  m.sky_mid_at = 0.5f;
  m.haze = {200, 210, 218};
  m.haze_strength = 0.85f;
  m.cloud_lit = {252, 252, 250};
  m.cloud_dark = {168, 178, 196};
  m.cloud_cover = 0.55f;
  m.glow = {255, 240, 210};
  m.glow_x = 0.12f;
  m.glow_strength = 0.12f;
  m.wall_light = 1.0f;
  m.side_light = 0.62f;
  m.glass_dark = {34, 46, 58};
  m.reflection = 0.75f;
  m.lit_share = 0.04f;
  m.lit_warm = {240, 226, 196};
  m.lit_cool = {220, 230, 236};
  m.lit_gain = 0.95f;
  m.aviation_lights = false;
  m.bloom = 0;
  m.fog = 0.06f;
  m.grain = 2.2f;
  m.vignette = 0.22f;
  m.seed = 1001;
  return Render(width, height, m);
}

Canvas DrawEveningSkyline(int width, int height) {
  Mood m{};
  m.sky_top = {22, 30, 72};
  m.sky_mid = {118, 84, 132};
  m.sky_horizon = {248, 156, 88};
  m.sky_mid_at = 0.55f;
  m.haze = {120, 90, 110};
  m.haze_strength = 0.6f;
  m.cloud_lit = {250, 150, 110};
  m.cloud_dark = {60, 48, 82};
  m.cloud_cover = 0.4f;
  m.glow = {255, 140, 60};
  m.glow_x = 0.22f;
  m.glow_strength = 0.55f;
  m.wall_light = 0.30f;
  m.side_light = 0.55f;
  m.glass_dark = {14, 16, 28};
  m.reflection = 0.55f;
  m.lit_share = 0.2f;
  m.lit_warm = {255, 196, 120};
  m.lit_cool = {214, 226, 240};
  m.lit_gain = 1.15f;
  m.aviation_lights = true;
  m.bloom = 0.55f;
  m.fog = 0.12f;
  m.grain = 2.6f;
  m.vignette = 0.35f;
  m.seed = 2002;
  return Render(width, height, m);
}

Canvas DrawNightSkyline(int width, int height) {
  Mood m{};
  m.sky_top = {4, 12, 8};
  m.sky_mid = {10, 34, 22};
  m.sky_horizon = {52, 104, 66};
  m.sky_mid_at = 0.5f;
  m.haze = {44, 96, 58};
  m.haze_strength = 0.55f;
  m.cloud_lit = {40, 80, 52};
  m.cloud_dark = {10, 24, 16};
  m.cloud_cover = 0.35f;
  m.glow = {90, 170, 100};
  m.glow_x = 0.5f;
  m.glow_strength = 0.35f;
  m.wall_light = 0.16f;
  m.side_light = 0.6f;
  m.glass_dark = {6, 14, 10};
  m.reflection = 0.4f;
  m.lit_share = 0.38f;
  m.lit_warm = {236, 240, 150};
  m.lit_cool = {190, 246, 196};
  m.lit_gain = 1.0f;
  m.aviation_lights = true;
  m.bloom = 0.7f;
  m.fog = 0.6f;
  m.grain = 2.4f;
  m.vignette = 0.4f;
  m.seed = 3003;
  return Render(width, height, m);
}

}  // namespace artgen
