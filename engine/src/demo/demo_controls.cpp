/*
 * Builds a row of controls when the node becomes ready: two buttons sharing one style, and a label
 * showing how often the first was pressed. The row owns its children, and the raw pointers kept
 * here only refer to them. Signal handlers do the rest, changing the toggle's text and the count.
 */
#include "demo_controls.h"

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace obb {

namespace {

FlatStyle look(Color bg) {
  return FlatStyle{.bg_color = bg, .border_color = WHITE, .border_width = 2, .corner_radius = 10};
}

void style(Button& b) {
  b.set_style(ButtonState::Normal, look({0.3, 0.3, 0.3, 0.8}));
  b.set_style(ButtonState::Hover, look({0.4, 0.4, 0.4, 0.9}));
  b.set_style(ButtonState::Pressed, look({0.2, 0.2, 0.2, 0.9}));
  b.set_font_size(28);
  b.set_focus_mode(FocusMode::None);
  b.set_custom_minimum_size({190, 70});
}

}  // namespace

DemoControls::DemoControls() : HBoxContainer("DemoControls") {}

void DemoControls::ready() {
  set_anchors_preset(LayoutPreset::BottomWide);
  // The top and bottom offsets, -110 and -40, leave a strip 70 high, the same as the buttons'
  // minimum height.
  set_offsets(40, -110, -40, -40);
  set_separation(20);
  set_alignment(BoxAlignment::Center);

  tap_button_ = add_child(std::make_unique<Button>("TAP ME", "TapButton"));
  style(*tap_button_);
  auto* toggle = add_child(std::make_unique<Button>("SOUND", "ToggleButton"));
  style(*toggle);
  toggle->set_toggle_mode(true);
  toggle->toggled.connect(toggle, [toggle](bool on) { toggle->set_text(on ? "MUTE" : "SOUND"); });

  taps_label_ = add_child(std::make_unique<Label>("taps: 0", "TapsLabel"));
  taps_label_->set_font_size(28);
  taps_label_->set_font_color(WHITE);
  taps_label_->set_shadow({0, 0, 0, 0.6}, {2, 2});
  taps_label_->set_v_align(VAlign::Center);
  taps_label_->set_custom_minimum_size({150, 0});
  // Connected after the label exists, since the handler writes to it; the count goes up first, so
  // the first press shows "taps: 1".
  tap_button_->pressed.connect(this, [this] {
    ++taps_;
    taps_label_->set_text("taps: " + std::to_string(taps_));
  });
}

}  // namespace obb
