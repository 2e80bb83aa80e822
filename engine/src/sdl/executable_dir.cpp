/*
 * Asks SDL for the program's directory; an empty string means it is unknown.
 */
#include <SDL.h>

#include "engine/os.h"

namespace obb::os {

std::string executable_dir() {
  char* base = SDL_GetBasePath();
  if (base == nullptr)
    return "";
  std::string dir(base);
  SDL_free(base);
  return dir;
}

}  // namespace obb::os
