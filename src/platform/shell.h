#pragma once

#include <QString>

class QWidget;

namespace platform {

// Hands a web address to the desktop's default handler (the browser), as the shell's "open"
// does; the program neither waits for it nor keeps anything of it. Only http and https
// addresses are handed over: anything else is not opened. Returns whether it was handed over.
bool ShellExecute(QWidget *owner, const QString &address);

} // namespace platform
