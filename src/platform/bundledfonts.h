#pragma once

namespace platform {

// Makes the font files in a "fonts" folder beside the program available to it, once. A deployed
// program carries there the faces the system may lack (the print font on Windows); elsewhere the
// folder does not exist and the system's fonts serve.
void AddBundledFonts();

} // namespace platform
