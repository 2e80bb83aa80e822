#include "desktop_window.h"

#include <chrono>
#include <cmath>

#include "engine/clock.h"
#include "engine/console.h"
#include "engine/scene_tree.h"
#include "termination.h"

namespace obb {

namespace {
constexpr double FRAME_SECONDS = 1.0 / 60.0;
// While nothing but a slow ambient animation moves (the board's background), a window at rest
// presents this often; anything else that changes is presented at once.
constexpr double AMBIENT_FRAME_SECONDS = 1.0 / 10.0;
}  // namespace

DesktopWindow::~DesktopWindow() {
  renderer_.reset();  // its textures belong to the SDL renderer
  if (sdl_renderer_)
    SDL_DestroyRenderer(sdl_renderer_);
  if (window_)
    SDL_DestroyWindow(window_);
}

bool DesktopWindow::open(int width, int height, std::string& error) {
  const auto started = std::chrono::steady_clock::now();
  window_ = SDL_CreateWindow("One Big Blob", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                             height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  sdl_renderer_ =
      SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (sdl_renderer_ == nullptr)
    sdl_renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (sdl_renderer_ == nullptr) {
    error = std::string("cannot create a renderer: ") + SDL_GetError();
    return false;
  }
  renderer_ = std::make_unique<Renderer>(sdl_renderer_);
  renderer_->set_layer_cache(layer_cache_);
  renderer_->set_drop_empty_triangles(true);
  refit();
  // Most of a windowed start-up is the platform's: the window and the graphics driver behind the
  // renderer (a software one loads a whole compiler). Said once, so a slow start can be told apart.
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(sdl_renderer_, &info);
  const auto taken = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - started);
  console::print("Window: " + std::to_string(width) + "x" + std::to_string(height) + ", renderer " +
                 (info.name != nullptr ? info.name : "unknown") + ", opened in " +
                 std::to_string(taken.count()) + " ms");
  return true;
}

void DesktopWindow::refit() {
  int pixels_w = 0;
  int pixels_h = 0;
  SDL_GetWindowSize(window_, &window_w_, &window_h_);
  if (SDL_GetRendererOutputSize(sdl_renderer_, &pixels_w, &pixels_h) != 0) {
    pixels_w = window_w_;
    pixels_h = window_h_;
  }
  view_ = LogicalView::fit(pixels_w, pixels_h, window_w_, window_h_);
  tree_.set_screen_size(view_.size());
}

void DesktopWindow::present() {
  std::vector<RenderItem> items;
  tree_.collect_render_items(items);
  renderer_->render(items, view_);
  SDL_RenderPresent(sdl_renderer_);
  ++presents_;
}

void DesktopWindow::handle(const SDL_Event& event, bool& dirty) {
  const auto outcome = translator_.translate(event, view_, window_w_, window_h_, tree_);
  if (outcome.quit)
    tree_.quit();
  if (outcome.resized)
    refit();
  if (outcome.exposed)
    dirty = true;
}

void DesktopWindow::wait_for_work(bool& dirty) {
  SDL_Event event;
  bool got = false;
  if (const auto deadline = tree_.next_timer_deadline()) {
    const double seconds = *deadline - Clock::main().now_seconds();
    if (seconds <= 0.0)
      return;
    got = SDL_WaitEventTimeout(&event, static_cast<int>(std::ceil(seconds * 1000.0))) != 0;
  } else {
    got = SDL_WaitEvent(&event) != 0;
  }
  if (got)
    handle(event, dirty);
}

void DesktopWindow::pace(std::uint64_t frame_start) {
  // Vsync already paces presented frames; this keeps frames that present nothing (a request in
  // flight) from spinning.
  const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frame_start) /
                       static_cast<double>(SDL_GetPerformanceFrequency());
  if (spent < FRAME_SECONDS)
    SDL_Delay(static_cast<Uint32>((FRAME_SECONDS - spent) * 1000.0));
}

void DesktopWindow::run() {
  tree_.set_ambient_redraw_interval(AMBIENT_FRAME_SECONDS);
  bool dirty = true;
  while (!tree_.is_quit_requested()) {
    if (!dirty && !tree_.is_animating())
      wait_for_work(dirty);
    const std::uint64_t frame_start = SDL_GetPerformanceCounter();
    SDL_Event event;
    while (SDL_PollEvent(&event))
      handle(event, dirty);
    if (tree_.is_quit_requested())
      break;
    tree_.frame_at(Clock::main().now_seconds());
    if (termination::requested())
      tree_.quit();
    cursor_.follow(tree_);
    if (dirty || tree_.visuals_changed())
      present();
    dirty = false;
    pace(frame_start);
  }
}

void DesktopWindow::run_frame() {
  const std::uint64_t frame_start = SDL_GetPerformanceCounter();
  // Under a script the window only follows resizes and closing; input comes from the script.
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT)
      tree_.quit();
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      refit();
      script_dirty_ = true;
    }
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)
      script_dirty_ = true;
  }
  Clock& clock = Clock::main();
  clock.advance_tick();
  tree_.frame_at(clock.now_seconds());
  if (termination::requested())
    tree_.quit();
  // A frame that changes nothing is not drawn again: the window still shows it.
  if (script_dirty_ || tree_.visuals_changed())
    present();
  script_dirty_ = false;
  pace(frame_start);
}

bool DesktopWindow::screenshot(const std::string& path, std::string& error) {
  return offscreen_.save_png(tree_, path, error);
}

}  // namespace obb
