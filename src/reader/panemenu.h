#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>

class QAction;
class QPlainTextEdit;
class QPoint;

namespace reader {

// The reading pane's context menu: the pane's own edit commands (in the system's language), then
// the reader's commands added here, each showing the keys that also run it. This is how a mouse
// user finds the reader's helpers.
class PaneMenu : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PaneMenu)

public:
    explicit PaneMenu(QPlainTextEdit *pane);

    // Adds a command; its `triggered` signal runs it.
    QAction *addCommand(const QString &text, const QKeySequence &keys = {});
    void addSeparator();

private:
    void popup(const QPoint &position);

    QPlainTextEdit *m_pane;
    QList<QAction *> m_commands;
};

} // namespace reader
