// The reader's keyboard helpers: finding across the handbook, and zooming the reading pane.
#include "Unit1.h"
#include "guitest.h"
#include "platform/core/resourcestream.h"
#include "reader/findbox.h"
#include "reader/panezoom.h"
#include "topics/topicstore.h"

#include <QInputMethodEvent>
#include <QTest>
#include <QWheelEvent>

// Drives a real TForm1 with synthetic keys, input-method commits and wheel events, then reads back
// the result list, the selected row, the marks in the pane and its font size. Test functions and
// their data rows run between init, which builds and activates a new form, and cleanup, which
// destroys it. The finding tests go through openFindBox before type, because type writes into the
// box that the shortcut brings up. The resource root is static state that outlives a form: one
// test points it at a small fixture store, so init and cleanup both put the shipped root back.
class TestFindZoom : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { guitest::initApplication(); }
    void init();
    void cleanup();

    void findOpensBoxWithoutSelecting();
    void resultsFollowTheQuery_data();
    void resultsFollowTheQuery();
    void choosingShowsTopicAndMarksHits();
    void findNextWalksTheResults();
    void escapeClosesAndUnmarks();
    void topicsThatFailAreLeftOut();
    void zoomSteps_data();
    void zoomSteps();
    void zoomLastsAcrossTopics();
    void ctrlWheelZooms();

private:
    void openFindBox();
    void type(const QString &query);
    std::unique_ptr<TForm1> m_form;
    // Read when the test object is constructed, before a test can change the root, so it holds the
    // value to go back to.
    const QString m_shippedRoot = platform::ResourceStream::root();
};

void TestFindZoom::init()
{
    // Set before the constructor runs, so whatever the form loads while it is being built comes
    // from the shipped store.
    platform::ResourceStream::setRoot(m_shippedRoot);
    m_form = std::make_unique<TForm1>();
    m_form->show();
    m_form->activateWindow();
    // Activation is asynchronous, and the focus checks need an active window. When this check
    // fails, Qt Test does not run the test function itself.
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

void TestFindZoom::cleanup()
{
    // The form goes first, so the root does not change under a live form.
    m_form.reset();
    platform::ResourceStream::setRoot(m_shippedRoot);
}

void TestFindZoom::openFindBox()
{
    QTest::keyClick(m_form.get(), Qt::Key_F, Qt::ControlModifier);
    // The pointer is checked before the wait uses it. The wait is needed because the box is a
    // window of its own and has to be active before keys are sent to it.
    QVERIFY(m_form->findBox());
    QVERIFY(QTest::qWaitForWindowActive(m_form->findBox()));
}

// Latin text is typed key by key; Chinese arrives as an input method's commit, as it does when
// a person types it.
void TestFindZoom::type(const QString &query)
{
    QLineEdit *field = m_form->findBox()->Edit_Query;
    // Clearing first makes a second call replace the query instead of adding to it.
    field->clear();
    // One character at or above 0x80 turns this off for the whole query: "AED" stays true and
    // becomes three key clicks, "电梯" is sent as a commit. An empty query stays true and sends no
    // keys.
    bool latin = true;
    for (const QChar c : query)
        latin = latin && c.unicode() < 0x80;
    if (latin) {
        QTest::keyClicks(field, query);
        return;
    }
    QInputMethodEvent commit;
    commit.setCommitString(query);
    // sendEvent delivers before it returns, so callers can check the results at once. The whole
    // string arrives in one step, not character by character.
    QApplication::sendEvent(field, &commit);
}

void TestFindZoom::findOpensBoxWithoutSelecting()
{
    openFindBox();
    QVERIFY(m_form->findBox()->isVisible());
    QVERIFY(!m_form->findBox()->isModal());
    QCOMPARE(m_form->findBox()->parentWidget(), m_form.get());
    QCOMPARE(m_form->findBox()->Edit_Query->font().pixelSize(), 15);
    QCOMPARE(m_form->findBox()->ListBox_Results->font().pixelSize(), 15);
    QCOMPARE(m_form->findBox()->focusWidget(), m_form->findBox()->Edit_Query);
    // Row -1 means no current row: opening the box must not pick a topic.
    QCOMPARE(m_form->ListBox1->currentRow(), -1);
}

void TestFindZoom::resultsFollowTheQuery_data()
{
    // Each row holds a query, the number of topics it should find and the first line of the first
    // result. The figure in brackets in that line is the number of places found in the topic.
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("topics");
    QTest::addColumn<QString>("firstRow");
    QTest::newRow("Latin, upper case") << u"AED"_qs << 1 << u"36.紧急情况下如何进行自救互救（1 处）"_qs;
    QTest::newRow("Latin, lower case") << u"aed"_qs << 1 << u"36.紧急情况下如何进行自救互救（1 处）"_qs;
    QTest::newRow("Chinese word") << u"保护神"_qs << 1 << u"37.在公共场所有哪些“保护神”（1 处）"_qs;
    QTest::newRow("blanks only") << u"  "_qs << 0 << QString();
    QTest::newRow("no hit") << u"zzz"_qs << 0 << QString();
}

void TestFindZoom::resultsFollowTheQuery()
{
    QFETCH(QString, query);
    QFETCH(int, topics);
    QFETCH(QString, firstRow);
    // Taken before the box opens, so the last check can show that typing and erasing left the pane
    // as it was.
    const QString introduction = m_form->Memo1->toPlainText();
    openFindBox();
    type(query);
    QListWidget *results = m_form->findBox()->ListBox_Results;
    QCOMPARE(results->count(), topics);
    // A result's text may run over several lines; only the part before the first line break is
    // compared. The guard keeps item(0) from being read when no result is expected.
    if (topics > 0)
        QCOMPARE(results->item(0)->text().section(u'\n', 0, 0), firstRow);
    // Erasing the query empties the results, key by key.
    while (!m_form->findBox()->query().isEmpty())
        QTest::keyClick(m_form->findBox()->Edit_Query, Qt::Key_Backspace);
    QCOMPARE(results->count(), 0);
    // Finding alone neither selects a topic nor touches the pane.
    QCOMPARE(m_form->ListBox1->currentRow(), -1);
    QCOMPARE(m_form->Memo1->toPlainText(), introduction);
}

void TestFindZoom::choosingShowsTopicAndMarksHits()
{
    openFindBox();
    type(u"电梯"_qs);
    QListWidget *results = m_form->findBox()->ListBox_Results;
    // With a single result, choosing the first one would prove nothing about which result Enter
    // takes.
    QVERIFY(results->count() > 1);
    // Enter in the query field chooses the first result.
    QTest::keyClick(m_form->findBox()->Edit_Query, Qt::Key_Return);
    const int number = m_form->findBox()->chosenTopic();
    // Topics count from 1 and list rows from 0, so topic 36 is row 35.
    QCOMPARE(m_form->ListBox1->currentRow(), number - 1);
    // The loaded text breaks lines with CR LF, while toPlainText gives a bare LF. Without the
    // replacement the texts would differ, and the positions compared below would drift by one for
    // each line.
    const QString shown = topics::LoadTopicText(number).replace(u"\r\n"_qs, u"\n"_qs);
    QCOMPARE(m_form->Memo1->toPlainText(), shown); // loaded, and not changed by finding

    const auto marks = m_form->Memo1->extraSelections();
    QCOMPARE(marks.size(), shown.count(u"电梯"_qs));
    qsizetype from = 0;
    for (const auto &mark : marks) {
        QCOMPARE(mark.cursor.selectedText(), u"电梯"_qs);
        // Searches on from the end of the previous hit, so the marks must come in text order with
        // none skipped. The query is two characters long: after a hit at 10 the search goes on
        // from 12.
        const qsizetype at = shown.indexOf(u"电梯"_qs, from);
        QCOMPARE(mark.cursor.selectionStart(), at);
        from = at + 2;
    }
    // The cursor stands at the start of the first hit, not at the top of the text.
    QCOMPARE(m_form->Memo1->textCursor().position(), marks.first().cursor.selectionStart());
}

void TestFindZoom::findNextWalksTheResults()
{
    openFindBox();
    type(u"电梯"_qs);
    QListWidget *results = m_form->findBox()->ListBox_Results;
    QList<int> chosen;
    // The bound is inclusive, for one press more than there are results: with three results the
    // four presses choose the first, second, third and first again.
    for (int i = 0; i <= results->count(); ++i) {
        QTest::keyClick(m_form->findBox(), Qt::Key_F3);
        chosen.append(m_form->findBox()->chosenTopic());
        QCOMPARE(m_form->ListBox1->currentRow(), chosen.last() - 1);
    }
    QCOMPARE(chosen.first(), chosen.last()); // wrapped round to the first result
    // The last entry is the wrapped one and would break the order, so it is left out; the others
    // must ascend by topic number.
    QVERIFY(std::is_sorted(chosen.begin(), chosen.end() - 1));
    // Double-clicking a result chooses it too: press, release, press, double click, release, as
    // the window system reports it.
    const QPoint second = results->visualItemRect(results->item(1)).center();
    QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, second);
    QTest::mousePress(results->viewport(), Qt::LeftButton, {}, second);
    QTest::mouseDClick(results->viewport(), Qt::LeftButton, {}, second);
    QTest::mouseRelease(results->viewport(), Qt::LeftButton, {}, second);
    // The walk ended on the first result, so arriving at the second shows that the double click
    // made the choice.
    QCOMPARE(m_form->findBox()->chosenTopic(), chosen[1]);
}

void TestFindZoom::escapeClosesAndUnmarks()
{
    openFindBox();
    type(u"AED"_qs);
    QTest::keyClick(m_form->findBox()->Edit_Query, Qt::Key_Return);
    QCOMPARE(m_form->Memo1->extraSelections().size(), 1);
    const QString shown = m_form->Memo1->toPlainText();
    QTest::keyClick(m_form->findBox()->Edit_Query, Qt::Key_Escape);
    QVERIFY(!m_form->findBox()->isVisible());
    QVERIFY(m_form->Memo1->extraSelections().isEmpty());
    QCOMPARE(m_form->Memo1->toPlainText(), shown);
    // Row 35 is topic 36, the one Enter chose: closing the box drops the marks but keeps the
    // selection and the text.
    QCOMPARE(m_form->ListBox1->currentRow(), 35);
}

void TestFindZoom::topicsThatFailAreLeftOut()
{
    // A store with topics 1 to 3 only: the rest cannot be loaded, and nothing complains.
    platform::ResourceStream::setRoot(u":/fixtures/store"_qs);
    // Created before the search starts, so that a message box raised by a failing load would be
    // counted.
    guitest::MessageBoxWatcher watcher;
    openFindBox();
    type(u"line"_qs);
    QCOMPARE(m_form->findBox()->ListBox_Results->count(), 1);
    QTest::keyClick(m_form->findBox()->Edit_Query, Qt::Key_Return);
    // The only match is topic 3, which is row 2.
    QCOMPARE(m_form->ListBox1->currentRow(), 2);
    QCOMPARE(watcher.seen().count, 0);
}

void TestFindZoom::zoomSteps_data()
{
    QTest::addColumn<QList<QKeyCombination>>("keys");
    QTest::addColumn<int>("pixelSize");
    const QKeyCombination in(Qt::ControlModifier, Qt::Key_Equal);
    const QKeyCombination plus(Qt::ControlModifier, Qt::Key_Plus);
    const QKeyCombination out(Qt::ControlModifier, Qt::Key_Minus);
    const QKeyCombination reset(Qt::ControlModifier, Qt::Key_0);
    // With no keys pressed the pane has its stored 19 pixels, the starting point for the sums in
    // the other rows.
    QTest::newRow("stored size") << QList<QKeyCombination>{} << 19;
    QTest::newRow("Ctrl+=") << QList<QKeyCombination>{in} << 21;
    QTest::newRow("Ctrl++") << QList<QKeyCombination>{plus, plus} << 23;
    QTest::newRow("Ctrl+-") << QList<QKeyCombination>{out} << 17;
    QTest::newRow("in then out") << QList<QKeyCombination>{in, out} << 19;
    // Twenty steps of two pixels would give 59, so the size has to stop at 48. The bound is even
    // and the steps from 19 are odd, so the last step is cut short: 47 becomes 48, not 49.
    QTest::newRow("upper bound") << QList<QKeyCombination>(20, in) << 48;
    // Ten steps down would give -1; the size is held at 10, again after a shortened step from 11.
    QTest::newRow("lower bound") << QList<QKeyCombination>(10, out) << 10;
    // Three steps in reach 25, and the reset returns straight to 19.
    QTest::newRow("Ctrl+0") << QList<QKeyCombination>{in, in, in, reset} << 19;
}

void TestFindZoom::zoomSteps()
{
    QFETCH(QList<QKeyCombination>, keys);
    QFETCH(int, pixelSize);
    for (const QKeyCombination key : keys)
        QTest::keyClick(m_form.get(), key.key(), key.keyboardModifiers());
    QCOMPARE(m_form->Memo1->font().pixelSize(), pixelSize);
    QCOMPARE(m_form->ListBox1->font().pixelSize(), 15); // only the pane zooms
}

void TestFindZoom::zoomLastsAcrossTopics()
{
    QTest::keyClick(m_form.get(), Qt::Key_Equal, Qt::ControlModifier);
    m_form->ListBox1->setFocus();
    QTest::keyClick(m_form->ListBox1, Qt::Key_Down);
    QTest::keyClick(m_form->ListBox1, Qt::Key_Down);
    QCOMPARE(m_form->ListBox1->currentRow(), 1);
    // 21 is one step above 19: the size must survive the move to another row.
    QCOMPARE(m_form->Memo1->font().pixelSize(), 21);
}

void TestFindZoom::ctrlWheelZooms()
{
    QWidget *viewport = m_form->Memo1->viewport();
    // The event goes to the viewport, where a scroll area receives its wheel input. Only the angle
    // delta is filled in; 120 is one notch of an ordinary wheel, and its sign gives the direction.
    auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers) {
        const QPointF at = viewport->rect().center();
        QWheelEvent event(at, viewport->mapToGlobal(at), {}, {0, delta}, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &event);
    };
    wheel(120, Qt::ControlModifier);
    QCOMPARE(m_form->Memo1->font().pixelSize(), 21);
    wheel(-120, Qt::ControlModifier);
    wheel(-120, Qt::ControlModifier);
    // Down from 21 through 19 to 17, one step a notch.
    QCOMPARE(m_form->Memo1->font().pixelSize(), 17);
    wheel(120, Qt::NoModifier); // scrolls, does not zoom
    QCOMPARE(m_form->Memo1->font().pixelSize(), 17);
}

QTEST_MAIN(TestFindZoom)
#include "tst_findzoom.moc"
