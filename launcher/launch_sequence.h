#pragma once

namespace launcher {

// The title of Velkoria's window, by which the started program is found.
inline constexpr char16_t kSearchTitle[] = u"Velkoria";
// How often, and how far apart, the window is looked for.
inline constexpr int kSearchTries = 100;
inline constexpr int kSearchPauseMilliseconds = 100;

// The launcher's whole run, after the version checker has installed a new
// edition: tells the user, starts Velkoria from the folder named in the
// hand-off folder's "my_app_save_path.dat", and brings its window to the
// front once it is there. Without a hand-off folder it does nothing. A
// program that is not there, or cannot start, is reported: 1. After any
// other failure it reports it, still asks the shell to open the program path
// as far as it was formed, and returns 1; otherwise 0.
int RunLauncher();

}  // namespace launcher
