/*
 * Turns a left press and release inside the label into clicked(), and fits the width, not the
 * height, to the text when auto-size is on.
 */
#include "platform/label.h"

#include <QMouseEvent>

namespace platform {

Label::Label(QWidget *parent) : QLabel(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void Label::setAutoSize(bool autoSize)
{
    m_autoSize = autoSize;
    fitText();
}

void Label::fitText()
{
    if (m_autoSize)
        resize(sizeHint().width(), height());
}

void Label::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void Label::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click =
        m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    QLabel::mouseReleaseEvent(event);
    // Emitted last, so a slot finds the press already cleared and the base handling done.
    if (click)
        emit clicked();
}

} // namespace platform
