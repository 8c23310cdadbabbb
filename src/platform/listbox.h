#pragma once

#include <QListWidget>

namespace platform {

// A single-selection list box of text rows with a fixed row height, behaving like the list box the
// program was designed for: no row is selected until the user picks one (taking the focus picks
// nothing; from there End picks the last row and the other moving keys the first), and once a row
// is selected the user can pick another but not deselect it.
class ListBox : public QListWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ListBox)
    Q_PROPERTY(int ItemHeight READ itemHeight WRITE setItemHeight)

public:
    explicit ListBox(QWidget *parent = nullptr);

    int itemHeight() const { return m_itemHeight; }
    void setItemHeight(int height);

    // The selected row, or -1 when none is.
    int itemIndex() const;

protected:
    void focusInEvent(QFocusEvent *event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event) const override;

private:
    int m_itemHeight = 0;
};

} // namespace platform
