// Loaded into the game with LD_PRELOAD by window_cpu.py: after each SDL_RenderPresent it writes
// one line, "obb-bench: present", to the file descriptor named by $OBB_PRESENT_FD, so that the
// benchmark sees the game's presents from outside without any change to the game.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>

struct SDL_Renderer;

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
  using Present = void (*)(SDL_Renderer*);
  static const Present real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
  static int fd = [] {
    const char* name = std::getenv("OBB_PRESENT_FD");
    return name ? std::atoi(name) : -1;
  }();
  static constexpr char LINE[] = "obb-bench: present\n";
  if (real != nullptr)
    real(renderer);
  if (fd >= 0 && write(fd, LINE, sizeof LINE - 1) < 0)
    fd = -1;
}
