#pragma once

#include <QObject>

class QPlainTextEdit;

namespace reader {

// Zooms a text pane's font in steps, between fixed bounds, from its stored size; Ctrl + the
// mouse wheel over the pane zooms too. Nothing is saved: the zoom lasts for the run.
class PaneZoom : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PaneZoom)

public:
    static constexpr int kMinimum = 10;
    static constexpr int kMaximum = 48;
    static constexpr int kStep = 2;

    explicit PaneZoom(QPlainTextEdit *pane);

    int pixelSize() const;
    void zoomIn() { setPixelSize(pixelSize() + kStep); }
    void zoomOut() { setPixelSize(pixelSize() - kStep); }
    void reset() { setPixelSize(m_storedSize); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setPixelSize(int size);

    QPlainTextEdit *m_pane;
    int m_storedSize;
};

} // namespace reader
