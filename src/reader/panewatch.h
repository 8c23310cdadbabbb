#pragma once

#include <QObject>
#include <QString>

class QPlainTextEdit;

namespace reader {

// Tells when the reading pane stops showing the user what it showed: its text changes (typed
// into, or another topic put in), the pane is hidden (another tab, the window closed), or a
// modal box covers its window (printing). What reads the pane keeps places in its text and
// stops then. Marks and zoom change neither the text nor what is in view, and a minimised
// window is not the user leaving, so none of these count.
class PaneWatch : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PaneWatch)

public:
    explicit PaneWatch(QPlainTextEdit *pane);

signals:
    void interrupted();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void textChange();

    QPlainTextEdit *m_pane;
    // The text as last seen: the document reports a change of format as a change of contents
    // too, so only comparing tells an edit.
    QString m_text;
};

} // namespace reader
