#pragma once

#include <QLabel>

namespace platform {

// A label that sizes itself to its text and reports a mouse click. It never takes the keyboard
// focus, so the click can only come from the mouse: a button released over the label after being
// pressed on it.
class Label : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Label)
    Q_PROPERTY(bool AutoSize READ autoSize WRITE setAutoSize)

public:
    explicit Label(QWidget *parent = nullptr);

    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool autoSize);
    // Makes the label as wide as its text, when it sizes itself; the stored height stays.
    void fitText();

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_pressed = false;
    bool m_autoSize = true;
};

} // namespace platform
