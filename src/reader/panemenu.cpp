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
    if (m_submenu)
        m_submenu->addAction(command);
    else
        m_commands.append(command);
    return command;
}

void PaneMenu::addSeparator()
{
    auto *separator = new QAction(this);
    separator->setSeparator(true);
    m_commands.append(separator);
}

void PaneMenu::beginSubmenu(const QString &text)
{
    // A child of the pane, so that it goes with it; shown only from the context menu.
    m_submenu = new QMenu(text, m_pane);
    m_commands.append(m_submenu->menuAction());
}

void PaneMenu::endSubmenu()
{
    m_submenu = nullptr;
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
