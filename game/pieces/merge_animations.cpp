// The merge animations: both pieces of a pair grow towards each other, and the merged piece that
// replaces them swells, dips and settles. Only the inset changes; `is_merging` ends with the
// settle.
#include "pieces/polyomino.h"

namespace obb {

void Polyomino::animate_merge_grow() {
  if (is_barrier())
    return;
  is_merging = true;
  Tween* t = restart_tween(merge_tween_);
  t->tween_property<double>([this](double v) { set_inset(v); }, inset_distance,
                            base_inset_distance - merge_grow_amount, merge_animation_duration)
      .set_trans(Trans::Quart)
      .set_ease(Ease::Out);
}

void Polyomino::animate_merge_shrink_and_restore() {
  if (is_barrier())
    return;
  is_merging = true;
  Tween* t = restart_tween(merge_tween_);
  auto set = [this](double v) { set_inset(v); };
  const double peak = base_inset_distance - merge_peak_grow_amount;
  const double dip = base_inset_distance + merge_shrink_amount;
  t->tween_property<double>(set, inset_distance, peak, merge_animation_duration / 2.0)
      .set_trans(Trans::Quart)
      .set_ease(Ease::Out);
  t->tween_property<double>(set, peak, dip, merge_animation_duration)
      .set_trans(Trans::Quart)
      .set_ease(Ease::InOut);
  t->tween_property<double>(set, dip, base_inset_distance, merge_animation_duration)
      .set_trans(Trans::Back)
      .set_ease(Ease::Out);
  t->tween_callback([this] { is_merging = false; });
}

}  // namespace obb
