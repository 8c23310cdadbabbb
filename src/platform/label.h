#pragma once

#include <QLabel>

namespace platform {

// A label that reports a mouse click. It never takes the keyboard focus, so the click can only
// come from the mouse: a button released over the label after being pressed on it.
class Label : public QLabel
{
    Q_OBJECT

public:
    explicit Label(QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_pressed = false;
};

} // namespace platform
