#pragma once
// Chooses the display platform before Qt starts: typing into other windows
// and a window that never takes the focus exist only on X11.

namespace host {

// False (after one line on standard error) when there is no display to run
// on; under Wayland, unless the user chose a platform, XWayland is used.
bool PrepareDisplayPlatform(int argc, char** argv);

}  // namespace host
