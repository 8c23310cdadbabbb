/*
 * Changes the pane's font size in bounded steps and takes over Ctrl+wheel on its viewport.
 */
#include "reader/panezoom.h"

#include <QPlainTextEdit>
#include <QWheelEvent>

namespace reader {

// The pane's font must already be sized in pixels: one sized in points reports -1.
PaneZoom::PaneZoom(QPlainTextEdit *pane)
    : QObject(pane), m_pane(pane), m_storedSize(pane->font().pixelSize())
{
    // The viewport receives the wheel; the pane's own Ctrl+wheel zoom works in points, unbounded.
    pane->viewport()->installEventFilter(this);
}

int PaneZoom::pixelSize() const
{
    return m_pane->font().pixelSize();
}

void PaneZoom::setPixelSize(int size)
{
    QFont font = m_pane->font();
    // Steps stop at the bounds: 47 + 2 is held to 48.
    font.setPixelSize(qBound(kMinimum, size, kMaximum));
    m_pane->setFont(font);
}

bool PaneZoom::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            const int delta = wheel->angleDelta().y();
            if (delta > 0)
                zoomIn();
            else if (delta < 0)
                zoomOut();
            // Consumed even when delta is 0 (a sideways wheel), so the pane's own zoom never sees
            // Ctrl+wheel.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace reader
