#include "platform/window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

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

// Whether a window WIDTH wide at P shows enough of itself (its title bar) on one of the screens
// to be taken and moved: a place kept from a screen since unplugged does not.
bool onScreen(const settings::Place& p, int width) {
  SDL_Rect all{};
  if (SDL_GetDisplayBounds(0, &all) != 0) return true;  // nothing known: as kept
  for (int d = 1; d < SDL_GetNumVideoDisplays(); ++d) {
    SDL_Rect more{};
    if (SDL_GetDisplayBounds(d, &more) == 0) SDL_UnionRect(&all, &more, &all);
  }
  return p.x > all.x - width + 32 && p.x < all.x + all.w - 32 && p.y >= all.y &&
         p.y < all.y + all.h - 32;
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

}  // namespace

std::unique_ptr<Window> Window::open(int scale, bool fullscreen, Composer& composer,
                                     std::string& error, std::optional<settings::Place> place) {
  std::unique_ptr<Window> w(new Window(composer));
  if (!w->video_.start(error)) return nullptr;
  Pads::start();
  w->chosen_.place = place;
  if (!w->create(scale, error)) return nullptr;
  w->presenter_ = openPresenter(w->window_.get());
  if (fullscreen) w->toggleFullscreen();
  return w;
}

bool Window::create(int scale, std::string& error) {
  SDL_Rect usable{};
  const bool known = SDL_GetDisplayUsableBounds(0, &usable) == 0;
  const int fits = known ? fittingScale(usable) : 1;
  scale_ = scale > 0 ? scale : fits;
  if (known && scale_ > fits) {
    std::fprintf(stderr,
                 "munyope: --scale %d does not fit the screen (%d x %d usable); the window opens "
                 "at scale %d\n",
                 scale, usable.w, usable.h, fits);
    scale_ = fits;
  }
  // Centred in the usable area, not on the whole screen: the title bar stays clear of a panel.
  const int width = Frame::W * scale_, height = Frame::H * scale_;
  int x = known ? usable.x + std::max(0, (usable.w - width) / 2) : SDL_WINDOWPOS_CENTERED;
  int y = known ? usable.y + std::max(0, (usable.h - height) / 2) : SDL_WINDOWPOS_CENTERED;
  // Where the player left it, while that is still on a screen.
  if (const auto& p = chosen_.place; p && onScreen(*p, width)) {
    x = p->x;
    y = p->y;
  }
  if (x != SDL_WINDOWPOS_CENTERED) askedPlace_ = settings::Place{x, y};
  window_.reset(SDL_CreateWindow(kCaption, x, y, width, height, SDL_WINDOW_SHOWN));
  if (!window_) {
    error = std::string("cannot open the window: ") + SDL_GetError();
    return false;
  }
  setIcon(window_.get());
  return true;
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

void Window::setRules(const InputRules& rules) {
  InputRules r = rules;
  r.focusPauses = r.focusPauses && chosen_.focusPauses;
  input_.setRules(r);
  readPads();  // on the title card every button counts, in a game only some
}

void Window::readPads() {
  input_.pads(pads_.held(input_.rules().anyButtonFires));
}

Window::Handled Window::handle(const SDL_Event& e) {
  Handled h;
  if (pads_.take(e)) {
    h.padButton = e.type == SDL_CONTROLLERBUTTONDOWN;
    readPads();
  } else if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) {
    key(e.key, h);
  } else if (e.type == SDL_WINDOWEVENT) {
    windowEvent(e.window.event, h);
    if (e.window.event == SDL_WINDOWEVENT_MOVED) moved(e.window.data1, e.window.data2);
  } else if (e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEBUTTONDOWN ||
             e.type == SDL_MOUSEBUTTONUP) {
    mouse(e);
  } else if (e.type == SDL_QUIT) {
    h.closed = true;
  } else if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) {
    h.redraw = true;
  }
  if (h.redraw) invalidate();  // what the display shows of the window can't be trusted
  return h;
}

void Window::mouse(const SDL_Event& e) {
  const FramePlace place = presenter_->place();
  const bool motion = e.type == SDL_MOUSEMOTION;
  const int wx = motion ? e.motion.x : e.button.x, wy = motion ? e.motion.y : e.button.y;
  pointer_.x = (wx - place.x) / std::max(place.scale, 1);
  pointer_.y = (wy - place.y) / std::max(place.scale, 1);
  pointer_.moved = true;
  if (motion || e.button.button != SDL_BUTTON_LEFT) return;
  pointer_.pressed |= e.type == SDL_MOUSEBUTTONDOWN;
  pointer_.held = e.type == SDL_MOUSEBUTTONDOWN;
}

Window::Pointer Window::takePointer() {
  const Pointer p = pointer_;
  pointer_.moved = pointer_.pressed = false;
  return p;
}

void Window::setTimeline(std::optional<draw::Timeline> timeline) {
  if (timeline == over_.timeline) return;
  over_.timeline = std::move(timeline);
  invalidate();  // it comes, goes or changes: the frame is shown whole
}

void Window::windowEvent(int event, Handled& h) {
  switch (event) {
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
    case SDL_WINDOWEVENT_FOCUS_LOST:
      input_.focus(event == SDL_WINDOWEVENT_FOCUS_GAINED);
      break;
    default:
      break;
  }
}

void Window::key(const SDL_KeyboardEvent& key, Handled& h) {
  if (keyFilter_.echoed(key)) return;
  const int sym = key.keysym.sym;
  // Only the game reads a chosen key as its action's: the viewer, the game-over box and the keys
  // screen read it as pressed.
  const int pressed = virtualKey(sym, key.keysym.scancode);
  const int code = input_.rules().chosenKeys ? keyMap_.gameKey(sym, key.keysym.scancode) : pressed;
  // The keys screen's key: never the game's where it opens the screen, and its release with it.
  const bool screenHere = over_.modal == Modal::none || over_.modal == Modal::paused;
  if (sym == SDLK_F1 && key.type == SDL_KEYDOWN && screenHere && input_.rules().keysScreen &&
      (input_.rules().anyButtonFires || paused())) {
    input_.claim(sym);
    h.keysScreen = !key.repeat;
    return;
  }
  if (keyFilter_.fullscreenChord(key)) {
    if (!key.repeat) toggleFullscreen();
    input_.claim(sym);  // its release is the run time's too
    h.redraw = true;
    return;
  }
  input_.keyboard(key.type == SDL_KEYDOWN, sym, code, key.repeat != 0);
  if (key.type == SDL_KEYDOWN) h.pressed = pressed;
}

bool Window::poll(std::vector<KeyEvent>& keys) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) took(handle(e));
  input_.take(keys);
  return !closed_;
}

Window::Waited Window::waitForEvent(int ms) {
  if (pads_.any()) return Waited::cannot;
  // The event that ends the wait is taken out and handled here, at once. Merely waiting for it
  // (no event to fill) would leave it queued behind the marker where SDL's next poll stops, so
  // the frame after the wait would find nothing and the key would show a frame late.
  SDL_Event e;
  if (!SDL_WaitEventTimeout(&e, std::max(ms, 0))) return Waited::timedOut;
  took(handle(e));
  return Waited::event;
}

void Window::took(const Handled& h) {
  closed_ = h.closed || closed_;
  if (h.keysScreen && !closed_ && lastFrame_) closed_ = !chooseKeys(*lastFrame_);
}

void Window::moved(int x, int y) {
  if (fullscreen_) return;
  // The first move is the window manager's, putting the window where it was asked, give or take
  // its title bar: what it adds is taken off every place kept, so that it is not added at
  // every start.
  if (!offset_) {
    offset_ =
        askedPlace_ ? settings::Place{x - askedPlace_->x, y - askedPlace_->y} : settings::Place{};
    return;
  }
  movedTo_ = settings::Place{x - offset_->x, y - offset_->y};
}

void Window::useSettings(const settings::Settings& s) {
  chosen_ = s;
  keyMap_ = KeyMap(s);
  pads_.setFire(s.padFire);
  readPads();
}

settings::Settings Window::settings() const {
  settings::Settings s = chosen_;
  s.fullscreen = fullscreen_;
  if (movedTo_) s.place = movedTo_;
  return s;
}

void Window::setSign(std::string text) {
  over_.sign = std::move(text);
  invalidate();  // it comes or goes: the next frame is shown whole
}

const Frame& Window::shown(const Frame& frame, std::span<const Rect>& changed) {
  if (over_.sign.empty() && over_.modal == Modal::none && !over_.timeline) return frame;
  if (!over_.frame) over_.frame = std::make_unique<Frame>();  // once something is drawn over
  Frame& over = *over_.frame;
  over = frame;
  if (over_.timeline) composer_.drawTimeline(over, *over_.timeline);
  if (over_.modal == Modal::paused) composer_.drawSign(over, "PAUSED");
  if (over_.modal == Modal::box)
    over_.box = composer_.drawMessageBox(over, over_.boxText, over_.boxTitle);
  if (over_.modal == Modal::keys) drawKeysScreen(over);
  if (!over_.sign.empty()) {
    const Rect sign = composer_.drawSign(over, over_.sign, Frame::H - 30);
    // Whatever changed under the sign is drawn over again: it goes out with the sign.
    if (!changed.empty()) {
      over_.changed.assign(changed.begin(), changed.end());
      over_.changed.push_back(sign);
      changed = over_.changed;
    }
  }
  return over;
}

// The keys screen, in the message box's look: a line for each action and the pad, the chosen one
// marked, what to press under them, or the screen's last word.
void Window::drawKeysScreen(Frame& out) {
  std::vector<std::string> rows;
  for (int row = 0; row <= settings::kActions; ++row) {
    const bool pad = row == settings::kActions;
    std::string text = pad                      ? "pad fire"
                       : row == settings::kFire ? std::string("fire")
                                                : std::string("fly ") + settings::actionName(row);
    const std::string keys = pad ? settings::buttonsText(chosen_.padFire)
                                 : settings::keysText(chosen_.keys[static_cast<size_t>(row)]);
    text += ":  " + (keys.empty() ? std::string("(none)") : keys);
    if (row == over_.row && over_.waiting) text += "  ◀ press it";
    rows.push_back(std::move(text));
  }
  const std::string note =
      over_.said.empty() ? "↑↓ choose, Return adds a key, Delete clears, Esc leaves" : over_.said;
  composer_.drawList(out, "Keys", rows, over_.row, note);
}

void Window::present(const Frame& frame, std::span<const Rect> changed) {
  if (whole_) changed = std::span<const Rect>(&draw::kFrameRect, 1);
  if (changed.empty()) return;
  lastFrame_ = &frame;
  const Frame& out = shown(frame, changed);
  const bool whole = whole_;
  whole_ = false;
  if (presenter_->present(out, changed, whole)) return;
  // The platform's own pixels gave out: SDL's surface serves from now on.
  presenter_ = openSurfacePresenter(window_.get());
  presenter_->present(out, changed, true);
}

}  // namespace platform
