// A play scene on a scene tree without a window: the real GameManager with its board, driven by
// input events and whole frames of 1/60 s, with temporary data and user folders. The pieces of a
// test come from a level file written into the data folder.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/scenes.h"
#include "board/grid.h"
#include "engine/console.h"
#include "engine/scene_tree.h"
#include "file_roots.h"
#include "gameplay/game_manager.h"

namespace obb::test {

// A cell list that reads well inside test macros.
inline std::vector<Cell> cells(std::initializer_list<Cell> list) {
  return list;
}
// The cells in row-major order: compares the cells of pieces whatever the order of their lists.
inline std::vector<Cell> sorted(std::vector<Cell> list) {
  std::sort(list.begin(), list.end());
  return list;
}

// Records the gameplay's sound calls in order.
class SoundLog : public Node, public SoundCalls {
 public:
  SoundLog() : Node("SoundManager") {}
  std::vector<std::string> calls;
  bool sound_enabled = true;
  void set_sound_enabled(bool enabled) override { sound_enabled = enabled; }
  void play_piece_press() override { calls.push_back("press"); }
  void play_piece_hit() override { calls.push_back("hit"); }
  void play_piece_merge() override { calls.push_back("merge"); }
  void play_level_complete() override { calls.push_back("complete"); }
  void play_celebration_burst() override { calls.push_back("burst"); }
  void play_button_click() override { calls.push_back("click"); }
  int count(const std::string& name) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), name));
  }
};

// Records the gameplay's calls into the HUD.
class HudLog : public Node, public HudCalls {
 public:
  HudLog() : Node("UI") {}
  std::vector<std::string> calls;
  bool undo_enabled = false;
  bool reset_enabled = false;
  std::string rating_level;
  std::optional<double> top_bar;  // the lower edge of the top bar it reports
  void update_undo_button_visibility(bool has_moves) override { undo_enabled = has_moves; }
  void update_reset_button_visibility(bool has_moves) override { reset_enabled = has_moves; }
  void update_button_states(int /*level*/) override {}
  void update_level_display(int /*level*/) override {}
  void update_level_display_text(const std::string& /*text*/) override {}
  void set_sound_enabled_shown(bool /*enabled*/) override {}
  void update_sound_button_icon_svg() override {}
  void update_gradient_button_icon(const std::string& /*gradient_type*/) override {}
  void hide_rating_row() override { calls.push_back("hide_rating_row"); }
  void update_feed_band_dot(const std::string& /*band*/) override {}
  void update_relative_positions() override {}
  void show_solved_text() override { calls.push_back("solved_text"); }
  void update_level_completion_status() override { calls.push_back("label"); }
  void show_rating_row(const std::string& level_id, int /*rating*/) override {
    calls.push_back("rating_row");
    rating_level = level_id;
  }
  void animate_next_button_pulse() override { calls.push_back("pulse"); }
  void stop_next_button_pulse() override { calls.push_back("stop_pulse"); }
  void set_tutorial_mode(bool enabled) override {
    calls.push_back(enabled ? "tutorial_on" : "tutorial_off");
  }
  void show_tutorial_completion() override { calls.push_back("tutorial_text"); }
  void _update_layout() override {}
  std::optional<double> top_bar_edge() const override { return top_bar; }
  bool called(const std::string& name) const {
    return std::find(calls.begin(), calls.end(), name) != calls.end();
  }
};

class PlayHarness {
 public:
  static constexpr int FPS = 60;

  // Starts the play scene; with no level files the controller builds the fallback piece set.
  explicit PlayHarness(bool with_sound_log = false, bool with_hud_log = false) {
    start(with_sound_log, with_hud_log);
  }
  // Starts the play scene on a campaign: level n is campaign[n - 1], and `save` the save file
  // when not empty.
  PlayHarness(const std::vector<std::string>& campaign, const std::string& save,
              bool with_hud_log = false) {
    for (size_t i = 0; i < campaign.size(); ++i)
      roots.write_data("puzzles/level_" + std::to_string(i + 1) + ".json", campaign[i]);
    if (!save.empty())
      roots.write_user("game_save.json", save);
    start(false, with_hud_log);
  }

  // Writes a level file below the data folder and loads it; clears the history as a level change
  // does.
  bool load(const std::string& name, const std::string& text) {
    roots.write_data("puzzles/" + name, text);
    const bool ok = gm->load_level("puzzles/" + name);
    gm->move_history.clear();
    frames(1);
    return ok;
  }

  void frames(int count) {
    for (int i = 0; i < count; ++i)
      tree_.frame_at(static_cast<double>(++tick_) / FPS);
  }
  void wait(double seconds) { frames(static_cast<int>(std::ceil(seconds * FPS - 1e-9))); }
  double now() const { return static_cast<double>(tick_) / FPS; }

  Vec2 center(Cell c) const { return grid->grid_to_world(c); }
  SceneTree& tree() { return tree_; }

  void press(Vec2 at) {
    tree_.push_input(TouchEvent{0, true, at});
    tree_.push_input(PointerButtonEvent{MouseButton::Left, true, at});
    last_ = at;
    frames(1);
  }
  void move(Vec2 at) {
    tree_.push_input(TouchMotionEvent{0, at, at - last_});
    tree_.push_input(PointerMotionEvent{at, at - last_, true});
    last_ = at;
    frames(1);
  }
  void release() {
    tree_.push_input(TouchEvent{0, false, last_});
    tree_.push_input(PointerButtonEvent{MouseButton::Left, false, last_});
    frames(1);
  }
  // A finger from `from` to `to` in `steps` motion events, one per frame.
  void swipe(Vec2 from, Vec2 to, int steps = 12) {
    press(from);
    for (int i = 1; i <= steps; ++i)
      move(from + (to - from) * (static_cast<double>(i) / steps));
    release();
  }
  // A swipe of 1.6 cells from the centre of a cell, as the scripts' swipecell.
  void swipe_cell(Cell c, Cell dir, int steps = 12) {
    const Vec2 from = center(c);
    swipe(from, from + Vec2(dir.x, dir.y) * (1.6 * grid->cell_size), steps);
  }
  // A mouse drag: button and motion events only, no touch.
  void mouse_drag(Vec2 from, Vec2 to, int steps = 12) {
    tree_.push_input(PointerMotionEvent{from, {}, false});
    tree_.push_input(PointerButtonEvent{MouseButton::Left, true, from});
    frames(1);
    Vec2 at = from;
    for (int i = 1; i <= steps; ++i) {
      const Vec2 next = from + (to - from) * (static_cast<double>(i) / steps);
      tree_.push_input(PointerMotionEvent{next, next - at, true});
      at = next;
      frames(1);
    }
    tree_.push_input(PointerButtonEvent{MouseButton::Left, false, to});
    frames(1);
  }
  void tap(Vec2 at) {
    press(at);
    release();
  }
  void key(const std::string& name, bool ctrl = false) {
    tree_.push_input(KeyEvent{name, true, ctrl});
    frames(1);
    tree_.push_input(KeyEvent{name, false, ctrl});
    frames(1);
  }

  // Frames until no piece slides or merges and no merge step waits; false after `limit` seconds.
  bool settle(double limit = 10.0) {
    for (int i = 0; i < limit * FPS; ++i) {
      if (at_rest())
        return true;
      frames(1);
    }
    return at_rest();
  }
  bool at_rest() const {
    if (gm->has_pending_merge_steps())
      return false;
    for (const Handle<Polyomino>& h : gm->polyominoes) {
      if (h.alive() && (h->is_sliding || h->is_merging))
        return false;
    }
    return true;
  }

  Polyomino* piece(int id) const {
    for (const Handle<Polyomino>& h : gm->polyominoes) {
      if (h.alive() && h->poly_id == id && h->is_movable())
        return h.get();
    }
    return nullptr;
  }
  std::vector<Polyomino*> movables() const {
    std::vector<Polyomino*> out;
    for (const Handle<Polyomino>& h : gm->polyominoes) {
      if (h.alive() && h->is_movable())
        out.push_back(h.get());
    }
    return out;
  }
  SoundLog* sound_log() const { return dynamic_cast<SoundLog*>(gm->services->sound_manager.get()); }
  HudLog* hud_log() const { return dynamic_cast<HudLog*>(gm->services->ui.get()); }

  FileRoots roots;
  console::Capture console;
  GameManager* gm = nullptr;
  Grid* grid = nullptr;

 private:
  void start(bool with_sound_log, bool with_hud_log) {
    tree_.change_scene([with_sound_log, with_hud_log] {
      std::unique_ptr<Node> scene = make_play_scene();
      Services& services = *static_cast<GameManager&>(*scene).services;
      if (with_sound_log) {
        scene->remove_child(scene->find_child("SoundManager"));
        services.sound_manager = scene->emplace_child<SoundLog>();
      }
      if (with_hud_log) {
        scene->remove_child(scene->find_child("UI"));  // the recording double takes its place
        services.set_ui(scene->emplace_child<HudLog>());
      }
      return scene;
    });
    frames(2);
    gm = dynamic_cast<GameManager*>(tree_.current_scene());
    grid = gm->services->grid.get();
  }

  SceneTree tree_;
  std::int64_t tick_ = 0;
  Vec2 last_;
};

// Cells of a level file, written as board cells (y down) of an n x n board.
inline std::string level_json(int n, const std::string& pieces) {
  return "{\"grid_size\": " + std::to_string(n) + ", \"polyominos\": [" + pieces + "]}";
}
// Board cells (y down) of an n x n board as the file's tile list, rows flipped.
inline std::string file_tiles(int n, const std::vector<Cell>& cells) {
  std::string tiles;
  for (const Cell& c : cells)
    tiles += (tiles.empty() ? "" : ", ") + std::string("[") + std::to_string(c.x) + ", " +
             std::to_string(n - 1 - c.y) + "]";
  return tiles;
}
// One movable piece given in board cells.
inline std::string movable(int n, int id, const std::vector<Cell>& cells,
                           const std::string& rgb = "[0, 0, 255]") {
  return "{\"poly_id\": " + std::to_string(id) + ", \"color\": " + rgb + ", \"tiles\": [" +
         file_tiles(n, cells) + "]}";
}
inline std::string barrier(int n, const std::vector<Cell>& cells) {
  return "{\"piece_type\": \"BARRIER\", \"tiles\": [" + file_tiles(n, cells) + "]}";
}

}  // namespace obb::test
