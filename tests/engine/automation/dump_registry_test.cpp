/*
 * Checks that dump sections registered under one name stack up: build() shows the one added last,
 * and destroying an owner node takes its sections away and uncovers the one beneath. The tests add
 * lambdas, read them back through build() and free the owners in a chosen order. The registry is
 * static and outlives a test, so each test leaves none of its names behind.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/dump.h"
#include "engine/node.h"

namespace obb {
namespace {

using nlohmann::json;

TEST(DumpRegistry, ASectionGoesWithItsOwnerAndUncoversTheOneBeneath) {
  DumpRegistry::add_section("scene_test", [] { return json("run"); });
  auto owner = std::make_unique<Node>();
  DumpRegistry::add_section(owner.get(), "scene_test", [] { return json("play"); });
  DumpRegistry::add_section(owner.get(), "level_test", [] { return json(3); });
  EXPECT_EQ(DumpRegistry::build()["scene_test"], "play");
  EXPECT_EQ(DumpRegistry::build()["level_test"], 3);

  owner.reset();
  const json after = DumpRegistry::build();
  EXPECT_EQ(after["scene_test"], "run");
  EXPECT_FALSE(after.contains("level_test"));
  EXPECT_FALSE(DumpRegistry::has_section("level_test"));

  // This section was added without an owner, so no node's end removes it.
  DumpRegistry::remove_section("scene_test");
  EXPECT_FALSE(DumpRegistry::has_section("scene_test"));
}

TEST(DumpRegistry, AnOwnerReplacesOnlyItsOwnSection) {
  auto first = std::make_unique<Node>();
  auto second = std::make_unique<Node>();
  DumpRegistry::add_section(first.get(), "pieces_test", [] { return json(1); });
  DumpRegistry::add_section(second.get(), "pieces_test", [] { return json(2); });
  // Adding again puts first's 10 above second's 2, although first registered earlier.
  DumpRegistry::add_section(first.get(), "pieces_test", [] { return json(10); });
  EXPECT_EQ(DumpRegistry::build()["pieces_test"], 10);
  first.reset();
  EXPECT_EQ(DumpRegistry::build()["pieces_test"], 2);
  second.reset();
  EXPECT_FALSE(DumpRegistry::has_section("pieces_test"));
}

}  // namespace
}  // namespace obb
