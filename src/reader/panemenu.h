#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>

class QAction;
class QMenu;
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
    // Commands added between these two go into a submenu named `text`.
    void beginSubmenu(const QString &text);
    void endSubmenu();

private:
    void popup(const QPoint &position);

    QPlainTextEdit *m_pane;
    QList<QAction *> m_commands;
    QMenu *m_submenu = nullptr;
};

} // namespace reader
