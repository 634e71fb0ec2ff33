// The snapshot machinery: a fixed seed replays the same frame, the clock
// picks the scene, a scale draws the scene of the size at that many pixels, and the preview picture built into the program is still
// the running scene it claims to be.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "tools/tavrel-snapshot/snapshot.h"
#include "ui/picture/picture_file.h"
#include "ui/pixel_index.h"

namespace tavrel {
namespace {

SnapshotRequest Request(uint64_t seed, int64_t run_ms, int clock_seconds) {
  SnapshotRequest r;
  r.seed = seed;
  r.run_ms = run_ms;
  r.clock_seconds = clock_seconds;
  r.data_folder = std::string(TAVREL_SOURCE_DIR) + "/data";
  return r;
}

TEST(Snapshot, FixedSeedReplaysTheSameFrame) {
  const Snapshot a = RenderScene(Request(5, 20'000, 12 * 3600));
  const Snapshot b = RenderScene(Request(5, 20'000, 12 * 3600));
  EXPECT_TRUE(a.message_boxes.empty());
  EXPECT_EQ(a.frame.pixels, b.frame.pixels);
  EXPECT_GT(a.counts.persons + a.counts.riders, 0);
  const Snapshot other = RenderScene(Request(6, 20'000, 12 * 3600));
  EXPECT_NE(a.frame.pixels, other.frame.pixels);
}

TEST(Snapshot, MissingDataFolderIsReportedLikeTheProgramDoes) {
  SnapshotRequest r = Request(5, 10'000, 12 * 3600);
  r.data_folder = "/nonexistent-tavrel-data";
  const Snapshot s = RenderScene(r);
  ASSERT_EQ(s.message_boxes.size(), 1u);
  EXPECT_NE(s.message_boxes[0].find("Billding1.jpg は開けません"), std::string::npos);
  EXPECT_EQ(s.counts.persons, 0);
}

TEST(Snapshot, AtScaleTwoTheSceneOfTheSizeAtTwiceThePixels) {
  SnapshotRequest r = Request(5, 20'000, 12 * 3600);
  const Snapshot one = RenderScene(r);
  r.scale = 2;
  const Snapshot two = RenderScene(r);
  ASSERT_EQ(two.frame.width, 2 * one.frame.width);
  ASSERT_EQ(two.frame.height, 2 * one.frame.height);
  // The sky above the shaft holds no text: each of its pixels lands at
  // twice its place (the picture is stretched over twice the pixels, so the
  // ones between are its own, not copies).
  for (int y = 0; y < 150; ++y)
    for (int x = 0; x < one.frame.width; ++x)
      ASSERT_EQ(two.frame.pixels[ui::PixelIndex(2 * x, 2 * y, two.frame.width)],
                one.frame.pixels[ui::PixelIndex(x, y, one.frame.width)])
          << "at (" << x << ", " << y << ")";
}

TEST(Snapshot, CommittedPreviewIsTheRunningScene) {
  // The command in tools/artgen/README.md.
  const Snapshot s = RenderScene(Request(11, 40'000, 12 * 3600));
  EXPECT_EQ(s.counts.full_lamps, 6) << "the preview should show the car full";
  const ui::Bitmap rendered = Shrink(s.frame, 400, 300);
  const ui::Bitmap committed =
      ui::LoadPictureFile(std::string(TAVREL_SOURCE_DIR) + "/screensaver/pictures/preview.jpg");
  ASSERT_EQ(committed.width, 400);
  ASSERT_EQ(committed.height, 300);
  // JPEG at quality 90 stays within a few levels on average.
  long long difference = 0;
  for (size_t i = 0; i < rendered.pixels.size(); ++i)
    for (int shift : {0, 8, 16})
      difference += std::abs(static_cast<int>(rendered.pixels[i] >> shift & 0xFF) -
                             static_cast<int>(committed.pixels[i] >> shift & 0xFF));
  const double mean = static_cast<double>(difference) / (3.0 * static_cast<double>(rendered.pixels.size()));
  EXPECT_LT(mean, 4.0) << "preview.jpg no longer matches the scene: render it again (tools/artgen/README.md)";
}

}  // namespace
}  // namespace tavrel
