#pragma once

#include <QList>
#include <QObject>
#include <QTextEdit>

class QPlainTextEdit;

namespace reader {

// The one owner of the reading pane's marks: highlights laid over the text (the text itself is
// not changed), in two layers that are set apart and each kept while the other changes, so that
// finding does not take away the sentence being read, nor reading the find hits. Nothing else
// sets the pane's extra selections.
class PaneMarks : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PaneMarks)

public:
    // In the order they are drawn: a hit inside the sentence being read stays visible.
    enum class Layer
    {
        Reading,
        Hits
    };

    explicit PaneMarks(QPlainTextEdit *pane);

    QPlainTextEdit *pane() const { return m_pane; }
    // A mark over `length` characters of the pane's text from `start`, in these colours.
    QTextEdit::ExtraSelection markOf(qsizetype start, qsizetype length, const QColor &background,
                                     const QColor &text) const;
    // Replaces the marks of one layer; an empty list takes them away.
    void set(Layer layer, const QList<QTextEdit::ExtraSelection> &marks);

private:
    QPlainTextEdit *m_pane;
    QList<QTextEdit::ExtraSelection> m_reading;
    QList<QTextEdit::ExtraSelection> m_hits;
};

} // namespace reader
