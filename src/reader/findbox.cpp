/*
 * Searches the topics on each change of the query and lists one row per match. Rows and m_matches
 * are rebuilt together in the same order, so a row number indexes both. Enter, activating a row
 * and the find-next key all end in choose(), which records the topic and signals it.
 */
#include "reader/findbox.h"

#include "platform/application.h"
#include "topics/topicstore.h"

#include <QListWidget>
#include <QShortcut>

namespace reader {

// The topic count is read once, here, so the list must be filled before the box is made. The list
// is not owned and is read again on each query.
FindBox::FindBox(const QListWidget *topicList, QWidget *parent)
    : QDialog(parent), m_topicList(topicList), m_search(&topics::LoadTopicText, topicList->count())
{
    setupUi(this);
    // A window of its own inherits no font from its owner, and under the skin's style sheet a
    // font set on the box does not reach its controls either: each takes the window's font.
    setFont(parent->font());
    for (QWidget *control : findChildren<QWidget *>())
        control->setFont(parent->font());
    setModal(false);

    platform::bindEvent(Edit_Query, &QLineEdit::textChanged, this, &FindBox::Edit_QueryChange);
    platform::bindEvent(Edit_Query, &QLineEdit::returnPressed, this, &FindBox::Edit_QueryReturn);
    platform::bindEvent(ListBox_Results, &QListWidget::itemActivated, this,
                        &FindBox::ListBox_ResultsChoose);
    auto *findNext = new QShortcut(QKeySequence::FindNext, this);
    platform::bindEvent(findNext, &QShortcut::activated, this, &FindBox::FindNextShortcut);
}

void FindBox::open()
{
    show();
    raise();
    activateWindow();
    Edit_Query->setFocus(Qt::ShortcutFocusReason);
    Edit_Query->selectAll();
}

bool FindBox::chooseNext()
{
    if (m_matches.isEmpty())
        return false;
    // With no current row, currentRow() is -1 and this gives row 0; with three matches, row 2
    // wraps to (2 + 1) % 3 = 0.
    choose((ListBox_Results->currentRow() + 1) % int(m_matches.size()));
    return true;
}

void FindBox::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // Sent for every hide, whichever way the box was dismissed.
    emit closed();
}

void FindBox::Edit_QueryChange(QObject * /*Sender*/)
{
    m_matches = m_search.find(Edit_Query->text());
    ListBox_Results->clear();
    for (const auto &match : std::as_const(m_matches)) {
        // Topics count from 1 and rows from 0. Past the list's end item() gives null, and the
        // number stands in for the title.
        const QListWidgetItem *row = m_topicList->item(match.number - 1);
        const QString title = row ? row->text() : QString::number(match.number);
        ListBox_Results->addItem(tr("%1（%2 处）\n%3").arg(title).arg(match.positions.size()).arg(match.snippet));
    }
    if (Edit_Query->text().trimmed().isEmpty())
        Label_Status->clear();
    else if (m_matches.isEmpty())
        Label_Status->setText(tr("没有找到"));
    else
        Label_Status->setText(tr("%1 个题目").arg(m_matches.size()));
}

void FindBox::Edit_QueryReturn(QObject * /*Sender*/)
{
    // Refilling the list can leave no current row (-1); Enter then takes the first match.
    if (!m_matches.isEmpty())
        choose(qMax(0, ListBox_Results->currentRow()));
}

void FindBox::ListBox_ResultsChoose(QObject * /*Sender*/)
{
    if (ListBox_Results->currentRow() >= 0)
        choose(ListBox_Results->currentRow());
}

void FindBox::FindNextShortcut(QObject * /*Sender*/)
{
    chooseNext();
}

void FindBox::choose(int row)
{
    ListBox_Results->setCurrentRow(row);
    // Stored before the signal, so that a slot reading chosenTopic() gets the new topic.
    m_chosenTopic = m_matches[row].number;
    emit topicChosen();
}

} // namespace reader
