// The campaign's level select screen: a full-screen overlay on its own drawing layer with the
// title "SELECT LEVEL" and a scrolling grid of square buttons, one per campaign level
// ("LevelButton1", "LevelButton2", ...), styled as unlocked, locked or completed. Choosing an
// unlocked level announces it (level_selected); the controller switches to it.
#pragma once

#include <string>
#include <vector>

#include "calls/level_select_calls.h"
#include "calls/overlay_calls.h"
#include "calls/screen_owner.h"
#include "engine/node.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_container.h"

namespace obb {

class LevelSelectManager : public Node, public LevelSelectCalls {
 public:
  static constexpr const char* LAYER_NAME = "LevelSelectLayer";
  static constexpr int LAYER = 100;
  static constexpr int COLUMNS = 6;
  static constexpr double GAP = 15.0;
  // The six buttons and five gaps of a row fill this share of the screen width.
  static constexpr double ROW_WIDTH_SHARE = 0.85;

  LevelSelectManager();

  // The controller that owns the screen (its parent), set by initialize.
  ScreenOwner* game_manager = nullptr;
  Handle<GridContainer> level_grid;
  Handle<Label> title_label;
  std::vector<Handle<Button>> level_buttons;  // entry i is level i + 1

  void initialize(ScreenOwner* controller) override;
  void ready() override;
  // The screen lives on the layer beside the manager and goes with it.
  void exit_tree() override;

  void show_level_select() override;
  void hide_level_select() override;
  bool level_select_shown() const override;

  void create_level_buttons();
  void update_level_button_style(Button& button, int level);
  void update_all_level_buttons();
  void _on_level_button_pressed(int level);
  // The side of a level button on a screen `screen_width` wide.
  static int button_side(double screen_width);
  ScrollContainer* scroll_area() const { return scroll_.get(); }

  std::vector<std::string> open_overlays() const override;
  bool close_top_overlay() override;

 private:
  void build_frame();

  Handle<Control> root_;
  Handle<ScrollContainer> scroll_;
};

}  // namespace obb
