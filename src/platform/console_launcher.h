// Between munyope.com, the console launcher (console_launcher_windows.cpp), and munyope.exe,
// which it starts: the name of the environment variable by which the game knows that a console
// program waits for it, with the console and the standard handles it handed on.
#pragma once

namespace platform {

inline constexpr wchar_t kLaunchedBy[] = L"MUNYOPE_LAUNCHED_BY";

}  // namespace platform
