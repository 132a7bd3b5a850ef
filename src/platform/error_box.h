// The desktop's own message box, for an error nobody would read otherwise.
#pragma once

#include <string>

namespace platform {

// TEXT in the desktop's own message box, for a player with no console to read it on (see
// standardErrorUnseen); returns once it is closed, at once where no box can be shown.
void errorBox(const std::string& text);

}  // namespace platform
