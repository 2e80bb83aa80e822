// A surface encoded as PNG in memory, so that a screenshot reaches its file through the same
// replace-whole write as every other file.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>

namespace obb {

// The PNG bytes of `surface`; nothing, with the reason in `error`, when it cannot be encoded.
std::optional<std::string> encode_png(SDL_Surface* surface, std::string& error);

}  // namespace obb
