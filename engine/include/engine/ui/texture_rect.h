// engine/src/ui: A control that shows an image.
//
// Size mode: KeepSize needs the image's own size; IgnoreSize needs nothing (the custom minimum
// size decides); FitWidthProportional is as wide as the image's aspect asks at the control's
// minimum height (a star row of images 24 high). Stretch mode: Scale fills the rectangle,
// KeepAspectCentered scales to fit whole and centres, KeepCentered keeps the image's size,
// centred.
#pragma once

#include <string>

#include "engine/draw_list.h"
#include "engine/ui/control.h"

namespace obb {

class TextureRect : public Control {
 public:
  enum class SizeMode { KeepSize, IgnoreSize, FitWidthProportional };
  enum class StretchMode { Scale, KeepAspectCentered, KeepCentered };

  explicit TextureRect(ImageRef texture = nullptr, std::string name = "TextureRect");

  const ImageRef& texture() const { return texture_; }
  void set_texture(ImageRef texture);
  SizeMode size_mode() const { return size_mode_; }
  void set_size_mode(SizeMode mode);
  StretchMode stretch_mode() const { return stretch_mode_; }
  void set_stretch_mode(StretchMode mode);

  // Where the image lands in the local frame.
  Rect2 image_rect() const;

  Vec2 minimum_size() const override;
  void draw(Canvas& canvas) override;

 private:
  ImageRef texture_;
  SizeMode size_mode_ = SizeMode::KeepSize;
  StretchMode stretch_mode_ = StretchMode::Scale;
};

}  // namespace obb
