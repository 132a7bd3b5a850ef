#include "play/window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "play/display.h"
#include "play/printable.h"

namespace play {

namespace {

constexpr const char* kCaption = "むにょぺ  EPISODE 1　ver1.00";

int fittingScale() {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  // Leave room for the title bar and borders that the window manager adds.
  const int byW = (usable.w - 16) / Frame::W;
  const int byH = (usable.h - 48) / Frame::H;
  return std::clamp(std::min(byW, byH), 1, 8);
}

void setIcon(SDL_Window* w) {
  const Bitmap& icon = artwork("icon");
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(icon.px.data()), icon.w, icon.h, 32,
                                         icon.w * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return;
  SDL_SetWindowIcon(w, s);
  SDL_FreeSurface(s);
}

// One row of the frame, `n` pixels, widened `s` times into a row of the window: each pixel
// written s times over. The usual factors get a loop of their own that the compiler unrolls.
template <int S>
void widenBy(const uint32_t* src, int n, uint32_t* dst) {
  for (int x = 0; x < n; ++x)
    for (int k = 0; k < S; ++k) dst[x * S + k] = src[x];
}
void widen(const uint32_t* src, int n, int s, uint32_t* dst) {
  switch (s) {
    case 1:
      return widenBy<1>(src, n, dst);
    case 2:
      return widenBy<2>(src, n, dst);
    case 3:
      return widenBy<3>(src, n, dst);
    case 4:
      return widenBy<4>(src, n, dst);
    default:
      for (int x = 0; x < n; ++x) std::fill_n(dst + x * s, s, src[x]);
  }
}

constexpr uint32_t kBlack = 0xFF000000;

// The platform's display decides (display.h); MUNYOPE_PRESENT=vsync or =surface chooses by
// hand, and =sdl-surface keeps to SDL's window surface even where the platform has its own.
// Any other value is said to be none of them, once, and the display decides.
std::string_view presentChosen() {
  const char* chosen = SDL_getenv("MUNYOPE_PRESENT");
  if (!chosen) return {};
  const std::string_view way = chosen;
  if (way == "vsync" || way == "surface" || way == "sdl-surface") return way;
  static bool said = false;
  if (!said)
    std::fprintf(stderr,
                 "munyope: MUNYOPE_PRESENT=%s is none of vsync, surface, sdl-surface; the "
                 "display chooses\n",
                 printable(way).c_str());
  said = true;
  return {};
}
bool forcedSdlSurface() {
  return presentChosen() == "sdl-surface";
}
bool presentWithVsync(SDL_Window* w) {
  const std::string_view chosen = presentChosen();
  return chosen.empty() ? displayOffersVsync(w) : chosen == "vsync";
}

}  // namespace

void SdlDeleter::operator()(SDL_Window* w) const {
  SDL_DestroyWindow(w);
}
void SdlDeleter::operator()(SDL_Renderer* r) const {
  SDL_DestroyRenderer(r);
}
void SdlDeleter::operator()(SDL_Texture* t) const {
  SDL_DestroyTexture(t);
}
void SdlDeleter::operator()(SDL_GameController* c) const {
  SDL_GameControllerClose(c);
}

SdlVideo::~SdlVideo() {
  if (started) SDL_Quit();
}

std::unique_ptr<Window> Window::open(int scale, bool fullscreen, std::string& error) {
  // Present through the window's own surface (shared memory under X11): far cheaper than a
  // software OpenGL renderer, and pixels stay exact.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (!displayConfigured() && !SDL_getenv("SDL_VIDEODRIVER")) {
    error = noDisplayMessage();
    return nullptr;
  }
  // With only an X display named, SDL tries X alone: a server that refuses us is reported as
  // such, rather than SDL trying Wayland and then a driver that draws nowhere.
  const std::string xDisplay = xDisplayToOpen();
  if (!xDisplay.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  std::unique_ptr<Window> w(new Window());
  // Pads are followed without the focus too, so that what they hold is known when it returns;
  // the game gets nothing from them while it is paused.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  beforeOpeningDisplay();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = xDisplay.empty()
                ? std::string("no display to open the window on (") + SDL_GetError() +
                      "); run it on a desktop, or under Xvfb"
                : "cannot open the display " + printable(xDisplay) +
                      ": no X server there answers; run it on a desktop, under Xvfb, or use "
                      "--headless --replay FILE";
    return nullptr;
  }
  w->video_.started = true;
  // A pad is welcome but never needed: without the game-controller subsystem there are none.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);  // the pads plugged in now arrive as events
  if (!xDisplay.empty()) exitOnLostDisplay(xDisplay);
  // Without a display SDL falls back to drivers that draw nowhere; a window nobody can see is
  // no window at all, unless those drivers were asked for by name.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
    error = noDisplayMessage();
    return nullptr;
  }
  w->scale_ = scale > 0 ? scale : fittingScale();
  w->window_.reset(SDL_CreateWindow(kCaption, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    Frame::W * w->scale_, Frame::H * w->scale_, SDL_WINDOW_SHOWN));
  if (!w->window_) {
    error = std::string("cannot open the window: ") + SDL_GetError();
    return nullptr;
  }
  setIcon(w->window_.get());
  if (presentWithVsync(w->window_.get())) w->openRenderer();
  if (!w->renderer_ && !forcedSdlSurface())
    w->platformPixels_ = openPlatformPixels(w->window_.get());
  if (fullscreen) w->toggleFullscreen();
  return w;
}

void Window::openRenderer() {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  renderer_.reset(
      SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
  if (renderer_) {
    texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, Frame::W, Frame::H));
  }
  if (!texture_) renderer_.reset();  // the window's surface serves instead
}

Window::~Window() = default;

void Window::toggleFullscreen() {
  // The desktop's own mode: no mode switch, the frame is scaled by a whole number inside it.
  // Back in a window, the window manager puts it back at its former size and place. (Setting
  // the size here as well races with it: the window can land in the screen's corner.)
  if (!fullscreen_ && !displayCanFillScreen(window_.get())) {
    // Said once; the window stays as it is, showing the whole frame.
    if (!saidCannotFill_)
      std::fputs("munyope: no window manager here shows the window fullscreen; it stays a window\n",
                 stderr);
    saidCannotFill_ = true;
    return;
  }
  const Uint32 mode = fullscreen_ ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (SDL_SetWindowFullscreen(window_.get(), mode) != 0) return;
  fullscreen_ = !fullscreen_;
  invalidate();  // a new size: the window's surface starts empty
}

bool Window::echoedKey(const SDL_KeyboardEvent& key) {
  const auto at = static_cast<size_t>(key.keysym.scancode);
  if (key.type == SDL_KEYUP) {
    if (key.keysym.sym == SDLK_LALT || key.keysym.sym == SDLK_RALT) altUpAt_ = key.timestamp;
    return false;
  }
  if (at >= pressedAt_.size()) return false;
  // No keyboard repeats a key this soon after pressing it: this is the display telling again
  // what it told before, as X does when the focus moves (a fullscreen switch moves it).
  if (key.repeat) return key.timestamp - pressedAt_[at] < kRepeatsNoSoonerMs;
  pressedAt_[at] = key.timestamp;
  return false;
}

bool Window::fullscreenKey(const SDL_KeyboardEvent& key, int code) {
  // Alt held, or let go a moment before: when the focus moves the display may tell Alt's
  // release before the Return pressed with it.
  const bool alt =
      (key.keysym.mod & KMOD_ALT) || (altUpAt_ != 0 && key.timestamp - altUpAt_ <= kChordSlackMs);
  const bool chord = key.keysym.sym == SDLK_F11 ||
                     ((key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER) && alt);
  if (!chord || key.type != SDL_KEYDOWN) return false;
  if (!key.repeat) toggleFullscreen();
  input_.claim(code);  // its release is the run time's too
  return true;
}

void Window::setRules(const InputRules& rules) {
  input_.setRules(rules);
  readPads();  // on the title card every button counts, in a game only some
}

void Window::readPads() {
  uint8_t held = 0;
  for (const SdlPtr<SDL_GameController>& c : pads_) {
    SDL_GameController* p = c.get();
    auto button = [p](SDL_GameControllerButton b) {
      return SDL_GameControllerGetButton(p, b) != 0;
    };
    PadReading r;
    r.left = button(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    r.up = button(SDL_CONTROLLER_BUTTON_DPAD_UP);
    r.right = button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    r.down = button(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    r.south = button(SDL_CONTROLLER_BUTTON_A);
    for (int b = SDL_CONTROLLER_BUTTON_B; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
      if (b < SDL_CONTROLLER_BUTTON_DPAD_UP || b > SDL_CONTROLLER_BUTTON_DPAD_RIGHT)
        r.other = r.other || button(static_cast<SDL_GameControllerButton>(b));
    r.stickX = SDL_GameControllerGetAxis(p, SDL_CONTROLLER_AXIS_LEFTX);
    r.stickY = SDL_GameControllerGetAxis(p, SDL_CONTROLLER_AXIS_LEFTY);
    held |= padKeys(r, input_.rules().anyButtonFires);
  }
  input_.pads(held);
}

void Window::padAdded(int deviceIndex) {
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  for (const SdlPtr<SDL_GameController>& c : pads_)
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c.get())) == id) return;
  if (SDL_GameController* c = SDL_GameControllerOpen(deviceIndex)) pads_.emplace_back(c);
}

void Window::padRemoved(int instanceId) {
  std::erase_if(pads_, [instanceId](const SdlPtr<SDL_GameController>& c) {
    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c.get())) == instanceId;
  });
}

Window::Handled Window::handle(const SDL_Event& e) {
  Handled h;
  switch (e.type) {
    case SDL_QUIT:
      h.closed = true;
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          h.closed = true;
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          h.redraw = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          input_.focus(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          input_.focus(false);
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (echoedKey(e.key)) break;
      const int code = virtualKey(e.key.keysym.sym, e.key.keysym.scancode);
      if (fullscreenKey(e.key, code)) {
        h.redraw = true;
        break;
      }
      input_.keyboard(e.type == SDL_KEYDOWN, code, e.key.repeat != 0);
      if (e.type == SDL_KEYDOWN) h.pressed = code;
      break;
    }
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      h.redraw = true;
      break;
    case SDL_CONTROLLERDEVICEADDED:
      padAdded(e.cdevice.which);
      readPads();
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      padRemoved(e.cdevice.which);
      readPads();  // whatever it held is let go
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      h.padButton = true;
      readPads();
      break;
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
      readPads();
      break;
    default:
      break;
  }
  if (h.redraw) invalidate();  // what the display shows of the window can't be trusted
  return h;
}

bool Window::poll(std::vector<KeyEvent>& keys) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) closed_ = handle(e).closed || closed_;
  input_.take(keys);
  return !closed_;
}

Window::Waited Window::waitForEvent(int ms) {
  if (!pads_.empty()) return Waited::cannot;
  // The event that ends the wait is taken out and handled here, at once. Merely waiting for it
  // (no event to fill) would leave it queued behind the marker where SDL's next poll stops, so
  // the frame after the wait would find nothing and the key would show a frame late.
  SDL_Event e;
  if (!SDL_WaitEventTimeout(&e, std::max(ms, 0))) return Waited::timedOut;
  closed_ = handle(e).closed || closed_;
  return Waited::event;
}

bool Window::waitWhilePaused(Frame shown, Composer& composer, std::vector<KeyEvent>& keys) {
  composer.drawSign(shown, "PAUSED");
  invalidate();
  present(shown, {});
  SDL_Event e;
  while (input_.paused()) {
    if (!SDL_WaitEvent(&e)) return false;
    const Handled h = handle(e);
    if (h.closed) return false;
    if (h.redraw) present(shown, {});
  }
  input_.take(keys);  // the releases of keys let go of while paused
  invalidate();       // the sign is gone with the next frame
  return true;
}

void Window::present(const Frame& frame, std::span<const Rect> changed) {
  const bool whole = whole_;
  if (whole) changed = std::span<const Rect>(&kFrameRect, 1);
  if (changed.empty()) return;
  whole_ = false;
  if (!renderer_) return presentThroughSurface(frame, changed, whole);
  // The renderer draws the whole window anyway, and uploading the whole frame costs only a
  // fraction of that.
  SDL_UpdateTexture(texture_.get(), nullptr, frame.px.data(), Frame::W * 4);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
  place_ = fitFrame(w, h);
  const SDL_Rect dst{place_.x, place_.y, Frame::W * place_.scale, Frame::H * place_.scale};
  SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
  SDL_RenderClear(renderer_.get());  // black around the frame in fullscreen
  SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, &dst);
  SDL_RenderPresent(renderer_.get());  // waits for the display's vertical blank
}

void Window::presentThroughSurface(const Frame& frame, std::span<const Rect> changed, bool whole) {
  // Where the frame is scaled into: the platform's own pixels, or SDL's window surface.
  WindowPixels out;
  SDL_Surface* screen = nullptr;
  if (platformPixels_) {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_.get(), &w, &h);
    // A window smaller than the frame (a window manager may make it so) is left to SDL's
    // surface, which clips.
    if (w >= Frame::W && h >= Frame::H) out = platformPixels(*platformPixels_, w, h);
    if (!out.px) {
      platformPixels_.reset();  // SDL's surface serves from now on
      whole = true;
    }
  }
  if (!platformPixels_) {
    screen = SDL_GetWindowSurface(window_.get());
    if (!screen) return;
    const SDL_PixelFormat* f = screen->format;
    const bool xrgb =
        f->BytesPerPixel == 4 && f->Rmask == 0xFF0000 && f->Gmask == 0xFF00 && f->Bmask == 0xFF;
    out = {xrgb ? static_cast<uint32_t*>(screen->pixels) : nullptr, screen->pitch, screen->w,
           screen->h};
  }
  const FramePlace place = fitFrame(out.w, out.h);
  // The frame somewhere else (fullscreen switched): nothing of it is where it was.
  if (place.scale != place_.scale || place.x != place_.x || place.y != place_.y) whole = true;
  if (whole) changed = std::span<const Rect>(&kFrameRect, 1);
  place_ = place;
  const int s = place_.scale;
  const SDL_Rect dst{place_.x, place_.y, Frame::W * s, Frame::H * s};
  sent_.clear();
  if (whole) {
    sent_.push_back({0, 0, out.w, out.h});
  } else {
    for (const Rect& r : changed)
      sent_.push_back({dst.x + r.x * s, dst.y + r.y * s, r.w * s, r.h * s});
  }
  auto row = [&](int y) {
    return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(out.px) +
                                       static_cast<ptrdiff_t>(y) * out.pitch);
  };
  if (out.px && dst.x >= 0 && dst.y >= 0) {
    if (screen) SDL_LockSurface(screen);
    if (whole) {
      // Black around the frame (in fullscreen; in a window there is nothing around it).
      for (int y = 0; y < out.h; ++y) {
        uint32_t* line = row(y);
        if (y < dst.y || y >= dst.y + dst.h) {
          std::fill_n(line, out.w, kBlack);
        } else {
          std::fill_n(line, dst.x, kBlack);
          std::fill(line + dst.x + dst.w, line + out.w, kBlack);
        }
      }
    }
    // Nearest-neighbour by a whole factor: each frame pixel becomes an s x s block.
    for (const Rect& r : changed) {
      for (int y = r.y; y < r.y + r.h; ++y) {
        const uint32_t* src = &frame.px[static_cast<size_t>(y) * Frame::W + r.x];
        for (int k = 0; k < s; ++k) widen(src, r.w, s, row(dst.y + y * s + k) + dst.x + r.x * s);
      }
    }
    if (screen) SDL_UnlockSurface(screen);
  } else {
    // Only SDL's surface comes here (the platform's pixels always hold the whole frame): one
    // of another pixel format, or smaller than the frame. SDL converts and clips as it scales.
    if (whole) SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
    SDL_Surface* src =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(frame.px.data()), Frame::W,
                                           Frame::H, 32, Frame::W * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!src) return;
    for (const Rect& r : changed) {
      SDL_Rect from{r.x, r.y, r.w, r.h};
      SDL_Rect to{dst.x + r.x * s, dst.y + r.y * s, r.w * s, r.h * s};  // BlitScaled clips it
      SDL_BlitScaled(src, &from, screen, &to);
    }
    SDL_FreeSurface(src);
  }
  if (platformPixels_)
    sendPlatformPixels(*platformPixels_, sent_);
  else
    SDL_UpdateWindowSurfaceRects(window_.get(), sent_.data(), static_cast<int>(sent_.size()));
}

bool Window::messageBox(Frame behind, Composer& composer, const std::string& text,
                        const std::string& title, int closeAfterMs) {
  const MessageBoxLayout layout = composer.drawMessageBox(behind, text, title);
  invalidate();
  present(behind, {});
  input_.boxOpen(true);
  struct Closing {
    Window& window;
    ~Closing() {
      window.input_.boxOpen(false);
      window.invalidate();  // what comes next is drawn whole, over where the box was
    }
  } closing{*this};
  const Uint64 deadline = SDL_GetTicks64() + static_cast<Uint64>(std::max(closeAfterMs, 0));
  SDL_Event e;
  for (;;) {
    if (closeAfterMs < 0) {
      if (!SDL_WaitEvent(&e)) return false;
    } else {
      const Uint64 now = SDL_GetTicks64();
      if (now >= deadline) return true;
      if (!SDL_WaitEventTimeout(&e, static_cast<int>(deadline - now))) continue;
    }
    const Handled h = handle(e);
    if (h.closed) return false;
    if (h.redraw) present(behind, {});
    if (h.pressed == 13 || h.pressed == 32 || h.pressed == 27 || h.padButton) return true;
    if (e.type == SDL_MOUSEBUTTONUP) {
      const int x = (e.button.x - place_.x) / place_.scale;
      const int y = (e.button.y - place_.y) / place_.scale;
      const Rect& ok = layout.ok;
      if (x >= ok.x && x < ok.x + ok.w && y >= ok.y && y < ok.y + ok.h) return true;
    }
  }
}

}  // namespace play
