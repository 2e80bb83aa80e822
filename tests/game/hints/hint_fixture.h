// A play scene whose campaign level 1 is a small hand-made level with solution files, and its
// hint manager: requests, the visuals shown and the events announced.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../gameplay/play_harness.h"
#include "app/scenes.h"
#include "calls/system_factories.h"
#include "engine/dump.h"
#include "hints/hint_manager.h"

namespace obb::test {

struct ShownArrow {
  int piece_id;
  Cell dir;
  bool operator==(const ShownArrow&) const = default;
};

class HintScene {
 public:
  // `levels[i]` is campaign level i + 1, `solutions[i]` its solution files (primary first); the
  // scene plays level `current`.
  HintScene(const std::vector<std::string>& levels,
            const std::vector<std::vector<std::string>>& solutions, int current = 1) {
    std::string unlocked;
    for (size_t i = 1; i <= levels.size(); ++i)
      unlocked += (i > 1 ? ", " : "") + std::to_string(i);
    register_hint_factory();
    play = std::make_unique<PlayHarness>(levels,
                                         "{\"current_level\": " + std::to_string(current) +
                                             ", \"unlocked_levels\": [" + unlocked + "]}",
                                         /*with_hud_log=*/true);
    for (size_t i = 0; i < solutions.size(); ++i) {
      for (size_t k = 0; k < solutions[i].size(); ++k) {
        std::string name = "puzzles/level_";
        name += std::to_string(i + 1);
        name += "_solution";
        if (k > 0) {
          name += "_";
          name += std::to_string(k + 1);
        }
        name += ".json";
        play->roots.write_data(name, solutions[i][k]);
      }
    }
    // The files are in place: the level starts again as a level change starts it.
    hints()->reset_for_new_level();
    hints()->hint_used.connect([this](const std::string& t) { used.push_back(t); });
    hints()->hint_failed.connect([this](const std::string& r) { failed.push_back(r); });
  }

  HintManager* hints() const {
    return dynamic_cast<HintManager*>(play->gm->services->hint_manager.get());
  }

  // Asks for a hint and lets its one-frame wait pass.
  void request(int kind) {
    hints()->request_hint(kind);
    play->frames(1);
  }
  // Selects the piece with that id by a tap, slides it with a direction key (a blocked slide
  // bumps) and lets everything come to rest.
  void slide(int id, Cell dir) {
    Polyomino* p = play->piece(id);
    ASSERT_NE(p, nullptr) << "no piece " << id;
    play->tap(play->center(p->tiles.front()));
    play->key(dir.x > 0 ? "Right" : dir.x < 0 ? "Left" : dir.y > 0 ? "Down" : "Up");
    ASSERT_TRUE(play->settle());
  }

  std::vector<ShownArrow> arrows() const {
    std::vector<ShownArrow> out;
    const nlohmann::json dump = DumpRegistry::build();
    for (const nlohmann::json& a : dump["hint"]["arrows"])
      out.push_back({a["piece_id"].get<int>(), {a["dir"][0].get<int>(), a["dir"][1].get<int>()}});
    return out;
  }
  std::vector<std::string> labels() const {
    return DumpRegistry::build()["hint"]["labels"].get<std::vector<std::string>>();
  }
  std::vector<Cell> outline() const {
    std::vector<Cell> out;
    const nlohmann::json dump = DumpRegistry::build();
    for (const nlohmann::json& c : dump["hint"]["outline"])
      out.push_back({c[0].get<int>(), c[1].get<int>()});
    return out;
  }
  // Children of the overlay, fading ones included, until they are freed.
  size_t overlay_children() const { return hints()->visuals.overlay()->child_count(); }

  std::unique_ptr<PlayHarness> play;
  std::vector<std::string> used;
  std::vector<std::string> failed;
};

}  // namespace obb::test
