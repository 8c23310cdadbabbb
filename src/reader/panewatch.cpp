#include "reader/panewatch.h"

#include <QEvent>
#include <QPlainTextEdit>

namespace reader {

PaneWatch::PaneWatch(QPlainTextEdit *pane)
    : QObject(pane), m_pane(pane), m_text(pane->toPlainText())
{
    // The pane's own signal, not its document's: it follows the pane to a document set later.
    connect(pane, &QPlainTextEdit::textChanged, this, &PaneWatch::textChange);
    pane->installEventFilter(this);
    pane->window()->installEventFilter(this);
}

void PaneWatch::textChange()
{
    QString text = m_pane->toPlainText();
    if (text == m_text)
        return;
    m_text = std::move(text);
    emit interrupted();
}

bool PaneWatch::eventFilter(QObject *watched, QEvent *event)
{
    bool left = false;
    if (watched == m_pane) {
        // Another tab: the pane goes while the window stays. The window's own going is told by
        // its Close event (destroying it sends none: its handlers are gone by then), and
        // minimising is a hide the window system reports, after which the pane comes back.
        left =
            event->type() == QEvent::Hide && !event->spontaneous() && m_pane->window()->isVisible();
    } else {
        left = event->type() == QEvent::Close || event->type() == QEvent::WindowBlocked;
    }
    if (left)
        emit interrupted();
    return QObject::eventFilter(watched, event);
}

} // namespace reader
