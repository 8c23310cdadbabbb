#pragma once

#include <QListWidget>

namespace platform {

// A list box of text rows with a fixed row height. Like the list box the program was designed
// for, it has no current row until the user picks one: taking the focus selects nothing, and the
// first arrow key from there picks the first row.
class ListBox : public QListWidget
{
    Q_OBJECT
    Q_PROPERTY(int ItemHeight READ itemHeight WRITE setItemHeight)

public:
    explicit ListBox(QWidget *parent = nullptr);

    int itemHeight() const { return m_itemHeight; }
    void setItemHeight(int height);

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    int m_itemHeight = 0;
};

} // namespace platform
