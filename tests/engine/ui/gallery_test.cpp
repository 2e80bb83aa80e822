// A screen of every kind of control, run by the headless app and compared with its golden
// image: labels and wrapped text with a shadow, a styled button in each state, icons from SVG,
// a grid in a scroll area with its bar, and a centred panel.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app.h"
#include "engine/image.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/center_container.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/spacer.h"
#include "engine/ui/texture_rect.h"
#include "golden_image.h"
#include "temp_dir.h"

namespace obb {
namespace {

// Puts the controls on one screen and compares a screenshot of it with a stored image. The test
// first writes a data directory and a script, then App builds the Gallery, whose ready() adds the
// controls from top to bottom and loads the star, so the files must exist before the run. The
// pointer position in the script depends on the layout: a change to a size, a text or the order
// above the state buttons can move "Hover" from under it, besides changing the picture.
const char* const STAR_SVG =
    "<svg xmlns='http://www.w3.org/2000/svg' width='24' height='24' viewBox='0 0 24 24'>"
    "<polygon points='12,1 15,9 23,9 17,14 19,23 12,18 5,23 7,14 1,9 9,9' fill='#ffd23c'"
    " stroke='#ffffff' stroke-width='1'/></svg>";

// The border is white unless the caller gives another, as the Disabled style does with its grey.
FlatStyle row_style(Color bg, Color border = WHITE) {
  return FlatStyle{.bg_color = bg, .border_color = border, .border_width = 2, .corner_radius = 8};
}

void style_row_button(Button& b) {
  b.set_style(ButtonState::Normal, row_style({0.3, 0.3, 0.3, 0.8}));
  b.set_style(ButtonState::Hover, row_style({0.4, 0.4, 0.4, 0.9}));
  b.set_style(ButtonState::Pressed, row_style({0.2, 0.2, 0.2, 0.9}));
  b.set_style(ButtonState::Disabled, row_style({0.2, 0.2, 0.2, 0.5}, {0.5, 0.5, 0.5, 1}));
  // The background has zero alpha, so this style shows nothing but its border.
  b.set_style(ButtonState::Focus, FlatStyle{.bg_color = {0, 0, 0, 0},
                                            .border_color = {1.0, 0.85, 0.35, 1},
                                            .border_width = 3,
                                            .corner_radius = 8});
  // Hover and Focus get no font colour of their own and fall back to this one.
  b.set_font_color(ButtonState::Normal, WHITE);
  b.set_font_color(ButtonState::Pressed, Color::from_bytes(211, 211, 211));
  b.set_font_color(ButtonState::Disabled, {0.45, 0.45, 0.45, 1});
  b.set_font_size(24);
}

// The parent owns the new label; the returned pointer is for further settings and must not be
// deleted.
template <class T>
T* add_label(Node* parent, std::string text, int size) {
  auto* l = parent->add_child(std::make_unique<T>(std::move(text)));
  l->set_font_size(size);
  l->set_font_color(WHITE);
  return l;
}

class Gallery : public Control {
 public:
  Gallery() : Control("Gallery") {}

  void ready() override {
    set_anchors_and_offsets_preset(LayoutPreset::FullRect);
    // Added before the column so that it lies behind the controls.
    auto* bg = add_child(std::make_unique<ColorRect>(Color::from_bytes(28, 32, 48)));
    bg->set_anchors_and_offsets_preset(LayoutPreset::FullRect);

    auto* column = add_child(std::make_unique<VBoxContainer>());
    column->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
    // Replaces the offsets the preset has just set, so it has to come after it. The negative
    // values pull the right and bottom edges inwards: a 720 wide view leaves 660 for the column.
    column->set_offsets(30, 30, -30, -30);
    column->set_separation(16);

    auto* title = add_label<Label>(column, "CONTROLS ✓ ↓ « ‹ › »", 36);
    title->set_h_align(HAlign::Center);

    auto* text = add_label<Label>(
        column,
        "Wrapped text breaks between words, and a word longer than the line "
        "Supercalifragilisticexpialidocious-and-then-some-more-of-it-still is split.\nA line "
        "break stays.",
        22);
    text->set_word_wrap(true);
    text->set_h_align(HAlign::Center);
    text->set_shadow({0, 0, 0, 1}, {2, 2});

    auto* states = column->add_child(std::make_unique<HBoxContainer>());
    states->set_separation(8);
    states->set_alignment(BoxAlignment::Center);
    for (const char* name : {"Normal", "Hover", "Pressed", "Disabled", "Focus"}) {
      // The name serves twice, as the caption and as the node name that get_node_as looks up
      // below.
      auto* b = states->add_child(std::make_unique<Button>(name, name));
      style_row_button(*b);
      // Five buttons of 120 and four gaps of 8 make 632 of the column's 660, so centring leaves 14
      // on each side. In a 720 wide view "Hover" then spans x from 172 to 292, which holds the
      // script's 230.
      b->set_custom_minimum_size({120, 64});
    }
    // The script only moves the pointer, so the pressed look has to come from a toggle that is on.
    states->get_node_as<Button>("Pressed")->set_toggle_mode(true);
    states->get_node_as<Button>("Pressed")->set_pressed_no_signal(true);
    states->get_node_as<Button>("Disabled")->set_disabled(true);
    states->get_node_as<Button>("Focus")->grab_focus();

    auto* icons = column->add_child(std::make_unique<HBoxContainer>());
    icons->set_separation(16);
    icons->set_alignment(BoxAlignment::Center);
    // Loaded at its natural 24 x 24 and shared by the three controls that show it.
    const ImageRef star = load_image("icons/star.svg");
    auto* stretched = icons->add_child(std::make_unique<Button>("", "Stretched"));
    stretched->set_icon(star);
    stretched->set_expand_icon(true);
    stretched->set_all_styles(FlatStyle{.bg_color = {0, 0, 0, 0}});
    stretched->set_custom_minimum_size({80, 80});
    auto* with_text = icons->add_child(std::make_unique<Button>("HINT", "WithText"));
    style_row_button(*with_text);
    with_text->set_icon(star);
    with_text->set_custom_minimum_size({160, 80});
    auto* picture = icons->add_child(std::make_unique<TextureRect>(star));
    // The box is 120 x 80 whatever the image's size; a square star fills at most 80 x 80 of it,
    // leaving 20 on each side.
    picture->set_size_mode(TextureRect::SizeMode::IgnoreSize);
    picture->set_stretch_mode(TextureRect::StretchMode::KeepAspectCentered);
    picture->set_custom_minimum_size({120, 80});
    auto* missing = icons->add_child(std::make_unique<Button>("MENU", "Fallback"));
    missing->set_icon(load_image("icons/missing.svg"));  // none: the text stands in
    style_row_button(*missing);
    missing->set_custom_minimum_size({120, 80});

    auto* scroll = column->add_child(std::make_unique<ScrollContainer>());
    scroll->set_custom_minimum_size({0, 300});
    scroll->set_scroll_bar_width(6);
    auto* grid = scroll->add_child(std::make_unique<GridContainer>());
    // 24 buttons in 6 columns make 4 rows: 4 * 89 + 3 * 15 = 401 high, more than the area's 300,
    // so there is something to scroll. The width, 6 * 89 + 5 * 15 = 609, fits the column.
    grid->set_columns(6);
    grid->set_h_separation(15);
    grid->set_v_separation(15);
    grid->set_h_size_flags(SIZE_EXPAND_FILL);
    for (int i = 1; i <= 24; ++i) {
      auto* b = grid->add_child(std::make_unique<Button>("", "Level" + std::to_string(i)));
      style_row_button(*b);
      b->set_custom_minimum_size({89, 89});
      // The button's own text is empty; its number and check mark are labels laid over it.
      auto* content = b->add_child(std::make_unique<HBoxContainer>());
      content->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
      content->set_alignment(BoxAlignment::Center);
      content->set_separation(4);
      auto* number = add_label<Label>(content, std::to_string(i), 32);
      // Centred in the row's height, so the number and the smaller check mark share a middle line.
      number->set_v_size_flags(SIZE_SHRINK_CENTER);
      if (i <= 3) {
        auto* check = add_label<Label>(content, "✓", 28);
        check->set_v_size_flags(SIZE_SHRINK_CENTER);
      }
      // Levels 1 to 8 stay enabled, so the second row shows both looks.
      if (i > 8)
        b->set_disabled(true);
    }
    // With 24 scrolled away, the area shows 24 to 324 of the grid: the first row loses its top 24
    // pixels and the last, starting at 312, shows 12.
    scroll->set_scroll_vertical(24);  // part of a row cut off by the area's edge

    auto* centre = column->add_child(std::make_unique<CenterContainer>());
    // Takes the height the rows above leave over, and the panel is centred in that.
    centre->set_v_size_flags(SIZE_EXPAND_FILL);
    auto* panel =
        centre->add_child(std::make_unique<Panel>(FlatStyle{.bg_color = {0.1, 0.1, 0.1, 0.7},
                                                            .border_color = {1.0, 0.85, 0.35, 1},
                                                            .border_width = 3,
                                                            .corner_radius = 16},
                                                  "Panel"));
    panel->set_custom_minimum_size({420, 120});
    auto* inside = add_label<Label>(panel, "A centred panel", 28);
    inside->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
    inside->set_centered();
  }
};

TEST(ControlGallery, ScreenshotMatchesTheGoldenImage) {
  test::TempDir dir;
  const std::filesystem::path data = dir.path() / "data";
  std::filesystem::create_directories(data / "fonts");
  // The app reads its data from this directory alone, as set in data_dir below, so the fonts must
  // be copied next to the icon.
  for (const auto& font :
       std::filesystem::directory_iterator(std::string(OBB_BINARY_DIR) + "/data/fonts")) {
    std::filesystem::copy_file(font.path(), data / "fonts" / font.path().filename());
  }
  dir.write("data/icons/star.svg", STAR_SVG);
  const std::string shot = (dir.path() / "gallery.png").string();
  // The pointer rests on the "Hover" button.
  dir.write("script.txt", "frames 3\nmove 230 265\nframes 1\nscreenshot " + shot + "\n");

  AppOptions options;
  options.headless = true;
  options.script_path = (dir.path() / "script.txt").string();
  options.data_dir = data.string();
  options.user_dir = (dir.path() / "user").string();
  // Returns once the script has run; a failure ends the test here, as there may be no screenshot
  // to compare.
  ASSERT_EQ(App(options).run([] { return std::make_unique<Gallery>(); }), 0);
  // The variable names the file to copy the screenshot to, before the comparison can fail.
  if (const char* keep = std::getenv("OBB_KEEP_SCREENSHOT"))
    std::filesystem::copy_file(shot, keep, std::filesystem::copy_options::overwrite_existing);
  // An empty string means a match; otherwise the returned text appears in the failure.
  EXPECT_EQ(test::compare_with_golden(
                shot, std::string(OBB_SOURCE_DIR) + "/tests/engine/ui/golden/gallery.png"),
            "");
}

}  // namespace
}  // namespace obb
