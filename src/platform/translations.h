#pragma once

namespace platform {

// Loads the toolkit's own translations (its message box buttons, standard context menus and print
// dialogs) for the system's language: from the ones the program carries (see bundledFolder), else
// from the toolkit's installed ones. The program's own texts are shown as stored. Returns whether a translation was loaded (none is needed for English).
bool installTranslations();

} // namespace platform
