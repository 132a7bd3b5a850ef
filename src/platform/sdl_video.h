// SDL's video, started on the display there is for the window's lifetime.
#pragma once

#include <string>

namespace platform {

class SdlVideo {
 public:
  SdlVideo() = default;
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;
  ~SdlVideo();
  // False, with a one-line reason, when there is no display to draw on: SDL's drivers that draw
  // nowhere count only when asked for by name.
  bool start(std::string& error);

 private:
  bool started_ = false;
};

}  // namespace platform
