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

#include "play/window_pixels.h"

namespace play {

namespace {

bool attachRefused = false;

int onAttachError(Display*, XErrorEvent*) {
  attachRefused = true;  // a server on another machine, or one that may not map our memory
  return 0;
}

}  // namespace

class PlatformPixels {
 public:
  PlatformPixels(Display* display, ::Window window, Visual* visual, int depth)
      : display_(display), window_(window), visual_(visual), depth_(depth) {
    gc_ = XCreateGC(display_, window_, 0, nullptr);
  }
  PlatformPixels(const PlatformPixels&) = delete;
  PlatformPixels& operator=(const PlatformPixels&) = delete;
  ~PlatformPixels() {
    drop();
    XFreeGC(display_, gc_);
  }

  WindowPixels pixels(int w, int h) {
    if (image_ && (image_->width != w || image_->height != h)) drop();
    if (!image_ && !make(w, h)) return {};
    return {reinterpret_cast<uint32_t*>(image_->data), image_->bytes_per_line, w, h};
  }

  void send(std::span<const SDL_Rect> areas) {
    if (!image_) return;
    for (const SDL_Rect& a : areas)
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

void PlatformPixelsDeleter::operator()(PlatformPixels* p) const {
  std::default_delete<PlatformPixels>()(p);
}

PlatformPixelsPtr openPlatformPixels(SDL_Window* window) {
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
  return PlatformPixelsPtr(
      std::make_unique<PlatformPixels>(display, info.info.x11.window, a.visual, a.depth).release());
}

WindowPixels platformPixels(PlatformPixels& p, int w, int h) {
  return p.pixels(w, h);
}

void sendPlatformPixels(PlatformPixels& p, std::span<const SDL_Rect> areas) {
  p.send(areas);
}

}  // namespace play
