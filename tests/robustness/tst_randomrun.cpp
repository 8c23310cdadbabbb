// A long seeded run of random user actions on the real window: clicks on rows, list keys,
// type-ahead, typing in the pane, page switches and both links. After every action the list has
// at most one selected row, a change of row shows exactly that topic, no error box appears and
// each link click asks the desktop for exactly one, exact address.
//
// QUILLMERE_RANDOM_SEED and QUILLMERE_RANDOM_ACTIONS reproduce or lengthen a run.
#include "Unit1.h"
#include "../guitest.h"
#include "quillmere_settings.h"
#include "topics/topicstore.h"

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QRandomGenerator>
#include <QTabBar>
#include <QTest>
#include <QUrl>

namespace {

constexpr int kTopicCount = 39;
// Differs from -1, which selectedRow() gives for no selection, so an action can still predict that
// nothing is selected.
constexpr int kAnyRow = -2;  // an action whose selected row is not predicted

// Falls back when the variable is unset or does not parse as an unsigned decimal number, such as
// "-5" or "12a". A plain 0 parses, so zero actions means a run that skips the loop.
quint32 settingFromEnvironment(const char *name, quint32 fallback)
{
    bool ok = false;
    const quint32 value = qEnvironmentVariable(name).toUInt(&ok);
    return ok ? value : fallback;
}

} // namespace

// perform() carries out one action and leaves its predictions in the m_expected members;
// randomActions() then compares them with the window and the recorder. Every random choice draws
// from m_random, so adding, removing or reordering a draw changes all that follows for a given
// seed.
class TestRandomRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void randomActions();

private:
    enum class Action { ClickRow, Key, TypeAhead, TypeInPane, SwitchPage, UpdateButton, DonationLabel };

    void perform(Action action);
    void clickPage(int page);
    int selectedRow() const;
    QString trail() const { return m_trail.join(u"\n  "_qs); }
    void note(const QString &what);

    QRandomGenerator m_random;
    guitest::UrlRecorder m_recorder;
    std::unique_ptr<TForm1> m_form;
    // Indexed by row, so entry 0 is topic 1.
    QStringList m_topicTexts;
    QStringList m_trail;
    // Not valid until the first type-ahead, which therefore has nothing to wait for.
    QElapsedTimer m_sinceTypeAhead;
    int m_expectedRow = kAnyRow;
    // A running total for the whole run, not a count per action.
    int m_expectedOpened = 0;
    QString m_expectedAddress;
};

void TestRandomRun::initTestCase()
{
    guitest::initApplication();
    // Sends both schemes to the recorder, so a link click is logged instead of opening a browser.
    // The handlers are taken off again in cleanupTestCase(), while the recorder still exists.
    for (const char *scheme : {"http", "https"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &m_recorder, "open");
    // The pane keeps one block break where the display text has CR LF.
    for (int topic = 1; topic <= kTopicCount; ++topic)
        m_topicTexts.append(topics::LoadTopicText(topic).replace(u"\r\n"_qs, u"\n"_qs));
}

void TestRandomRun::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(u"http"_qs);
    QDesktopServices::unsetUrlHandler(u"https"_qs);
}

// Reads the selection rather than the current row, since a list can have a current row with
// nothing selected. With several rows selected it reports the first; randomActions() checks
// separately that there is at most one.
int TestRandomRun::selectedRow() const
{
    const QList<QListWidgetItem *> selected = m_form->ListBox1->selectedItems();
    return selected.isEmpty() ? -1 : m_form->ListBox1->row(selected.first());
}

// Keeps the last 12 entries for failure messages. Callers note an action before doing it, so the
// one that fails is in the trail.
void TestRandomRun::note(const QString &what)
{
    m_trail.append(what);
    if (m_trail.size() > 12)
        m_trail.removeFirst();
}

// A failed QCOMPARE returns from this function only: perform() carries on with its action, and
// randomActions() finds the failure afterwards.
void TestRandomRun::clickPage(int page)
{
    QTabBar *tabs = m_form->PageControl1->tabBar();
    note(u"switch to page %1"_qs.arg(page));
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
    QCOMPARE(m_form->PageControl1->currentIndex(), page);
}

void TestRandomRun::perform(Action action)
{
    QListWidget *list = m_form->ListBox1;
    const int before = selectedRow();
    // Stays this way for type-ahead, typing in the pane, and Page Up or Page Down from a selected
    // row. The checks in randomActions() that need no prediction still apply to those.
    m_expectedRow = kAnyRow;
    // The list and the pane are on the first page.
    if (action == Action::ClickRow || action == Action::Key || action == Action::TypeAhead ||
        action == Action::TypeInPane) {
        if (m_form->PageControl1->currentIndex() != 0)
            clickPage(0);
    }
    switch (action) {
    case Action::ClickRow: {
        const int row = int(m_random.bounded(kTopicCount));
        // Three clicks in five are plain, one has Ctrl and one Shift. The same result is expected
        // of all: the clicked row ends up selected, even when Ctrl lands on the row already
        // selected.
        static constexpr Qt::KeyboardModifier modifiers[] = {
            Qt::NoModifier, Qt::NoModifier, Qt::NoModifier, Qt::ControlModifier, Qt::ShiftModifier};
        const Qt::KeyboardModifier modifier = modifiers[m_random.bounded(5)];
        note(u"click row %1 (modifiers %2)"_qs.arg(row).arg(int(modifier), 0, 16));
        // A row scrolled out of sight has its rectangle outside the viewport, and a click at its
        // centre would miss it.
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifier,
                          list->visualItemRect(list->item(row)).center());
        m_expectedRow = row;
        break;
    }
    case Action::Key: {
        static constexpr Qt::Key keys[] = {Qt::Key_Down, Qt::Key_Up, Qt::Key_Home, Qt::Key_End,
                                           Qt::Key_PageDown, Qt::Key_PageUp};
        const Qt::Key key = keys[m_random.bounded(6)];
        note(u"key %1"_qs.arg(QKeySequence(key).toString()));
        list->setFocus();
        QTest::keyClick(list, key);
        // With no row selected yet, End picks the last row and every other move the first.
        if (before < 0)
            m_expectedRow = key == Qt::Key_End ? kTopicCount - 1 : 0;
        else if (key == Qt::Key_Home)
            m_expectedRow = 0;
        else if (key == Qt::Key_End)
            m_expectedRow = kTopicCount - 1;
        else if (key == Qt::Key_Down)
            m_expectedRow = qMin(before + 1, kTopicCount - 1);
        else if (key == Qt::Key_Up)
            m_expectedRow = qMax(before - 1, 0);
        break;
    }
    case Action::TypeAhead: {
        // Rows start with their number; "x" matches none. Keys within the keyboard input interval
        // make one search; the interval is set per key, so a seed replays the same searches on
        // any machine: the first key starts a new search, a second one adds to it.
        static constexpr char keys[] = "0123456789x.";
        QByteArray typed(1, keys[m_random.bounded(12)]);
        if (m_random.bounded(2))
            typed += keys[m_random.bounded(12)];
        note(u"type-ahead \"%1\""_qs.arg(QLatin1StringView(typed)));
        list->setFocus();
        // A key starts a new search only when more time than the interval has passed since the
        // previous one. Even with an interval of 0 that takes a measurable gap, so this waits
        // until at least 2 ms have gone by since the last type-ahead.
        while (m_sinceTypeAhead.isValid() && m_sinceTypeAhead.elapsed() < 2)
            QTest::qSleep(1);
        QApplication::setKeyboardInputInterval(0);
        QTest::keyClick(list, typed.front());
        // An hour, so however slow the machine, "1" and then "2" search for "12". The setting is
        // application-wide and stays until the next type-ahead puts it back to 0.
        QApplication::setKeyboardInputInterval(3600 * 1000);
        if (typed.size() > 1)
            QTest::keyClick(list, typed.back());
        m_sinceTypeAhead.start();
        break;
    }
    case Action::TypeInPane: {
        static const QString words[] = {u"note"_qs, u"注意"_qs, u"<br>"_qs, u" "_qs, u"110"_qs};
        QStringList typed;
        // The upper bound is exclusive: one to three words.
        for (int i = 0, n = int(m_random.bounded(1, 4)); i < n; ++i)
            typed.append(words[m_random.bounded(5)]);
        note(u"type in pane \"%1\""_qs.arg(typed.join(QString())));
        m_form->Memo1->setFocus();
        for (const QString &word : typed) {
            // Only the first character decides, so each entry of words has to be wholly ASCII or
            // wholly Chinese.
            if (word.front().unicode() < 0x80) {
                QTest::keyClicks(m_form->Memo1, word);
            } else {
                // Chinese text arrives from the input method as a committed string.
                QInputMethodEvent commit;
                commit.setCommitString(word);
                QApplication::sendEvent(m_form->Memo1, &commit);
            }
        }
        QTest::keyClick(m_form->Memo1, Qt::Key_Return);
        break;
    }
    case Action::SwitchPage:
        // Works for exactly two pages: 0 becomes 1 and 1 becomes 0.
        clickPage(1 - m_form->PageControl1->currentIndex());
        m_expectedRow = before;
        break;
    case Action::UpdateButton:
        // Neither link action goes back to the first page beforehand, so the clicks happen with
        // whichever page is open.
        note(u"click update button"_qs);
        QTest::mouseClick(m_form->Button2, Qt::LeftButton);
        ++m_expectedOpened;
        // Joined at compile time, so both macros must be string literals.
        m_expectedAddress = QStringLiteral(QUILLMERE_UPDATE_SITE_URL "/?qq=quillmere" QUILLMERE_VERSION);
        m_expectedRow = before;
        break;
    case Action::DonationLabel:
        note(u"click donation label"_qs);
        QTest::mouseClick(m_form->Label1, Qt::LeftButton, {}, m_form->Label1->rect().center());
        ++m_expectedOpened;
        m_expectedAddress = QStringLiteral(QUILLMERE_DONATE_URL);
        m_expectedRow = before;
        break;
    }
}

void TestRandomRun::randomActions()
{
    const quint32 seed = settingFromEnvironment("QUILLMERE_RANDOM_SEED", 20140302);
    const quint32 actions = settingFromEnvironment("QUILLMERE_RANDOM_ACTIONS", 4000);
    qInfo("seed %u, %u actions (set QUILLMERE_RANDOM_SEED to repeat a run)", seed, actions);
    m_random.seed(seed);

    m_form = std::make_unique<TForm1>();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    m_form->activateWindow();
    // Read before any row is selected; it is what the pane must hold for as long as selectedRow()
    // is -1.
    const QString introduction = m_form->Memo1->toPlainText();
    guitest::MessageBoxWatcher watcher;

    // Weights: list actions most, links least.
    static constexpr Action weighted[] = {
        Action::ClickRow, Action::ClickRow, Action::ClickRow, Action::ClickRow,
        Action::Key,      Action::Key,      Action::Key,      Action::Key,
        Action::TypeAhead, Action::TypeAhead, Action::TypeInPane, Action::TypeInPane,
        Action::SwitchPage, Action::UpdateButton, Action::DonationLabel};
    constexpr int weights = int(std::size(weighted));

    // While set, the pane's text is not compared, because it holds typed text too. Only a change
    // of row clears it; choosing the same row again does not.
    bool paneEdited = false;
    for (quint32 step = 0; step < actions; ++step) {
        const int before = selectedRow();
        const Action action = weighted[m_random.bounded(weights)];
        perform(action);
        // The check macros in perform() and clickPage() only leave those functions, so the run has
        // to be stopped here, with the trail.
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(u"at step %1, after:\n  %2"_qs.arg(step).arg(trail())));
        QCoreApplication::processEvents();

        const QString where = u"step %1 (seed %2), after:\n  %3\n"_qs.arg(step).arg(seed).arg(trail());
        QVERIFY2(watcher.seen().count == 0,
                 qPrintable(where + u"error box: "_qs + watcher.seen().text));
        QVERIFY2(m_form->isVisible(), qPrintable(where + u"the window closed"_qs));
        QVERIFY2(m_form->ListBox1->selectedItems().size() <= 1,
                 qPrintable(where + u"more than one row selected"_qs));
        const int row = selectedRow();
        if (m_expectedRow != kAnyRow)
            QVERIFY2(row == m_expectedRow,
                     qPrintable(where + u"selected row %1, expected %2"_qs.arg(row).arg(m_expectedRow)));
        // Once a row is selected, nothing takes the selection away.
        QVERIFY2(before < 0 || row >= 0, qPrintable(where + u"the selection was lost"_qs));
        if (action == Action::TypeInPane)
            paneEdited = true;
        // Comes after the typing check on purpose: if typing itself moved the selection, the pane
        // must hold the new topic exactly.
        if (row != before)
            paneEdited = false;
        if (!paneEdited) {
            const QString &expected = row < 0 ? introduction : m_topicTexts.at(row);
            QVERIFY2(m_form->Memo1->toPlainText() == expected,
                     qPrintable(where + u"the pane does not hold topic %1"_qs.arg(row + 1)));
        }
        // Checked after every action, so an address opened by something other than a link fails as
        // well. It also comes before constLast() below, which needs a list that is not empty.
        QVERIFY2(m_recorder.opened.size() == m_expectedOpened,
                 qPrintable(where + u"%1 addresses opened, expected %2"_qs
                                        .arg(m_recorder.opened.size()).arg(m_expectedOpened)));
        if (action == Action::UpdateButton || action == Action::DonationLabel)
            QCOMPARE(m_recorder.opened.constLast().toString(QUrl::FullyEncoded), m_expectedAddress);
    }
    // selectedRow() reads the list, so this has to come before the window is destroyed.
    qInfo("%d addresses opened; row %d selected at the end", m_expectedOpened, selectedRow());
    m_form.reset();
}

QTEST_MAIN(TestRandomRun)
#include "tst_randomrun.moc"
