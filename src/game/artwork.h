// The game's pictures, drawn as text pixel maps in art/ and compiled in.
#pragma once

#include <string>

#include "forms/bitmap.h"

namespace game {

using forms::Bitmap;

// Every picture of the game, built once and kept for the whole run. Names are the controls
// that own them ("pipiro", "tsh(0)" .. "tsh(4)", "bossi(0)" .. "bossi(4)", "tela(0)" ..,
// "boss", "toumei", "red", "fire", "power", "kumo", "jimen") plus "icon" for the window icon
// and "icon16", "icon24" for the desktop's smallest icons (draw/desktop_icon.h).
const Bitmap& artwork(const std::string& name);

}  // namespace game
