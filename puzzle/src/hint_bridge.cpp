/*
 * Runs the bridge search built for the board's word count, in an arena that each thread keeps for
 * reuse. A board that does not fit the compact form gets an empty result.
 */
#include "puzzle/hint_bridge.h"

#include "hint_bridge_space.h"

namespace obb::puzzle {
namespace {

template <int W>
BridgeResult run(const Board& start, const SolutionAtlas& atlas) {
  thread_local BridgeArena<W> arena;
  return BridgeSpace<W>(start, atlas, arena).run();
}

}  // namespace

BridgeResult bridge_search(const Board& start, const SolutionAtlas& atlas) {
  if (!hint_masks::fits(start))
    return {};
  // The cases must follow the values of words_for, since W fixes the string width. A 10 x 10 board
  // has 100 cells and runs with W = 2.
  switch (hint_masks::words_for(start.size)) {
    case 1:
      return run<1>(start, atlas);
    case 2:
      return run<2>(start, atlas);
    case 3:
      return run<3>(start, atlas);
    case 4:
      return run<4>(start, atlas);
    case 8:
      return run<8>(start, atlas);
    case 16:
      return run<16>(start, atlas);
    default:
      return run<64>(start, atlas);
  }
}

}  // namespace obb::puzzle
