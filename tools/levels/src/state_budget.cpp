/*
 * Sets a search's limits: an explicit board count as given, otherwise a memory cap of
 * DEFAULT_SEARCH_BYTES.
 */
#include "commands.h"

namespace obb::levels {

void set_state_budget(const std::optional<std::size_t>& max_states, const puzzle::Board& board,
                      puzzle::SearchLimits& limits) {
  if (max_states) {
    limits.max_states = *max_states;
  } else {
    puzzle::limit_memory(DEFAULT_SEARCH_BYTES, board, limits);
  }
}

}  // namespace obb::levels
