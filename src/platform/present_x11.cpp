// The window's pixels on X11: a shared-memory image the X server copies from. SDL's own window
// surface waits for the server's reply after every frame it sends, a round trip that costs
// each frame a second wake-up; these are sent and not waited for. The server may still be
// copying an area when the next frame writes it: it then shows some of the newer pixels a
// frame early, and those areas are sent again with that frame, so what the window shows always
// catches up with the frame. Anything that stops it from working falls back to SDL's surface.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include "platform/presenter.h"

namespace platform {

namespace {

bool attachRefused = false;

int onAttachError(Display*, XErrorEvent*) {
  attachRefused = true;  // a server on another machine, or one that may not map our memory
  return 0;
}

// The shared image, as big as the window.
class SharedImage {
 public:
  SharedImage(Display* display, ::Window window, Visual* visual, int depth)
      : display_(display), window_(window), visual_(visual), depth_(depth) {
    gc_ = XCreateGC(display_, window_, 0, nullptr);
  }
  SharedImage(const SharedImage&) = delete;
  SharedImage& operator=(const SharedImage&) = delete;
  ~SharedImage() {
    drop();
    XFreeGC(display_, gc_);
  }

  WindowPixels pixels(int w, int h) {
    if (image_ && (image_->width != w || image_->height != h)) drop();
    if (!image_ && !make(w, h)) return {};
    return {reinterpret_cast<uint32_t*>(image_->data), image_->bytes_per_line, w, h};
  }

  void send(std::span<const WindowArea> areas) {
    if (!image_) return;
    for (const WindowArea& a : areas)
      XShmPutImage(display_, window_, gc_, image_, a.x, a.y, a.x, a.y, a.w, a.h, False);
    XFlush(display_);
  }

 private:
  bool make(int w, int h) {
    if (w <= 0 || h <= 0) return false;
    image_ = XShmCreateImage(display_, visual_, depth_, ZPixmap, nullptr, &shm_, w, h);
    if (!image_) return false;
    if (image_->bits_per_pixel != 32) return forget();
    shm_.shmid =
        shmget(IPC_PRIVATE, static_cast<size_t>(image_->bytes_per_line) * h, IPC_CREAT | 0600);
    if (shm_.shmid < 0) return forget();
    void* at = shmat(shm_.shmid, nullptr, 0);
    if (at == reinterpret_cast<void*>(-1)) {
      shmctl(shm_.shmid, IPC_RMID, nullptr);
      return forget();
    }
    shm_.shmaddr = image_->data = static_cast<char*>(at);
    shm_.readOnly = False;
    XSync(display_, False);
    attachRefused = false;
    XErrorHandler before = XSetErrorHandler(onAttachError);
    const bool sent = XShmAttach(display_, &shm_);
    XSync(display_, False);
    XSetErrorHandler(before);
    shmctl(shm_.shmid, IPC_RMID, nullptr);  // gone for good once both sides let go of it
    if (!sent || attachRefused) {
      shmdt(shm_.shmaddr);
      return forget();
    }
    return true;
  }

  bool forget() {  // an image not attached to the server
    image_->data = nullptr;
    XDestroyImage(image_);
    image_ = nullptr;
    return false;
  }

  void drop() {
    if (!image_) return;
    XShmDetach(display_, &shm_);
    XSync(display_, False);  // the server is done with the memory before it goes
    shmdt(shm_.shmaddr);
    forget();
  }

  Display* display_;
  ::Window window_;
  Visual* visual_;
  int depth_;
  GC gc_ = nullptr;
  XShmSegmentInfo shm_{};
  XImage* image_ = nullptr;
};

// Frames scaled into the shared image and sent without waiting.
class SharedImagePresenter final : public Presenter {
 public:
  SharedImagePresenter(SDL_Window* window, std::unique_ptr<SharedImage> image)
      : window_(window), image_(std::move(image)) {}

  bool present(const draw::Frame& frame, std::span<const draw::Rect> changed, bool whole) override {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    // A window smaller than the frame (a window manager may make it so) is left to SDL's
    // surface, which clips; so is an image the server will not share.
    if (w < draw::Frame::W || h < draw::Frame::H) return false;
    const WindowPixels out = image_->pixels(w, h);
    if (!out.px) return false;
    const draw::FramePlace place = draw::fitFrame(w, h);
    // The frame somewhere else (fullscreen switched): nothing of it is where it was.
    if (place.scale != place_.scale || place.x != place_.x || place.y != place_.y) whole = true;
    place_ = place;
    scaleInto(out, place, frame, changed, whole, sent_);
    image_->send(sent_);
    return true;
  }

 private:
  SDL_Window* window_;
  std::unique_ptr<SharedImage> image_;
  std::vector<WindowArea> sent_;
};

}  // namespace

std::unique_ptr<Presenter> openPlatformPresenter(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  Display* display = info.info.x11.display;
  if (!XShmQueryExtension(display)) return nullptr;
  XWindowAttributes a;
  if (!XGetWindowAttributes(display, info.info.x11.window, &a)) return nullptr;
  // The frame's pixels go in as they are: only a true-colour visual with 8 bits a channel
  // takes them so.
  if (a.visual->red_mask != 0xFF0000 || a.visual->green_mask != 0xFF00 ||
      a.visual->blue_mask != 0xFF)
    return nullptr;
  return std::make_unique<SharedImagePresenter>(
      window, std::make_unique<SharedImage>(display, info.info.x11.window, a.visual, a.depth));
}

}  // namespace platform
