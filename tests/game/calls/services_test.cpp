// The typed references by which a scene's systems reach each other: a system that is gone reads
// as absent (never as a pointer into a freed object), a part of a node lives as long as the node,
// and the HUD's overlays are taken with it only when its class has any.
#include <gtest/gtest.h>

#include <memory>

#include "../gameplay/play_harness.h"
#include "calls/services.h"

namespace obb::test {
namespace {

// A HUD double that also has overlays of its own (a hint menu).
class HudWithOverlays : public HudLog, public OverlayCalls {
 public:
  std::vector<std::string> open_overlays() const override { return {"hint_menu"}; }
  bool close_top_overlay() override { return true; }
};

TEST(SystemRef, ASystemThatIsGoneReadsAsAbsent) {
  Node root("Root");
  SoundLog* sound = root.emplace_child<SoundLog>();
  const SystemRef<SoundCalls> ref = sound;
  EXPECT_EQ(ref.get(), sound);
  EXPECT_EQ(ref.node(), sound);
  std::unique_ptr<Node> taken = root.remove_child(sound);
  EXPECT_EQ(ref.get(), sound) << "taken out of the tree, still alive";
  taken.reset();
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_EQ(ref.node(), nullptr);
  EXPECT_FALSE(ref.alive());
  EXPECT_EQ(SystemRef<SoundCalls>().get(), nullptr);

  // A part of a node answers while its node lives.
  auto owner = std::make_unique<Node>("Owner");
  SoundLog part;  // any object that answers the calls
  const SystemRef<SoundCalls> of_part(owner.get(), &part);
  EXPECT_EQ(of_part.get(), &part);
  owner.reset();
  EXPECT_EQ(of_part.get(), nullptr);
}

TEST(Services, TheHudsOverlaysGoWithItOnlyWhenItHasAny) {
  Node root("Root");
  Services services;
  auto* with_menu = root.emplace_child<HudWithOverlays>();
  services.set_ui(with_menu);
  EXPECT_EQ(services.ui.get(), with_menu);
  EXPECT_EQ(services.ui_overlays.get(), with_menu);

  // A HUD without overlays takes the place of one with them: the old overlays go too.
  auto* plain = root.emplace_child<HudLog>();
  services.set_ui(plain);
  EXPECT_EQ(services.ui.get(), plain);
  EXPECT_EQ(services.ui_overlays.get(), nullptr);
}

}  // namespace
}  // namespace obb::test
