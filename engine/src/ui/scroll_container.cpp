/*
 * Shows its first laid-out child through a clipped area and shifts it up by the scroll offset.
 * layout_children() measures the content and clamps the scroll, place_content() turns both into
 * the child's rectangle, and draw() derives the bar from the same numbers.
 */
#include "engine/ui/scroll_container.h"

#include <algorithm>
#include <vector>

#include "engine/canvas.h"

namespace obb {

ScrollContainer::ScrollContainer(std::string name) : Container(std::move(name)) {
  set_clip_contents(true);
}

Control* ScrollContainer::content() const {
  const std::vector<Control*> kids = laid_out_children();
  return kids.empty() ? nullptr : kids.front();
}

double ScrollContainer::max_scroll() const {
  return std::max(0.0, content_height_ - size().y);
}

bool ScrollContainer::bar_shown() const {
  return bar_width_ > 0.0 && can_scroll();
}

void ScrollContainer::set_scroll_vertical(double pixels) {
  // The wish is kept without its upper limit, so layout_children() can apply it later: 500 with a
  // maximum of 200 scrolls to 200 now and to 500 once the content is tall enough.
  wanted_scroll_ = std::max(0.0, pixels);
  const double clamped = std::min(wanted_scroll_, max_scroll());
  if (clamped == scroll_)
    return;
  scroll_ = clamped;
  place_content();
  queue_redraw();
}

void ScrollContainer::set_scroll_bar_width(double pixels) {
  bar_width_ = std::max(0.0, pixels);
  update_minimum_size();
}

void ScrollContainer::set_scroll_bar_color(Color color) {
  bar_color_ = color;
  queue_redraw();
}

Vec2 ScrollContainer::minimum_size() const {
  const Control* c = content();
  // The bar's width is included even while the bar is hidden, so its appearance does not change
  // the minimum.
  return {c ? c->combined_minimum_size().x + bar_width_ : 0.0, 0.0};
}

void ScrollContainer::layout_children() {
  const Control* c = content();
  content_height_ = c ? std::max(c->combined_minimum_size().y, size().y) : 0.0;
  // A scroll asked for before the content was laid out applies once it is.
  scroll_ = std::min(wanted_scroll_, max_scroll());
  place_content();
  queue_redraw();
}

void ScrollContainer::place_content() {
  Control* c = content();
  if (c == nullptr)
    return;
  const double width = size().x - (bar_shown() ? bar_width_ : 0.0);
  c->set_rect_from_parent({{0.0, -scroll_}, {width, content_height_}});
}

void ScrollContainer::gui_event(const InputEvent& event) {
  const auto* button = std::get_if<PointerButtonEvent>(&event);
  // With nothing to scroll the event is left unaccepted; at either end of the range a wheel step
  // is still accepted.
  if (button == nullptr || !button->pressed || !can_scroll())
    return;
  if (button->button == MouseButton::WheelUp) {
    set_scroll_vertical(scroll_ - WHEEL_STEP);
    accept_event();
  } else if (button->button == MouseButton::WheelDown) {
    set_scroll_vertical(scroll_ + WHEEL_STEP);
    accept_event();
  }
}

void ScrollContainer::draw(Canvas& canvas) {
  if (!bar_shown() || bar_color_.a <= 0.0 || content_height_ <= 0.0)
    return;
  const double track = size().y;
  // The grabber takes the visible share of the track, but at least 16: track 200 and content 800
  // give 50. Scrolled 300 of 600, it sits at 75.
  const double grabber = std::max(16.0, track * track / content_height_);
  const double y = (track - grabber) * (scroll_ / max_scroll());
  canvas.draw_rect({{size().x - bar_width_, y}, {bar_width_, grabber}}, bar_color_);
}

}  // namespace obb
