#include "platform/window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "common/printable.h"
#include "game/artwork.h"
#include "platform/display.h"
#include "platform/sdl_keys.h"

namespace platform {

using draw::fitFrame;
using draw::kFrameRect;

namespace {

constexpr const char* kCaption = "むにょぺ  EPISODE 1　ver1.00";

// The largest scale whose window fits the screen's usable area (without the panels), with room
// for the title bar and borders that the window manager adds.
int fittingScale(const SDL_Rect& usable) {
  const int byW = (usable.w - 16) / Frame::W;
  const int byH = (usable.h - 48) / Frame::H;
  return std::clamp(std::min(byW, byH), 1, 8);
}

void setIcon(SDL_Window* w) {
  const forms::Bitmap& icon = game::artwork("icon");
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(icon.px.data()), icon.w, icon.h, 32,
                                         icon.w * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return;
  SDL_SetWindowIcon(w, s);
  SDL_FreeSurface(s);
}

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
                 common::printable(way).c_str());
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

std::unique_ptr<Window> Window::open(int scale, bool fullscreen, Composer& composer,
                                     std::string& error) {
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
  std::unique_ptr<Window> w(new Window(composer));
  // Pads are followed without the focus too, so that what they hold is known when it returns;
  // the game gets nothing from them while it is paused.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  beforeOpeningDisplay();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = xDisplay.empty()
                ? std::string("no display to open the window on (") + SDL_GetError() +
                      "); run it on a desktop, or under Xvfb"
                : "cannot open the display " + common::printable(xDisplay) +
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
  SDL_Rect usable{};
  const bool known = SDL_GetDisplayUsableBounds(0, &usable) == 0;
  const int fits = known ? fittingScale(usable) : 1;
  w->scale_ = scale > 0 ? scale : fits;
  if (known && w->scale_ > fits) {
    std::fprintf(stderr,
                 "munyope: --scale %d does not fit the screen (%d x %d usable); the window opens "
                 "at scale %d\n",
                 scale, usable.w, usable.h, fits);
    w->scale_ = fits;
  }
  // Centred in the usable area, not on the whole screen: the title bar stays clear of a panel.
  const int width = Frame::W * w->scale_, height = Frame::H * w->scale_;
  const int x = known ? usable.x + std::max(0, (usable.w - width) / 2) : SDL_WINDOWPOS_CENTERED;
  const int y = known ? usable.y + std::max(0, (usable.h - height) / 2) : SDL_WINDOWPOS_CENTERED;
  w->window_.reset(SDL_CreateWindow(kCaption, x, y, width, height, SDL_WINDOW_SHOWN));
  if (!w->window_) {
    error = std::string("cannot open the window: ") + SDL_GetError();
    return nullptr;
  }
  setIcon(w->window_.get());
  SDL_Window* sdl = w->window_.get();
  if (presentWithVsync(sdl)) w->presenter_ = openRendererPresenter(sdl);
  if (!w->presenter_ && !forcedSdlSurface()) w->presenter_ = openPlatformPresenter(sdl);
  if (!w->presenter_) w->presenter_ = openSurfacePresenter(sdl);
  if (fullscreen) w->toggleFullscreen();
  return w;
}

Window::~Window() = default;

void Window::toggleFullscreen() {
  if (pageSwitchesFullscreen()) return;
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

void Window::setSign(std::string text) {
  sign_ = std::move(text);
  invalidate();  // it comes or goes: the next frame is shown whole
}

const Frame& Window::shown(const Frame& frame, std::span<const Rect>& changed) {
  if (sign_.empty() && modal_ == Modal::none) return frame;
  if (!over_) over_ = std::make_unique<Frame>();  // only once something is drawn over the game
  Frame& over = *over_;
  over = frame;
  if (modal_ == Modal::paused) composer_.drawSign(over, "PAUSED");
  if (modal_ == Modal::box) box_ = composer_.drawMessageBox(over, boxText_, boxTitle_);
  if (!sign_.empty()) {
    const Rect sign = composer_.drawSign(over, sign_, Frame::H - 30);
    // Whatever changed under the sign is drawn over again: it goes out with the sign.
    if (!changed.empty()) {
      overChanged_.assign(changed.begin(), changed.end());
      overChanged_.push_back(sign);
      changed = overChanged_;
    }
  }
  return over;
}

void Window::present(const Frame& frame, std::span<const Rect> changed) {
  if (whole_) changed = std::span<const Rect>(&draw::kFrameRect, 1);
  if (changed.empty()) return;
  const Frame& out = shown(frame, changed);
  const bool whole = whole_;
  whole_ = false;
  if (presenter_->present(out, changed, whole)) return;
  // The platform's own pixels gave out: SDL's surface serves from now on.
  presenter_ = openSurfacePresenter(window_.get());
  presenter_->present(out, changed, true);
}

}  // namespace platform
