// The compositor to the pixel on tiny canvases: stretching, transparency by the
// bottom-left pixel, stacking, the engraved disabled look, repainting only
// what changed, and a widget that stops covering its place.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ui/compositor/paint.h"
#include "ui/picture/picture_file.h"
#include "ui/tests/picture_test_files.h"
#include "ui/tests/widget_fixture.h"
#include "ui/widgets/image.h"
#include "ui/widgets/label.h"

namespace ui::testing {
namespace {

constexpr uint32_t kBack = 0x000080;  // PlainForm's colour
constexpr uint32_t R = 0xFF0000, G = 0x00FF00, B = 0x0000FF, W = 0xFFFFFF, K = 0x000000;

Bitmap Picture(int w, int h, std::vector<uint32_t> pixels) {
  Bitmap b;
  b.width = w;
  b.height = h;
  b.pixels = std::move(pixels);
  return b;
}

TEST(PreparePicture, NearestNeighbourScalesEachAxisOnItsOwn) {
  const Bitmap src = Picture(2, 2, {R, G, B, W});
  PreparedPicture up = PreparePicture(src, 4, 3, false);
  EXPECT_EQ(up.pixels, (std::vector<uint32_t>{R, R, G, G,  //
                                              R, R, G, G,  //
                                              B, B, W, W}));
  const Bitmap wide = Picture(3, 1, {R, G, B});
  EXPECT_EQ(PreparePicture(wide, 2, 1, false).pixels, (std::vector<uint32_t>{R, G}));
  EXPECT_EQ(PreparePicture(wide, 3, 1, false).pixels, (std::vector<uint32_t>{R, G, B}));
}

// A picture kept as JPEG bytes draws exactly what its decoded pixels draw,
// stretched or shrunk, for any clip.
TEST(DrawEncodedScaled, DrawsWhatTheDecodedPictureDraws) {
  Bitmap noise = test::Filled(24, 18, 0);
  uint32_t seed = 7;
  for (uint32_t& p : noise.pixels) p = (seed = seed * 1664525 + 1013904223) >> 8;
  const Bitmap kept = KeepJpegEncoded(test::EncodeJpeg(noise, 90));
  const Bitmap decoded = DecodedPixels(kept);
  for (const Rect dest : {Rect{1, 2, 41, 33}, Rect{0, 0, 24, 18}, Rect{3, 1, 13, 10}}) {
    for (const Rect clip : {Rect{0, 0, 50, 40}, Rect{5, 7, 20, 9}, Rect{0, 30, 50, 40}}) {
      std::vector<uint32_t> a(50 * 40, 0x123456), b(50 * 40, 0x123456);
      const std::vector<int> columns = ColumnMap(kept.width, dest.Width());
      DrawEncodedScaled(Surface{a.data(), 50, 40, 50}, clip, kept, dest, columns);
      DrawPictureScaled(Surface{b.data(), 50, 40, 50}, clip, decoded, dest, columns);
      EXPECT_EQ(a, b) << "dest " << dest.left << "," << dest.top << " clip " << clip.left << "," << clip.top;
    }
  }
}

TEST(PreparePicture, TransparentColourIsTheBottomLeftPixelEverywhere) {
  // Bottom-left is white: white inside the figure is see-through as well.
  const Bitmap src = Picture(2, 2, {K, W, W, R});
  PreparedPicture p = PreparePicture(src, 2, 2, true);
  const uint32_t O = PreparedPicture::kOpaque;
  EXPECT_EQ(p.pixels, (std::vector<uint32_t>{K | O, 0, 0, R | O}));
  Bitmap mono = Picture(2, 1, {K, W});
  mono.monochrome = true;  // a one-bit picture: white is transparent whatever the corner shows
  EXPECT_EQ(PreparePicture(mono, 2, 1, true).pixels, (std::vector<uint32_t>{K | O, 0}));
}

class Pixels : public WidgetTest {
 protected:
  PlainForm& MakeForm(int w, int h) {
    form_ = app_->CreateForm<PlainForm>(w, h);
    return *form_;
  }
  void ShowAndExpect(const Bitmap& expected, const std::string& name) {
    form_->Show();
    ExpectSamePixels(Frame(*form_), expected, name);
  }
  PlainForm* form_ = nullptr;
};

TEST_F(Pixels, StretchedTransparentPictureShowsTheFormThroughItsKeyColour) {
  PlainForm& f = MakeForm(8, 6);
  Image* img = f.Add<Image>("Img");
  img->SetBounds(2, 1, 4, 4);
  img->SetStretch(true);
  img->SetTransparent(true);
  img->SetPicture(Picture(2, 2, {R, G, W, R}));  // bottom-left W: transparent
  Bitmap expected = Solid(8, 6, kBack);
  const uint32_t rows[4][4] = {{R, R, G, G}, {R, R, G, G}, {kBack, kBack, R, R}, {kBack, kBack, R, R}};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) expected.At(2 + x, 1 + y) = rows[y][x];
  ShowAndExpect(expected, "stretch-transparent");
}

TEST_F(Pixels, UnstretchedPictureSitsAtTheTopLeftAndIsClippedToTheWidget) {
  PlainForm& f = MakeForm(6, 4);
  Image* img = f.Add<Image>("Img");
  img->SetBounds(1, 1, 2, 2);
  img->SetPicture(Picture(3, 3, {R, G, B, G, B, R, B, R, G}));
  Bitmap expected = Solid(6, 4, kBack);
  expected.At(1, 1) = R;
  expected.At(2, 1) = G;
  expected.At(1, 2) = G;
  expected.At(2, 2) = B;
  ShowAndExpect(expected, "unstretched");
}

TEST_F(Pixels, LaterPicturesCoverEarlierOnesAndButtonsCoverAll) {
  PlainForm& f = MakeForm(12, 12);
  Image* first = f.Add<Image>("First");
  first->SetBounds(0, 0, 8, 8);
  first->SetStretch(true);
  first->SetPicture(Solid(1, 1, R));
  BitBtn* btn = f.Add<BitBtn>("Btn");  // created before Second
  btn->SetBounds(6, 6, 6, 6);
  btn->SetEnabled(false);
  Image* second = f.Add<Image>("Second");
  second->SetBounds(4, 4, 8, 8);
  second->SetStretch(true);
  second->SetPicture(Solid(1, 1, G));
  f.Show();
  const Bitmap frame = Frame(f);
  EXPECT_EQ(frame.At(1, 1), R);
  EXPECT_EQ(frame.At(5, 5), G) << "the later picture covers the earlier one";
  EXPECT_EQ(frame.At(8, 8), colors::kButtonFace) << "the button covers both pictures";
  EXPECT_EQ(frame.At(6, 6), colors::kHighlight) << "its raised frame: light top-left";
  EXPECT_EQ(frame.At(11, 11), colors::kDarkShadow) << "dark bottom-right";
}

TEST_F(Pixels, DisabledTextIsEngravedOnLabelsAndButtons) {
  // Block glyphs: "I" at height 8 is ink 3 wide and 8 tall at the text origin.
  PlainForm& f = MakeForm(40, 16);
  Label* label = f.Add<Label>("Lbl");
  label->SetAutoSize(false);
  label->SetBounds(2, 2, 10, 12);
  label->SetTransparent(true);
  label->SetFont({{"ＭＳ Ｐゴシック", 8, false}, R});
  label->SetCaption("I");
  label->SetEnabled(false);
  Bitmap expected = Solid(40, 16, kBack);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 4; ++x) {
      const bool grey = x < 3 && y < 8, white = x >= 1 && y >= 1;
      if (grey)
        expected.At(2 + x, 2 + y) = colors::kGrayText;
      else if (white)
        expected.At(2 + x, 2 + y) = colors::kHighlight;
    }
  ShowAndExpect(expected, "disabled-label");

  label->SetEnabled(true);
  app_->UpdateFrames();
  EXPECT_EQ(Frame(f).At(2, 2), R);
  EXPECT_EQ(Frame(f).At(5, 10), kBack) << "no engraving when enabled";

  BitBtn* btn = f.Add<BitBtn>("Btn");
  btn->SetBounds(16, 0, 24, 16);
  btn->SetFont({{"ＭＳ Ｐゴシック", 8, false}, R});
  btn->SetCaption("I");
  btn->SetEnabled(false);
  app_->UpdateFrames();
  // Caption centred: mask 4 x 8 in a 24 x 16 button -> origin (16 + 10, 4).
  const Bitmap frame = Frame(f);
  EXPECT_EQ(frame.At(26, 4), colors::kGrayText);
  EXPECT_EQ(frame.At(28, 11), colors::kGrayText);
  EXPECT_EQ(frame.At(29, 12), colors::kHighlight);
  EXPECT_EQ(frame.At(27, 12), colors::kHighlight);
  for (int y = 0; y < 16; ++y)
    for (int x = 16; x < 40; ++x) EXPECT_NE(frame.At(x, y), R) << x << "," << y;
}

TEST_F(Pixels, LabelLinesBreakAtCarriageReturnsAndCentre) {
  PlainForm& f = MakeForm(20, 20);
  Label* label = f.Add<Label>("Lbl");
  label->SetFont({{"ＭＳ Ｐゴシック", 4, false}, W});
  label->SetColor(K);
  label->SetCaption("II\rI");
  EXPECT_EQ(label->Width(), 4) << "auto-size: the widest line";
  EXPECT_EQ(label->Height(), 8) << "two lines";
  label->SetAutoSize(false);
  label->SetAlignment(Alignment::kCenter);
  label->SetBounds(0, 0, 8, 8);
  f.Show();
  const Bitmap frame = Frame(f);
  // Line 1 "II" (4 wide) starts at 2, line 2 "I" (2 wide) at 3; ink is 1 of every 2 columns.
  EXPECT_EQ(frame.At(2, 0), W);
  EXPECT_EQ(frame.At(3, 0), K);
  EXPECT_EQ(frame.At(4, 0), W);
  EXPECT_EQ(frame.At(3, 4), W);
  EXPECT_EQ(frame.At(2, 4), K);
  EXPECT_EQ(frame.At(8, 0), kBack) << "outside the label";
}

TEST_F(Pixels, WordWrapBreaksBetweenJapaneseCharacters) {
  PlainForm& f = MakeForm(40, 40);
  Label* label = f.Add<Label>("Lbl");
  label->SetAutoSize(false);
  label->SetWordWrap(true);
  label->SetBounds(0, 0, 30, 41);
  label->SetFont({{"ＭＳ Ｐゴシック", 20, true}, K});
  label->SetCaption("10人");  // "10" is 20 wide, "人" another 20: two lines
  label->SetAutoSize(true);
  EXPECT_EQ(label->Width(), 30) << "a wrapped label keeps its width";
  EXPECT_EQ(label->Height(), 40);
}

TEST_F(Pixels, OnlyTheChangedRectanglesAreRecomposedAndPresented) {
  PlainForm& f = MakeForm(200, 100);
  Image* back = f.Add<Image>("Back");
  back->SetBounds(0, 0, 200, 100);
  back->SetStretch(true);
  back->SetPicture(Solid(3, 3, G));
  Image* car = f.Add<Image>("Car");
  car->SetBounds(20, 30, 10, 12);
  car->SetStretch(true);
  car->SetPicture(Solid(1, 1, R));
  Label* count = f.Add<Label>("Count");
  count->SetBounds(150, 10, 10, 10);
  count->SetCaption("0");
  f.Show();

  // Poison a pixel far from the change: it survives only if nothing there is redrawn.
  Surface s = f.Frame();
  s.Row(90)[190] = 0x123456;
  platform_.ResetPresentStats();
  car->SetTop(37);
  app_->UpdateFrames();
  EXPECT_EQ(platform_.LastPresented(), (std::vector<Rect>{{20, 30, 30, 49}}));
  EXPECT_EQ(s.Row(90)[190], 0x123456u);
  EXPECT_EQ(s.Row(31)[25], G) << "the car's old place shows the background again";
  EXPECT_EQ(s.Row(48)[25], R);

  // Setters that change nothing draw nothing.
  platform_.ResetPresentStats();
  car->SetTop(37);
  car->SetVisible(true);
  car->SetEnabled(true);
  car->SetPicture(car->GetPicture());
  count->SetCaption("0");
  count->SetEnabled(true);
  back->SetStretch(true);
  f.SetColor(kBack);
  app_->UpdateFrames();
  EXPECT_EQ(platform_.PresentCount(), 0);
}

// A widget that covered its place until a change: where it no longer paints,
// what lies under it must show again, not what the frame held there. The
// compositor keeps each widget's bounds, visibility and opacity for its
// scans, so every setter that changes one of them must reach it.
struct CoverCase {
  const char* name;
  std::function<void(Image& top, Label& tag)> change;
};

class Cover : public WidgetTest, public ::testing::WithParamInterface<CoverCase> {
 protected:
  // A backdrop, an opaque picture over its middle and an opaque label over
  // the picture's corner, with the case's change made before the first frame
  // or after it.
  Bitmap Compose(bool changed_before, bool changed_after) {
    PlainForm* f = app_->CreateForm<PlainForm>(40, 30);
    Image* back = f->Add<Image>("Back");
    back->SetBounds(0, 0, 40, 30);
    back->SetStretch(true);
    back->SetPicture(Picture(2, 1, {G, B}));
    // Placed last, so that a setter that fails to reach the compositor still
    // leaves them covering.
    Image* top = f->Add<Image>("Top");
    top->SetStretch(true);
    top->SetPicture(Picture(2, 2, {R, W, K, R}));  // bottom-left K: the key when transparent
    top->SetBounds(8, 6, 20, 14);
    Label* tag = f->Add<Label>("Tag");
    tag->SetColor(W);
    tag->SetBounds(20, 14, 12, 10);
    if (changed_before) GetParam().change(*top, *tag);
    f->Show();
    if (changed_after) {
      GetParam().change(*top, *tag);
      app_->UpdateFrames();
    }
    return Frame(*f);
  }
};

TEST_P(Cover, WhatItNoLongerCoversShowsWhatLiesUnder) {
  const Bitmap before = Compose(false, false);
  const Bitmap changed = Compose(false, true);
  ExpectSamePixels(changed, Compose(true, false), GetParam().name);
  EXPECT_NE(changed.pixels, before.pixels) << "the change shows";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, Cover,
    ::testing::Values(
        CoverCase{"PictureTurnsTransparent", [](Image& top, Label&) { top.SetTransparent(true); }},
        CoverCase{"PictureNoLongerStretched", [](Image& top, Label&) { top.SetStretch(false); }},
        CoverCase{"PictureGrowsPastItsPicture",
                  [](Image& top, Label&) {
                    top.SetStretch(false);
                    top.SetPicture(Solid(20, 14, R));
                    top.SetBounds(8, 6, 24, 18);
                  }},
        CoverCase{"PictureTakenAway", [](Image& top, Label&) { top.SetPicture(nullptr); }},
        CoverCase{"PictureHidden", [](Image& top, Label&) { top.SetVisible(false); }},
        CoverCase{"LabelTurnsTransparent", [](Image&, Label& tag) { tag.SetTransparent(true); }},
        CoverCase{"LabelMoved", [](Image&, Label& tag) { tag.SetLeft(2); }}),
    [](const ::testing::TestParamInfo<CoverCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace ui::testing
