#pragma once

namespace platform {

// Makes the font files the program carries (see bundledFolder) available to it, once: the faces
// the system may lack (the print font on Windows). Elsewhere there are none and the system's
// fonts serve.
void addBundledFonts();

} // namespace platform
