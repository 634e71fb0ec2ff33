// The persons on the floors: 18 × 50 pixel figures seen from the side, facing
// left towards the shaft, head on the top row, soles on the bottom row. The
// background is palette entry 0, black, and no figure pixel is pure black,
// because the scene leaves every pixel of the bottom-left colour undrawn.
#include "tools/artgen/artwork.h"

namespace artgen {
namespace {

constexpr int kW = 18;
constexpr int kH = 50;

// Palette slots shared by every look; each look fills in its own colours.
enum Slot : uint8_t {
  kBackground = 0,
  kSkin, kSkinShade, kHair, kHairShade, kTop, kTopShade, kTopLight,
  kLegs, kLegsShade, kShoes, kShoesLight, kAccent, kAccentShade, kExtra, kExtraShade, kEye,
};

struct Painter {
  Indexed& pic;
  void Px(int x, int y, uint8_t c) {
    if (x >= 0 && y >= 0 && x < pic.width && y < pic.height) pic.At(x, y) = c;
  }
  void Rect(int x0, int y0, int x1, int y1, uint8_t c) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) Px(x, y, c);
  }
  // Rows of [x0, x1] spans starting at row y0: the way small sprites are drawn.
  void Rows(int y0, std::initializer_list<std::pair<int, int>> spans, uint8_t c) {
    int y = y0;
    for (auto [a, b] : spans) {
      if (a <= b) Rect(a, y, b, y, c);
      ++y;
    }
  }
};

struct Look {
  Rgb8 skin, hair, top, legs, shoes, accent, extra;
};

Rgb8 Shade(Rgb8 c, float k) {
  auto f = [k](uint8_t v) { return uint8_t(std::clamp(int(float(v) * k + 0.5f), 1, 255)); };
  return {f(c.r), f(c.g), f(c.b)};
}

void SetPalette(Indexed& pic, const Look& look) {
  pic.palette.assign(256, Rgb8{0, 0, 0});
  auto set = [&](Slot s, Rgb8 c) {
    // Dark colours are lifted off pure black so they never turn see-through.
    if (c.r == 0 && c.g == 0 && c.b == 0) c = {8, 8, 8};
    pic.palette[s] = c;
  };
  set(kSkin, look.skin);
  set(kSkinShade, Shade(look.skin, 0.8f));
  set(kHair, look.hair);
  set(kHairShade, Shade(look.hair, 0.7f));
  set(kTop, look.top);
  set(kTopShade, Shade(look.top, 0.72f));
  set(kTopLight, Shade(look.top, 1.25f));
  set(kLegs, look.legs);
  set(kLegsShade, Shade(look.legs, 0.72f));
  set(kShoes, look.shoes);
  set(kShoesLight, Shade(look.shoes, 1.6f));
  set(kAccent, look.accent);
  set(kAccentShade, Shade(look.accent, 0.7f));
  set(kExtra, look.extra);
  set(kExtraShade, Shade(look.extra, 0.7f));
  set(kEye, Rgb8{30, 24, 22});
}

// Head in profile, nose to the left: rows 0..8.
void Head(Painter& p, bool long_hair, bool cap, bool grey_short) {
  p.Rows(0, {{7, 11}, {6, 12}, {5, 12}, {5, 12}, {4, 12}, {5, 12}, {5, 12}, {6, 11}, {7, 10}}, kSkin);
  p.Px(4, 5, kSkinShade);  // nose tip shade
  p.Px(6, 4, kEye);
  p.Px(6, 7, kSkinShade);  // mouth corner
  p.Rows(6, {{10, 12}, {9, 11}}, kSkinShade);  // jaw shadow
  if (cap) {
    p.Rows(0, {{7, 12}, {5, 13}, {2, 13}}, kAccent);
    p.Rows(2, {{2, 5}}, kAccentShade);  // visor
    p.Rows(3, {{10, 13}, {11, 13}, {11, 12}}, kHair);
  } else {
    int back = long_hair ? 13 : 12;
    p.Rows(0, {{7, 11}, {5, back}, {5, back}, {7, back}, {9, back}, {10, back}, {10, back}}, kHair);
    p.Px(9, 4, kSkin);  // ear
    p.Px(9, 5, kSkinShade);
    p.Rows(0, {{9, 11}, {11, back}}, kHairShade);
    if (grey_short) p.Rows(1, {{6, 8}}, kHairShade);
  }
}

// Adult body: neck, torso, hanging arm, two legs in a short stride, shoes.
void Body(Painter& p, int hem, bool skirt) {
  p.Rect(8, 9, 10, 9, kSkinShade);  // neck
  // Torso: chest forward on the left, back straight on the right.
  p.Rows(10, {{6, 12}, {6, 12}, {5, 12}, {5, 12}, {5, 12}, {5, 12}, {5, 12}, {6, 12}, {6, 12}, {6, 12},
              {6, 12}, {6, 12}, {6, 12}, {6, 12}, {6, 12}, {6, 12}},
         kTop);
  for (int y = 26; y <= hem; ++y) {
    int flare = skirt ? (y - 26) / 3 : 0;
    p.Rect(6 - flare / 2, y, 12 + flare / 2, y, kTop);
  }
  p.Rect(12, 11, 12, hem, kTopShade);  // back in shadow
  p.Rect(6, 10, 6, 12, kTopLight);      // chest catches the light
  // Arm in a darker sleeve, hand just below the hip.
  p.Rows(10, {{8, 10}, {8, 10}, {8, 10}, {8, 10}, {8, 10}, {8, 10}, {8, 10}, {8, 10}, {8, 10},
              {8, 10}, {8, 10}, {8, 10}, {7, 9}},
         kTopShade);
  p.Rows(23, {{7, 9}, {7, 9}, {8, 9}}, kSkin);
  // Legs: front leg a step forward, back leg in shadow.
  int top = hem + 1;
  uint8_t leg = skirt ? kSkin : kLegs;
  uint8_t leg_shade = skirt ? kSkinShade : kLegsShade;
  for (int y = top; y <= 46; ++y) {
    float t = float(y - top) / float(46 - top);
    int front = 7 - int(t * 1.5f + 0.5f);
    int back = 9 + int(t * 1.5f + 0.5f);
    int width = skirt ? 2 : 3;
    p.Rect(back, y, back + width - 1, y, leg_shade);
    p.Rect(front, y, front + width - 1, y, leg);
  }
  // Shoes: toes to the left, soles on the bottom row.
  p.Rows(47, {{10, 12}, {10, 13}, {10, 13}}, kShoes);
  p.Rows(47, {{5, 8}, {3, 8}, {3, 8}}, kShoes);
  p.Rows(47, {{6, 7}}, kShoesLight);
}

Indexed Person(const Look& look, int kind) {
  Indexed pic(kW, kH);
  SetPalette(pic, look);
  Painter p{pic};
  switch (kind) {
    case 0: {  // office worker: dark suit, red tie, briefcase
      Head(p, false, false, false);
      Body(p, 27, false);
      p.Rect(5, 10, 5, 17, kAccent);  // tie
      p.Rect(6, 9, 7, 10, kTopLight);  // collar
      p.Rows(22, {{9, 10}, {8, 11}}, kExtraShade);  // handle
      p.Rect(7, 24, 13, 31, kExtra);  // briefcase
      p.Rect(7, 31, 13, 31, kExtraShade);
      p.Rect(7, 24, 13, 24, kExtraShade);
      p.Rows(23, {{8, 9}}, kSkin);
      break;
    }
    case 1: {  // woman: long hair, red coat dress, shoulder bag
      Head(p, true, false, false);
      p.Rows(7, {{11, 13}, {11, 13}, {11, 13}, {12, 13}, {12, 13}, {12, 13}, {12, 13}, {12, 12}}, kHair);
      p.Rows(7, {{13, 13}, {13, 13}, {13, 13}, {13, 13}, {13, 13}}, kHairShade);
      Body(p, 33, true);
      p.Rows(7, {{11, 13}, {11, 13}, {12, 13}, {12, 13}, {12, 13}, {12, 13}}, kHair);
      p.Rect(12, 10, 12, 19, kAccentShade);  // strap
      p.Rows(20, {{12, 14}, {11, 15}, {11, 15}, {11, 15}, {11, 15}, {12, 14}}, kAccent);  // bag
      p.Rect(11, 25, 15, 25, kAccentShade);
      p.Rect(3, 47, 4, 49, kBackground);  // slim heels instead of flat toes
      p.Rect(3, 48, 3, 49, kBackground);
      p.Px(8, 49, kShoesLight);
      break;
    }
    case 2: {  // student: cap, hoodie, jeans, backpack, sneakers
      Head(p, false, true, false);
      Body(p, 27, false);
      p.Rows(9, {{11, 14}, {12, 15}, {12, 15}, {12, 15}, {12, 15}, {12, 15}, {12, 15}, {12, 15}, {12, 15},
                 {12, 15}, {12, 15}, {12, 15}, {12, 14}},
             kExtra);  // backpack
      p.Rect(15, 12, 15, 20, kExtraShade);
      p.Rect(12, 16, 14, 16, kExtraShade);
      p.Rect(11, 10, 11, 18, kExtraShade);  // strap
      p.Rect(3, 49, 8, 49, kShoesLight);    // white soles
      p.Rect(10, 49, 13, 49, kShoesLight);
      break;
    }
    default: {  // older man: grey hair, long coat, cane
      Head(p, false, false, true);
      Body(p, 35, false);
      p.Rect(6, 10, 12, 11, kAccent);  // scarf
      p.Rect(9, 12, 10, 15, kAccent);
      p.Rect(10, 12, 10, 15, kAccentShade);
      for (int y = 25; y <= 49; ++y) p.Px(y < 36 ? 5 : 4, y, kExtra);  // cane
      p.Rect(5, 24, 7, 24, kExtra);
      p.Rows(23, {{6, 8}, {6, 8}}, kSkin);
      break;
    }
  }
  return pic;
}

const Look kLooks[4] = {
    {{236, 190, 152}, {40, 32, 28}, {44, 56, 92}, {40, 48, 78}, {34, 26, 22}, {196, 30, 40}, {122, 78, 40}},
    {{244, 204, 172}, {112, 62, 30}, {206, 44, 58}, {230, 190, 160}, {110, 24, 36}, {214, 176, 110}, {0, 0, 0}},
    {{222, 170, 128}, {48, 36, 26}, {58, 150, 92}, {62, 92, 150}, {130, 134, 140}, {40, 90, 190}, {236, 124, 30}},
    {{232, 186, 150}, {176, 176, 178}, {186, 158, 110}, {92, 92, 98}, {90, 56, 34}, {150, 40, 40}, {96, 64, 40}},
};

}  // namespace

Indexed DrawPerson(int look) { return Person(kLooks[look], look); }

Indexed DrawTemplatePerson() { return Person(kLooks[0], 0); }

}  // namespace artgen
