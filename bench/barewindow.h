#pragma once

#include <QWidget>

class QListWidget;
class QPlainTextEdit;

namespace bench {

// The baseline: a plain Qt window with what the reader's window shows at start (the 39 rows,
// the introduction, the same fonts and size) and nothing of its own: no form loading, skin,
// icon, tabs, buttons or status bar.
class BareWindow : public QWidget
{
public:
    explicit BareWindow(QWidget *parent = nullptr);

    QListWidget *list() const { return m_list; }
    QPlainTextEdit *text() const { return m_text; }

private:
    QListWidget *m_list;
    QPlainTextEdit *m_text;
};

// The same stand-in faces for the form's font family that the program installs, so that both
// windows draw with the same installed CJK face.
void installBareFontSubstitutes();

} // namespace bench
