// The hint menu: a dialog on its own drawing layer above every other screen, offering the next
// move or the final shape. It blocks the board while it is open and leaves no state behind.
#include "screens/hint_menu.h"

#include <memory>

#include "calls/hint_calls.h"
#include "engine/canvas_layer.h"
#include "engine/scene_tree.h"
#include "engine/ui/box_container.h"
#include "engine/ui/center_container.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/spacer.h"
#include "screens/hud.h"

namespace obb {

namespace {

FlatStyle hint_button_look(Color bg) {
  return FlatStyle{.bg_color = bg, .border_color = WHITE, .border_width = 2, .corner_radius = 10};
}

// Returns a button that is not yet in any tree; the caller hands it on with add_child. The width
// follows the orientation: a 720 by 1280 screen gives 0.6 * 720 = 432 pixels, a landscape or
// square one 550.
std::unique_ptr<Button> create_hint_style_button(const std::string& text, const std::string& name,
                                                 Vec2 screen) {
  auto b = std::make_unique<Button>(text, name);
  const double width = screen.y > screen.x ? 0.6 * screen.x : 550.0;
  b->set_custom_minimum_size({width, 110.0});
  b->set_focus_mode(FocusMode::None);
  b->set_style(ButtonState::Normal, hint_button_look({0.3, 0.3, 0.3, 0.8}));
  b->set_style(ButtonState::Hover, hint_button_look({0.4, 0.4, 0.4, 0.9}));
  b->set_style(ButtonState::Pressed, hint_button_look({0.2, 0.2, 0.2, 0.9}));
  for (ButtonState s : {ButtonState::Normal, ButtonState::Hover, ButtonState::Pressed})
    b->set_font_color(s, WHITE);
  b->set_font_size(32);
  return b;
}

std::unique_ptr<Label> centred_label(const std::string& text, int font_size,
                                     const std::string& name) {
  auto label = std::make_unique<Label>(text, name);
  label->set_h_align(HAlign::Center);
  label->set_font_size(font_size);
  label->set_font_color(WHITE);
  return label;
}

}  // namespace

// The controller and its hint system may each be absent, so both are tested before the status is
// read. An empty result means a solution exists. The text only informs: show builds the same
// buttons whatever it says.
std::string HintMenu::status_text() const {
  const ControllerCalls* gm = hud_.game_manager;
  const HintCalls* hints = gm != nullptr ? gm->hint_requests() : nullptr;
  if (hints == nullptr)
    return "Hint system not available";
  if (!hints->get_hint_status().has_solution)
    return "No solution available for this level";
  return "";
}

// Does nothing while a dialog is alive, so repeated calls add no second layer. The dialog is built
// complete while detached, then added to its layer, and only then stretched over its parent.
void HintMenu::show() {
  if (dialog_.alive())
    return;
  const SceneTree* tree = hud_.tree();
  const Vec2 screen =
      tree != nullptr ? tree->screen_size() : Vec2{Hud::DEFAULT_SCREEN_WIDTH, 1280.0};

  auto dialog = std::make_unique<Control>("HintMenu");  // stops the pointer: the board is blocked
  dialog->emplace_child<ColorRect>(Color{0.0, 0.0, 0.0, 0.85}, "Dim");
  auto* center = dialog->emplace_child<CenterContainer>("Center");
  center->set_pointer_filter(PointerFilter::Pass);
  auto* content = center->emplace_child<Control>("ContentContainer");
  content->set_pointer_filter(PointerFilter::Pass);
  // On a 720 pixel wide screen the content is at least 612 pixels wide and the column in it 550.8.
  content->set_custom_minimum_size({0.85 * screen.x, 800.0});
  content->emplace_child<Panel>(
      FlatStyle{
          .bg_color = {0.1, 0.1, 0.1, 0.5}, .border_color = {0, 0, 0, 0}, .corner_radius = 10},
      "Panel");
  auto* column = content->emplace_child<VBoxContainer>("Column");
  column->set_custom_minimum_size({0.9 * 0.85 * screen.x, 0.0});
  column->set_separation(25);
  column->emplace_child<Spacer>(Vec2{0.0, 20.0});
  column->add_child(centred_label("HINTS", 48, "Title"));
  column->emplace_child<Spacer>(Vec2{0.0, 10.0});
  // The status is read once, here; an open dialog does not follow later changes.
  auto* status = column->add_child(centred_label(status_text(), 24, "Status"));
  status->set_word_wrap(true);
  Button* next_move =
      column->add_child(create_hint_style_button("SHOW NEXT MOVE", "NextMoveButton", screen));
  Button* final_shape =
      column->add_child(create_hint_style_button("SHOW FINAL SHAPE", "FinalShapeButton", screen));
  Button* cancel = column->add_child(create_hint_style_button("CANCEL", "CancelButton", screen));
  // The numbers reach request_hint unchanged: 1 asks for the next move, 0 for the final shape. The
  // captured this is a member of hud_, the object named in each connection, so the two live
  // equally long.
  next_move->pressed.connect(&hud_, [this] { select_type(1); });
  final_shape->pressed.connect(&hud_, [this] { select_type(0); });
  cancel->pressed.connect(&hud_, [this] { close(); });

  // The layer sits beside the controller's other screens, at the root of the play scene.
  Node* scene_root = hud_.parent() != nullptr ? hud_.parent() : &hud_;
  auto* layer = scene_root->emplace_child<CanvasLayer>("HintMenuLayer", HINT_MENU_LAYER);
  Control* placed = layer->add_child(std::move(dialog));
  // The center pointer survives the move above, since moving a unique_ptr does not relocate the
  // node. child(0) is Dim because it was added first, so a new child must go after it.
  for (Control* fill :
       {placed, static_cast<Control*>(placed->child(0)), static_cast<Control*>(center)}) {
    fill->set_anchors_preset(LayoutPreset::FullRect);
    fill->set_offsets(0.0, 0.0, 0.0, 0.0);
  }
  for (Node* child : content->children()) {
    auto* c = static_cast<Control*>(child);
    c->set_anchors_preset(LayoutPreset::FullRect);
    c->set_offsets(0.0, 0.0, 0.0, 0.0);
  }
  dialog_ = placed;
}

// The handle is cleared before the release is queued, so is_open turns false at once although the
// nodes last until the end of the frame.
void HintMenu::close() {
  Node* dialog = dialog_.get();
  if (dialog == nullptr)
    return;
  dialog_ = nullptr;
  Node* layer = dialog->parent();
  // Freeing the layer takes the dialog with it. Under a parent of another name only the dialog is
  // freed, and that parent stays.
  if (layer != nullptr && layer->name() == "HintMenuLayer")
    layer->queue_free();
  else
    dialog->queue_free();
}

// Closes first, so is_open is already false when the request runs, and the menu closes even
// without a controller or hint system.
void HintMenu::select_type(int hint_type) {
  close();
  ControllerCalls* gm = hud_.game_manager;
  if (gm == nullptr)
    return;
  if (HintCalls* hints = gm->hint_requests())
    hints->request_hint(hint_type);
}

}  // namespace obb
