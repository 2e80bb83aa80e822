// Reordering a node's children when most of them are already in place.
#pragma once

#include <vector>

#include "engine/node.h"

namespace obb {

// Puts the children of `parent` in the order of `wanted` (every child, each once). Each move is
// linear in the children, so only those outside the longest run already in the wanted order move.
void reorder_children(Node& parent, const std::vector<Node*>& wanted);

}  // namespace obb
