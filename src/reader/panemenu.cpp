#include "reader/panemenu.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>

namespace reader {

PaneMenu::PaneMenu(QPlainTextEdit *pane) : QObject(pane), m_pane(pane)
{
    pane->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(pane, &QWidget::customContextMenuRequested, this, &PaneMenu::popup);
}

QAction *PaneMenu::addCommand(const QString &text, const QKeySequence &keys)
{
    auto *command = new QAction(text, this);
    // Shown only: the keys themselves are the window's shortcuts.
    command->setShortcut(keys);
    command->setShortcutContext(Qt::WidgetShortcut);
    command->setShortcutVisibleInContextMenu(true);
    m_commands.append(command);
    return command;
}

void PaneMenu::addSeparator()
{
    auto *separator = new QAction(this);
    separator->setSeparator(true);
    m_commands.append(separator);
}

void PaneMenu::popup(const QPoint &position)
{
    // A scroll area reports the position in its viewport's coordinates.
    QMenu *menu = m_pane->createStandardContextMenu(position);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addSeparator();
    menu->addActions(m_commands);
    menu->popup(m_pane->viewport()->mapToGlobal(position));
}

} // namespace reader
