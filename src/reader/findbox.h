#pragma once

#include "topics/topicsearch.h"
#include "ui_findbox.h"

#include <QDialog>

class QListWidget;

namespace reader {

// The find box: a modeless box owned by the main window that finds text across every topic.
// Results follow the query as it is typed; choosing one reports the topic, and closing the box
// reports that too, so the window can show the topic and its hits, then take the hits away.
class FindBox : public QDialog, public Ui::FindBox
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FindBox)

public:
    // `topicList` gives each result its row text; row i is topic i + 1.
    FindBox(const QListWidget *topicList, QWidget *parent);

    QString query() const { return Edit_Query->text(); }
    // The topic of the result chosen last; 0 before any.
    int chosenTopic() const { return m_chosenTopic; }

    // Opens the box (again), modeless, with the query field ready for typing; in place of
    // QDialog::open(), which would make it window-modal.
    void open() override;
    // Chooses the result after the current one, wrapping; false when there is none.
    bool chooseNext();

signals:
    void topicChosen();
    void closed();

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void Edit_QueryChange(QObject *Sender);
    void Edit_QueryReturn(QObject *Sender);
    void ListBox_ResultsChoose(QObject *Sender);
    void FindNextShortcut(QObject *Sender);
    void choose(int row);

    const QListWidget *m_topicList;
    topics::TopicSearch m_search;
    QList<topics::TopicSearch::Match> m_matches;
    int m_chosenTopic = 0;
};

} // namespace reader
