// tavrel-sim's options: what is accepted and what gets the usage message.
#include "tools/tavrel-sim/options.h"

#include <gtest/gtest.h>

namespace tavrel_sim {
namespace {

TEST(TavrelSimOptions, AcceptsTheDocumentedForms) {
  const auto all = ParseOptions({"--seed", "7", "--ticks", "100", "--scene", "2", "--size", "1920x1080", "--dpi",
                                 "120", "--trace"});
  ASSERT_TRUE(all);
  EXPECT_EQ(all->seed, 7u);
  EXPECT_EQ(all->ticks, 100u);
  EXPECT_EQ(all->scene, 2);
  EXPECT_EQ(all->width, 1920);
  EXPECT_EQ(all->height, 1080);
  EXPECT_EQ(all->dpi, 120);
  EXPECT_TRUE(all->trace);

  const auto least = ParseOptions({"--ticks", "0", "--seed", "18446744073709551615"});
  ASSERT_TRUE(least);
  EXPECT_EQ(least->scene, 1);
  EXPECT_EQ(least->width, 1024);
  EXPECT_EQ(least->height, 768);
  EXPECT_EQ(least->dpi, 96);
  EXPECT_FALSE(least->trace);
}

TEST(TavrelSimOptions, RejectsEverythingElse) {
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"--seed", "1"},
      {"--ticks", "1"},
      {"--seed", "1", "--ticks"},
      {"--seed", "x", "--ticks", "1"},
      {"--seed", "1", "--ticks", "-1"},
      {"--seed", "1", "--ticks", "10", "--scene", "3"},
      {"--seed", "1", "--ticks", "10", "--scene", "-1"},
      {"--seed", "1", "--ticks", "10", "--size", "1024"},
      {"--seed", "1", "--ticks", "10", "--size", "0x768"},
      {"--seed", "1", "--ticks", "10", "--size", "1024x768x2"},
      {"--seed", "1", "--ticks", "10", "--dpi", "0"},
      {"--seed", "1", "--ticks", "10", "--verbose"},
      {"--seed", "1", "--ticks", "10", "extra"},
  };
  for (const auto& args : bad) {
    std::string joined;
    for (const std::string& a : args) joined += a + " ";
    EXPECT_FALSE(ParseOptions(args)) << joined;
  }
}

}  // namespace
}  // namespace tavrel_sim
