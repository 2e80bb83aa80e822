// The row of five difficulty stars above the level label: full stars for the whole part of the
// level's difficulty, a half star for a remainder of one half or more, empty stars to fill the
// row; yellow once the level is completed, white before.
#include "screens/difficulty_stars.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/console.h"
#include "engine/image.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"
#include "progress/level_manager.h"
#include "screens/hud.h"

namespace obb {

namespace {

constexpr int STAR_ROW_LENGTH = 5;
constexpr double STARS_STRIP_WIDTH = 120.0;
constexpr double STARS_STRIP_HEIGHT = 30.0;

const char* star_path(const std::string& kind, bool completed) {
  if (kind == "full")
    return completed ? "icons/star_yellow.png" : "icons/star_white.png";
  if (kind == "half")
    return completed ? "icons/star_half_yellow.png" : "icons/star_half_white.png";
  return "icons/star_empty.png";
}

// The star image; the plain star drawing when it is missing, then a red "*".
std::unique_ptr<Control> make_star(const std::string& kind, bool completed, int size) {
  const char* path = star_path(kind, completed);
  ImageRef image = load_image(path);
  if (image == nullptr) {
    console::print(std::string("ERROR: Failed to load star icon from: ") + path);
    image = load_image("icons/star.svg", size, size);
  }
  if (image == nullptr) {
    auto text = std::make_unique<Label>("*", "Star");
    text->set_font_color({1.0, 0.0, 0.0, 1.0});
    text->set_font_size(size);
    return text;
  }
  auto star = std::make_unique<TextureRect>(std::move(image), "Star");
  star->set_custom_minimum_size({static_cast<double>(size), static_cast<double>(size)});
  star->set_size_mode(TextureRect::SizeMode::FitWidthProportional);
  star->set_stretch_mode(TextureRect::StretchMode::KeepAspectCentered);
  star->set_pointer_filter(PointerFilter::Ignore);
  return star;
}

}  // namespace

void DifficultyStars::update_difficulty_stars(int level) {
  Label* label = hud_.level_label();
  const ControllerCalls* gm = hud_.game_manager;
  const LevelManager* lm = gm != nullptr ? gm->levels() : nullptr;
  if (label == nullptr || lm == nullptr) {
    console::print("Missing required components for difficulty stars");
    return;
  }
  if (gm->tutorial_running() || gm->completion_running())
    return;
  const double difficulty = lm->get_difficulty_for_level(level);
  const bool completed = lm->is_level_completed(level);

  auto* row = stars_container_.get();
  if (row == nullptr) {
    row = label->emplace_child<HBoxContainer>("StarsContainer");
    row->set_alignment(BoxAlignment::Center);
    row->set_separation(4);
    row->set_pointer_filter(PointerFilter::Ignore);
    stars_container_ = row;
  }
  for (Node* old : row->children()) {
    row->remove_child(old);
  }
  star_kinds_.clear();
  const int whole = static_cast<int>(std::trunc(difficulty));
  for (int i = 0; i < whole; ++i)
    star_kinds_.emplace_back("full");
  if (difficulty - whole >= 0.5)
    star_kinds_.emplace_back("half");
  while (static_cast<int>(star_kinds_.size()) < STAR_ROW_LENGTH)
    star_kinds_.emplace_back("empty");
  for (const std::string& kind : star_kinds_)
    row->add_child(make_star(kind, completed, STAR_SIZE));
  // A strip of at least 120 x 30 centred above the label, its lower edge on the label's top edge;
  // a row of stars wider than that widens it on both sides alike.
  const double half = std::max(STARS_STRIP_WIDTH, row->combined_minimum_size().x) / 2.0;
  row->set_position({-half, -STARS_STRIP_HEIGHT});
  row->set_size({2.0 * half, STARS_STRIP_HEIGHT});
  row->call_deferred([row, half] {
    row->set_anchors_preset(LayoutPreset::CenterTop);
    row->set_offsets(-half, -STARS_STRIP_HEIGHT, half, 0.0);
  });
  row->show();
}

void DifficultyStars::show_difficulty_stars() {
  if (Control* row = stars_container_.get())
    row->show();
}

void DifficultyStars::hide_difficulty_stars() {
  if (Control* row = stars_container_.get())
    row->hide();
}

std::vector<std::string> DifficultyStars::shown_stars() const {
  const Control* row = stars_container_.get();
  if (row == nullptr || !row->is_visible_in_tree())
    return {};
  return star_kinds_;
}

}  // namespace obb
