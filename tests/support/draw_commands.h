// The recorded draw commands of one kind, in the order they were issued.
#pragma once

#include <variant>
#include <vector>

#include "engine/draw_list.h"

namespace obb::test {

template <class T>
std::vector<T> commands_of(const DrawList& list) {
  std::vector<T> out;
  for (const DrawCommand& c : list.commands) {
    if (const auto* t = std::get_if<T>(&c))
      out.push_back(*t);
  }
  return out;
}

}  // namespace obb::test
