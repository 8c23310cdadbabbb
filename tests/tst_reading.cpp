// Picking a topic in the list shows its text in the reading pane.
#include "Unit1.h"
#include "guitest.h"
#include "platform/core/exceptions.h"
#include "platform/core/resourcestream.h"
#include "topics/topicstore.h"

#include <QTest>

namespace {

// The pane keeps one block break where the display text has CR LF.
QString asPaneText(QString displayText)
{
    // toPlainText() gives a single \n between blocks, so "a\r\nb" has to become "a\nb" before the
    // two texts can be compared.
    return displayText.replace(u"\r\n"_qs, u"\n"_qs);
}

} // namespace

// Each test gets its own window on the shipped store, works the list by mouse or keys, and
// compares the pane with what topics::LoadTopicText() returns. Rows count from 0 and topics from
// 1, hence the row + 1 throughout: row 38 is topic 39.
class TestReading : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { guitest::initApplication(); }
    void init();
    void cleanup();

    void startsWithTheIntroduction();
    void mouseClickShowsTopic_data();
    void mouseClickShowsTopic();
    void keyboardWalksEveryTopic();
    void firstKeyPicksARow_data();
    void firstKeyPicksARow();
    void typedTextIsReplaced();
    void selectedRowCannotBeDeselected();
    void missingTopicShowsErrorAndKeepsPane();
    void noSelectionAsksForTopicZero();

private:
    void clickRow(int row);
    std::unique_ptr<TForm1> m_form;
    // Read while the test object is being built, before a test can change the root, so init() and
    // cleanup() have the right value to put back.
    const QString m_shippedRoot = platform::ResourceStream::root();
};

void TestReading::init()
{
    platform::ResourceStream::setRoot(m_shippedRoot);
    m_form = std::make_unique<TForm1>();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

// Qt Test runs this after a failed test too, so the root set by
// missingTopicShowsErrorAndKeepsPane() does not leak into the tests that follow.
void TestReading::cleanup()
{
    m_form.reset();
    platform::ResourceStream::setRoot(m_shippedRoot);
}

// The item's rectangle is in viewport coordinates and lies outside the viewport for a row scrolled
// out of sight, so the row is scrolled in first. The click goes to the viewport because that is
// the widget that receives a list's mouse events.
void TestReading::clickRow(int row)
{
    QListWidgetItem *item = m_form->ListBox1->item(row);
    m_form->ListBox1->scrollToItem(item);
    QTest::mouseClick(m_form->ListBox1->viewport(), Qt::LeftButton, {},
                      m_form->ListBox1->visualItemRect(item).center());
}

void TestReading::startsWithTheIntroduction()
{
    // No row is current at the start, which is what the first-key tests and
    // noSelectionAsksForTopicZero() build on.
    QCOMPARE(m_form->ListBox1->currentRow(), -1);
    QVERIFY(m_form->ListBox1->selectedItems().isEmpty());
    const QStringList lines = m_form->Memo1->toPlainText().split(u'\n');
    QCOMPARE(lines.size(), 23);
    QVERIFY(!m_form->Memo1->isReadOnly());
    QCOMPARE(m_form->Memo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(m_form->Memo1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(m_form->ListBox1->item(0)->text(), u"1.常见恐怖袭击手段有哪些"_qs);
    QCOMPARE(m_form->ListBox1->item(38)->text(), u"39.在租住人员中发现可疑人后怎么办"_qs);
}

void TestReading::mouseClickShowsTopic_data()
{
    QTest::addColumn<int>("row");
    QTest::newRow("first row") << 0;
    QTest::newRow("long topic") << 35;
    QTest::newRow("last row") << 38;
}

void TestReading::mouseClickShowsTopic()
{
    QFETCH(int, row);
    clickRow(row);
    QCOMPARE(m_form->ListBox1->currentRow(), row);
    QCOMPARE(m_form->Memo1->toPlainText(), asPaneText(topics::LoadTopicText(row + 1)));
}

// The first Down, with no row current, lands on row 0, so the press count and the row stay in
// step: press 1 gives row 0 and press 39 gives row 38.
void TestReading::keyboardWalksEveryTopic()
{
    const QString introduction = m_form->Memo1->toPlainText();
    m_form->ListBox1->setFocus();
    for (int row = 0; row < 39; ++row) {
        QTest::keyClick(m_form->ListBox1, Qt::Key_Down);
        QCOMPARE(m_form->ListBox1->currentRow(), row);
        QCOMPARE(m_form->Memo1->toPlainText(), asPaneText(topics::LoadTopicText(row + 1)));
    }
    QTest::keyClick(m_form->ListBox1, Qt::Key_Home);
    QCOMPARE(m_form->Memo1->toPlainText(), asPaneText(topics::LoadTopicText(1)));
    QTest::keyClick(m_form->ListBox1, Qt::Key_End);
    QCOMPARE(m_form->Memo1->toPlainText(), asPaneText(topics::LoadTopicText(39)));
    // Once a topic is shown, nothing brings the introduction back.
    QVERIFY(m_form->Memo1->toPlainText() != introduction);
}

// From no current row, End alone goes to the last row. Up goes to the first one and does not wrap
// round to row 38.
void TestReading::firstKeyPicksARow_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("row");
    QTest::newRow("Down") << int(Qt::Key_Down) << 0;
    QTest::newRow("Up") << int(Qt::Key_Up) << 0;
    QTest::newRow("Home") << int(Qt::Key_Home) << 0;
    QTest::newRow("End") << int(Qt::Key_End) << 38;
}

void TestReading::firstKeyPicksARow()
{
    QFETCH(int, key);
    QFETCH(int, row);
    m_form->ListBox1->setFocus();
    QCOMPARE(m_form->ListBox1->itemIndex(), -1); // taking the focus picks nothing
    QTest::keyClick(m_form->ListBox1, Qt::Key(key));
    QCOMPARE(m_form->ListBox1->itemIndex(), row);
    QCOMPARE(m_form->Memo1->toPlainText(), asPaneText(topics::LoadTopicText(row + 1)));
}

// The pane can be edited, but notes typed into topic 5 (row 4) last only until another row is
// chosen: topic 6 replaces the whole text and is not added to it.
void TestReading::typedTextIsReplaced()
{
    clickRow(4);
    m_form->Memo1->setFocus();
    QTest::keyClicks(m_form->Memo1, u"my own notes"_qs);
    QTest::keyClick(m_form->Memo1, Qt::Key_Return);
    QVERIFY(m_form->Memo1->toPlainText().contains(u"my own notes"_qs));
    clickRow(5);
    QCOMPARE(m_form->Memo1->toPlainText(), asPaneText(topics::LoadTopicText(6)));
}

void TestReading::selectedRowCannotBeDeselected()
{
    clickRow(3);
    guitest::MessageBoxWatcher watcher;
    QListWidgetItem *item = m_form->ListBox1->item(3);
    // In a plain QListWidget, Ctrl+click on the selected item deselects it. Here the row must stay
    // chosen, since a click handled with no row would ask for topic 0 and bring up an error box;
    // the count of 0 below checks that none appeared.
    QTest::mouseClick(m_form->ListBox1->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      m_form->ListBox1->visualItemRect(item).center());
    QCOMPARE(m_form->ListBox1->itemIndex(), 3);
    QCOMPARE(m_form->Memo1->toPlainText(), asPaneText(topics::LoadTopicText(4)));
    QCOMPARE(watcher.seen().count, 0);
}

void TestReading::missingTopicShowsErrorAndKeepsPane()
{
    // A store that holds topics 1 to 3 only.
    platform::ResourceStream::setRoot(u":/fixtures/store"_qs);
    clickRow(0);
    QCOMPARE(m_form->Memo1->toPlainText(), u"first\n"_qs);

    // Set up before the click, because an error box is modal and would hold up clickRow() until
    // something closed it.
    guitest::MessageBoxWatcher watcher;
    clickRow(3);
    QCOMPARE(watcher.seen().count, 1);
    QCOMPARE(watcher.seen().title, u"Quillmere"_qs);
    QCOMPARE(watcher.seen().icon, QMessageBox::Critical);
    QCOMPARE(watcher.seen().text, u"Resource Resource_4 not found."_qs);
    QCOMPARE(m_form->Memo1->toPlainText(), u"first\n"_qs);
    // The list moves on although the load failed, so row 3 is current while the pane still shows
    // topic 1.
    QCOMPARE(m_form->ListBox1->currentRow(), 3);

    // Other topics still load.
    clickRow(2);
    QCOMPARE(m_form->Memo1->toPlainText(), u"third\nline\n"_qs);
    // Still 1: the earlier error is not shown again when a later topic loads.
    QCOMPARE(watcher.seen().count, 1);
}

void TestReading::noSelectionAsksForTopicZero()
{
    const QString introduction = m_form->Memo1->toPlainText();
    // Called directly, the handler lets its exception through to the caller. Row -1 gives topic
    // number 0, which the store does not hold.
    QVERIFY_THROWS_EXCEPTION(platform::EResNotFound, m_form->ListBox1Click(m_form->ListBox1));
    guitest::MessageBoxWatcher watcher;
    // The same call through invokeHandler() ends in a message box instead of an exception, and the
    // pane keeps its text.
    platform::invokeHandler([&] { m_form->ListBox1Click(m_form->ListBox1); });
    QCOMPARE(watcher.seen().text, u"Resource Resource_0 not found."_qs);
    QCOMPARE(m_form->Memo1->toPlainText(), introduction);
}

QTEST_MAIN(TestReading)
#include "tst_reading.moc"
