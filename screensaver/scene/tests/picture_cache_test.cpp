// Pictures kept by file: an unchanged file is decoded once; a changed, gone
// or failing one takes the normal path every time.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "screensaver/scene/picture_cache.h"

namespace tavrel {
namespace {

// A pretend disk: tests change the stamps and the broken switch between calls and read how often
// each file was loaded. The cache's functions hold a pointer to this object, so it must outlive
// the cache and stay where it is.
struct Files {
  std::map<std::string, ui::FileStamp> stamps;  // files that are there
  std::map<std::string, int> loads;
  bool broken = false;

  PictureCache Cache() {
    return PictureCache(
        [this](const std::string& f) -> std::optional<ui::FileStamp> {
          auto it = stamps.find(f);
          return it == stamps.end() ? std::nullopt : std::optional<ui::FileStamp>(it->second);
        },
        [this](const std::string& f) {
          // Counted before the failure check, so failed loads show up in the totals too.
          ++loads[f];
          if (broken || !stamps.count(f)) throw std::runtime_error(f + " will not load");
          return std::make_shared<const ui::Bitmap>();
        });
  }
};

TEST(PictureCache, AnUnchangedFileIsDecodedOnce) {
  Files files;
  files.stamps["/d/Billding1.jpg"] = {1, 10, 233250, 100};
  files.stamps["/d/Billding2.jpg"] = {1, 11, 263310, 100};
  PictureCache cache = files.Cache();
  const ui::Picture first = cache.Get("/d/Billding1.jpg");
  cache.Get("/d/Billding2.jpg");
  // Each successful load makes a new bitmap, so an equal picture is the very one kept from the
  // first call, even with another file loaded in between.
  EXPECT_EQ(cache.Get("/d/Billding1.jpg"), first);
  EXPECT_EQ(files.loads["/d/Billding1.jpg"], 1);
  EXPECT_EQ(files.loads["/d/Billding2.jpg"], 1);
}

struct ChangeCase {
  const char* name;
  ui::FileStamp changed;
};

class PictureCacheChange : public testing::TestWithParam<ChangeCase> {};

TEST_P(PictureCacheChange, IsDecodedAgain) {
  Files files;
  files.stamps["/d/Hito0.bmp"] = {1, 20, 2078, 5'000'000'000};
  PictureCache cache = files.Cache();
  // Holding the old picture keeps its bitmap alive, so the new one cannot reuse its address and
  // pass for the same.
  const ui::Picture before = cache.Get("/d/Hito0.bmp");
  files.stamps["/d/Hito0.bmp"] = GetParam().changed;
  EXPECT_NE(cache.Get("/d/Hito0.bmp"), before);
  EXPECT_EQ(files.loads["/d/Hito0.bmp"], 2);
}

// Each row differs from the first stamp in a single field, so a comparison that ignored that field
// would fail its row.
const ChangeCase kChanges[] = {
    {"Written", {1, 20, 2078, 5'000'000'001}},
    {"Grown", {1, 20, 2079, 5'000'000'000}},
    {"Replaced", {1, 21, 2078, 5'000'000'000}},
    {"OtherDisk", {2, 20, 2078, 5'000'000'000}},
};

INSTANTIATE_TEST_SUITE_P(Cases, PictureCacheChange, testing::ValuesIn(kChanges),
                         [](const testing::TestParamInfo<ChangeCase>& p) { return std::string(p.param.name); });

TEST(PictureCache, AFileThatGoesOrFailsTakesTheNormalPathEveryTime) {
  Files files;
  files.stamps["/d/Hito1.bmp"] = {1, 30, 2078, 7};
  PictureCache cache = files.Cache();
  cache.Get("/d/Hito1.bmp");
  files.stamps.erase("/d/Hito1.bmp");  // gone: its error, not the kept picture
  EXPECT_THROW(cache.Get("/d/Hito1.bmp"), std::runtime_error);
  EXPECT_THROW(cache.Get("/d/Hito1.bmp"), std::runtime_error);
  // One good load and two failed ones.
  EXPECT_EQ(files.loads["/d/Hito1.bmp"], 3);

  files.stamps["/d/Hito1.bmp"] = {1, 30, 2078, 8};  // back, but broken: nothing kept
  files.broken = true;
  EXPECT_THROW(cache.Get("/d/Hito1.bmp"), std::runtime_error);
  files.broken = false;
  cache.Get("/d/Hito1.bmp");
  cache.Get("/d/Hito1.bmp");
  // The broken try is the fourth load and the repaired one the fifth; the last call is served from
  // the cache.
  EXPECT_EQ(files.loads["/d/Hito1.bmp"], 5);
}

}  // namespace
}  // namespace tavrel
