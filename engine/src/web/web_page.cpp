/*
 * Runs the game from the browser's frame callbacks. open() must succeed before run(), which
 * registers animation_frame(); each tick() then does nothing until user_dir_ready() has been
 * called, and the first one after that starts the scene. Later ticks translate events, advance the
 * tree and present if something changed.
 */
#include "web_page.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>

#include "engine/clock.h"
#include "page_bridge.h"

namespace obb {

namespace {
constexpr const char* CANVAS = "#canvas";
// As on the desktop: a slowly moving background alone is presented this often.
constexpr double AMBIENT_FRAME_SECONDS = 1.0 / 10.0;
WebPage* the_page = nullptr;
}  // namespace

WebPage::~WebPage() {
  // Released in reverse order of creation: renderer_ was built on sdl_renderer_, which in turn
  // belongs to the window.
  renderer_.reset();
  if (sdl_renderer_)
    SDL_DestroyRenderer(sdl_renderer_);
  if (window_)
    SDL_DestroyWindow(window_);
  if (the_page == this)
    the_page = nullptr;
}

WebPage* WebPage::current() {
  return the_page;
}

bool WebPage::open(std::string& error) {
  // The page's style sizes the canvas to the browser window; SDL follows that size.
  double css_w = 0.0;
  double css_h = 0.0;
  emscripten_get_element_css_size(CANVAS, &css_w, &css_h);
  // A canvas without a size yet still gets a window of at least 1 by 1.
  const int w = std::max(1, static_cast<int>(css_w));
  const int h = std::max(1, static_cast<int>(css_h));
  window_ = SDL_CreateWindow("One Big Blob", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) {
    error = std::string("cannot create the canvas window: ") + SDL_GetError();
    return false;
  }
  sdl_renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (sdl_renderer_ == nullptr) {
    error = std::string("cannot create a renderer: ") + SDL_GetError();
    return false;
  }
  renderer_ = std::make_unique<Renderer>(sdl_renderer_);
  the_page = this;
  refit();
  return true;
}

void WebPage::run() {
  tree_.set_ambient_redraw_interval(AMBIENT_FRAME_SECONDS);
  // Simulates an infinite loop: the stack of the caller is kept, nothing after this runs.
  emscripten_set_main_loop_arg(&WebPage::animation_frame, this, 0, 1);
  __builtin_unreachable();
}

void WebPage::user_dir_ready() {
  // Only sets a flag, so the scene starts inside the next tick() and not within the page's call.
  user_dir_ready_ = true;
}

void WebPage::animation_frame(void* page) {
  static_cast<WebPage*>(page)->tick();
}

void WebPage::start_scene() {
  started_ = true;
  // This moves the factory out, so it can run only once; started_ sees to that.
  tree_.change_scene(std::move(first_scene_));
  tree_.frame_at(Clock::main().now_seconds());
  present();
  // Called after the first present(), so the loading screen gives way to a drawn frame.
  obb_page_first_frame();
}

void WebPage::tick() {
  if (!started_) {
    if (user_dir_ready_)
      start_scene();
    // SDL events are not polled before the start and stay queued for the first full tick.
    return;
  }
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    const auto outcome = translator_.translate(event, view_, window_w_, window_h_, tree_);
    if (outcome.resized)
      refit();
    if (outcome.exposed)
      dirty_ = true;
  }
  tree_.frame_at(Clock::main().now_seconds());
  cursor_.follow(tree_);
  // dirty_ covers a resized or exposed canvas, which needs presenting even when the tree reports
  // no change.
  if (dirty_ || tree_.visuals_changed())
    present();
  dirty_ = false;
}

void WebPage::refit() {
  int pixels_w = 0;
  int pixels_h = 0;
  SDL_GetWindowSize(window_, &window_w_, &window_h_);
  // On a high-density display the output has more pixels than the window has units, for example
  // 1600 against 800. If the query fails, one pixel per unit is assumed.
  if (SDL_GetRendererOutputSize(sdl_renderer_, &pixels_w, &pixels_h) != 0) {
    pixels_w = window_w_;
    pixels_h = window_h_;
  }
  view_ = LogicalView::fit(pixels_w, pixels_h, window_w_, window_h_);
  tree_.set_screen_size(view_.size());
  dirty_ = true;
}

void WebPage::present() {
  std::vector<RenderItem> items;
  tree_.collect_render_items(items);
  renderer_->render(items, view_);
  SDL_RenderPresent(sdl_renderer_);
}

}  // namespace obb
