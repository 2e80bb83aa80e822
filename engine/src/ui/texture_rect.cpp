/*
 * Draws an image placed in the control by its stretch mode. The size mode affects only
 * minimum_size(), the stretch mode only image_rect(), whose result draw() uses both to pick the
 * raster size and to place the picture.
 */
#include "engine/ui/texture_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/image.h"
#include "svg_sizing.h"

namespace obb {

TextureRect::TextureRect(ImageRef texture, std::string name)
    : Control(std::move(name)), texture_(std::move(texture)) {
  set_pointer_filter(PointerFilter::Pass);
}

void TextureRect::set_texture(ImageRef texture) {
  if (texture == texture_)
    return;
  texture_ = std::move(texture);
  update_minimum_size();
  queue_redraw();
}

void TextureRect::set_size_mode(SizeMode mode) {
  size_mode_ = mode;
  update_minimum_size();
}

void TextureRect::set_stretch_mode(StretchMode mode) {
  stretch_mode_ = mode;
  queue_redraw();
}

Vec2 TextureRect::minimum_size() const {
  if (!texture_ || texture_->height <= 0)
    return {};
  switch (size_mode_) {
    case SizeMode::KeepSize:
      return texture_->size();
    case SizeMode::IgnoreSize:
      return {};
    case SizeMode::FitWidthProportional: {
      const double h = custom_minimum_size().y;
      // The width follows the custom minimum height, not the current size: a 100 by 50 image with
      // a minimum height of 30 asks for 60.
      return {std::round(h * texture_->width / texture_->height), 0.0};
    }
  }
  return {};
}

Rect2 TextureRect::image_rect() const {
  if (!texture_ || texture_->width <= 0 || texture_->height <= 0)
    return {};
  const Vec2 own = texture_->size();
  Vec2 s = size();
  if (stretch_mode_ == StretchMode::KeepCentered) {
    s = own;
  } else if (stretch_mode_ == StretchMode::KeepAspectCentered) {
    // The smaller ratio keeps the whole image inside: 200 by 100 in a 100 by 100 control scales by
    // 0.5 to 100 by 50, placed at y 25.
    const double fit = std::min(size().x / own.x, size().y / own.y);
    s = {own.x * fit, own.y * fit};
  }
  return {{(size().x - s.x) / 2.0, (size().y - s.y) / 2.0}, s};
}

void TextureRect::draw(Canvas& canvas) {
  const Rect2 r = image_rect();
  if (r.size.x > 0.0 && r.size.y > 0.0)
    canvas.draw_texture(image_at_size(texture_, r.size), r);
}

}  // namespace obb
