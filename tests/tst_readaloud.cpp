// Reading aloud in the window, with the tests' own speech engine (speechengine/), which records
// every call in the application's "speechLog" property and finishes an utterance on a timer.
#include "Unit1.h"
#include "guitest.h"
#include "reader/findbox.h"
#include "reader/panemenu.h"
#include "speech/plugin/mandarinvoice.h"
#include "speech/sentences.h"
#include "speech/speechreader.h"

#include <QInputMethodEvent>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using State = reader::SpeechReader::State;

class TestReadAloud : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void readsThePaneSentenceBySentence();
    void readsTheSelection();
    void followsTheSentenceInView();
    void stops_data();
    void stops();
    void goesOnThrough_data();
    void goesOnThrough();
    void marksKeepEachOther();
    void pausesAndGoesOn();
    void speed_data();
    void speed();
    void unavailable_data();
    void unavailable();

private:
    void showTopic(int number);
    void pressRead();
    QStringList log() const { return qApp->property("speechLog").toStringList(); }
    QStringList said() const;
    QString marked() const;
    int hitsMarked() const;
    QAction *menuItem(const QString &text) const;
    std::unique_ptr<TForm1> m_form;
    // Closes any box, so that a reading that cannot start fails the test instead of hanging it.
    std::unique_ptr<guitest::MessageBoxWatcher> m_boxes;
};

void TestReadAloud::initTestCase()
{
    guitest::initApplication();
    reader::SpeechReader::setEngineName(u"quillmeretest"_qs);
}

void TestReadAloud::init()
{
    for (const char *name : {"speechLog", "speechVoices", "speechBroken", "speechMillis"})
        qApp->setProperty(name, QVariant());
    m_boxes = std::make_unique<guitest::MessageBoxWatcher>();
    m_form = std::make_unique<TForm1>();
    m_form->show();
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

void TestReadAloud::cleanup()
{
    m_form.reset();
    if (m_boxes->seen().count > 0 && !QTest::currentDataTag() &&
        QByteArray(QTest::currentTestFunction()) != "unavailable")
        QFAIL(qPrintable(u"unexpected box: "_qs + m_boxes->seen().text));
    m_boxes.reset();
}

void TestReadAloud::showTopic(int number)
{
    m_form->ListBox1->setCurrentRow(number - 1);
    QVERIFY(!m_form->Memo1->toPlainText().isEmpty());
}

void TestReadAloud::pressRead()
{
    QTest::keyClick(m_form.get(), Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
}

// The texts handed to the engine, in order.
QStringList TestReadAloud::said() const
{
    QStringList texts;
    for (const QString &entry : log()) {
        if (entry.startsWith(u"say "_qs))
            texts.append(entry.section(u'|', 1));
    }
    return texts;
}

QString TestReadAloud::marked() const
{
    for (const auto &mark : m_form->Memo1->extraSelections()) {
        if (mark.format.background().color() == QColor(0xbb, 0xde, 0xfb))
            return m_form->Memo1->toPlainText().mid(mark.cursor.selectionStart(),
                                                    mark.cursor.selectionEnd() -
                                                        mark.cursor.selectionStart());
    }
    return {};
}

int TestReadAloud::hitsMarked() const
{
    int count = 0;
    for (const auto &mark : m_form->Memo1->extraSelections())
        count += mark.format.background().color() == QColor(0xff, 0xd5, 0x4f);
    return count;
}

QAction *TestReadAloud::menuItem(const QString &text) const
{
    for (QAction *item : m_form->Memo1->findChildren<QAction *>()) {
        if (item->text() == text)
            return item;
    }
    for (QMenu *menu : m_form->Memo1->findChildren<QMenu *>()) {
        for (QAction *item : menu->actions()) {
            if (item->text() == text)
                return item;
        }
    }
    return nullptr;
}

void TestReadAloud::readsThePaneSentenceBySentence()
{
    showTopic(1);
    QVERIFY(menuItem(u"朗读"_qs));
    QVERIFY(!menuItem(u"暂停朗读"_qs)->isEnabled());
    // Nothing of the speech service is touched before the key.
    QVERIFY(!m_form->speechReader()->engine());
    QVERIFY(log().isEmpty());

    const QString text = m_form->Memo1->toPlainText();
    QStringList expected;
    for (const reader::Sentence &sentence : reader::splitSentences(text))
        expected.append(text.mid(sentence.start, sentence.length));
    QVERIFY(expected.size() > 3);
    QCOMPARE(expected.first(), text.section(u'\n', 0, 0)); // the heading comes first

    QStringList highlighted;
    connect(m_form->speechReader(), &reader::SpeechReader::sentenceStarted, this,
            [&] { highlighted.append(marked()); });
    const int caret = m_form->Memo1->textCursor().position();
    pressRead();
    QCOMPARE(m_form->speechReader()->state(), State::Reading);
    QVERIFY(menuItem(u"停止朗读"_qs));
    QVERIFY(menuItem(u"暂停朗读"_qs)->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(m_form->speechReader()->state(), State::Idle, 20000);

    QCOMPARE(said(), expected);
    QCOMPARE(highlighted, expected);
    // Always the Mandarin voice, though the engine lists an English one first.
    for (const QString &entry : log()) {
        if (entry.startsWith(u"say "_qs))
            QVERIFY2(entry.startsWith(u"say Test Mandarin "_qs), qPrintable(entry));
    }
    QCOMPARE(log().count(u"start"_qs), 1);
    QCOMPARE(marked(), QString()); // the mark goes when the reading ends
    QCOMPARE(m_form->Memo1->textCursor().position(), caret);
    QVERIFY(menuItem(u"朗读"_qs));

    // Again: the same engine, not a second one.
    pressRead();
    QTRY_COMPARE(said().size(), expected.size() + 1);
    QCOMPARE(log().count(u"start"_qs), 1);
}

void TestReadAloud::readsTheSelection()
{
    showTopic(2);
    const QString text = m_form->Memo1->toPlainText();
    const QList<reader::Sentence> sentences = reader::splitSentences(text);
    QVERIFY(sentences.size() > 4);
    // From the middle of the second sentence to the end of the third.
    const qsizetype from = sentences[1].start + sentences[1].length / 2;
    const qsizetype to = sentences[2].start + sentences[2].length;
    QTextCursor selection(m_form->Memo1->document());
    selection.setPosition(int(from));
    selection.setPosition(int(to), QTextCursor::KeepAnchor);
    m_form->Memo1->setTextCursor(selection);

    QStringList highlighted;
    connect(m_form->speechReader(), &reader::SpeechReader::sentenceStarted, this,
            [&] { highlighted.append(marked()); });
    pressRead();
    QTRY_COMPARE(m_form->speechReader()->state(), State::Idle);
    const QStringList expected{text.mid(from, sentences[1].start + sentences[1].length - from),
                               text.mid(sentences[2].start, sentences[2].length)};
    QCOMPARE(said(), expected);
    QCOMPARE(highlighted, expected); // marked where they are in the pane
}

void TestReadAloud::followsTheSentenceInView()
{
    qApp->setProperty("speechMillis", 1);
    showTopic(36);
    QPlainTextEdit *pane = m_form->Memo1;
    QVERIFY(pane->verticalScrollBar()->maximum() > 0); // a topic longer than the pane
    int lastSeen = -1;
    connect(m_form->speechReader(), &reader::SpeechReader::sentenceStarted, this, [&] {
        const reader::Sentence sentence = m_form->speechReader()->current();
        QTextCursor end(pane->document());
        end.setPosition(int(sentence.start + sentence.length));
        if (pane->viewport()->rect().contains(pane->cursorRect(end)))
            ++lastSeen;
    });
    pressRead();
    QTRY_COMPARE_WITH_TIMEOUT(m_form->speechReader()->state(), State::Idle, 20000);
    QCOMPARE(lastSeen + 1, int(said().size())); // every sentence's end was in view
    QVERIFY(pane->verticalScrollBar()->value() > 0);
}

void TestReadAloud::stops_data()
{
    QTest::addColumn<QString>("event");
    for (const char *event : {"key again", "menu item", "Esc in the pane", "another topic",
                              "another tab", "window closed", "printing", "typing in the pane"})
        QTest::newRow(event) << QString::fromLatin1(event);
}

void TestReadAloud::stops()
{
    QFETCH(QString, event);
    qApp->setProperty("speechMillis", 150);
    showTopic(3);
    pressRead();
    QTRY_COMPARE(said().size(), 2); // well into the reading
    QVERIFY(!marked().isEmpty());

    if (event == u"key again") {
        pressRead();
    } else if (event == u"menu item") {
        menuItem(u"停止朗读"_qs)->trigger();
    } else if (event == u"Esc in the pane") {
        m_form->Memo1->setFocus();
        QTest::keyClick(m_form->Memo1, Qt::Key_Escape);
    } else if (event == u"another topic") {
        m_form->ListBox1->setCurrentRow(4);
    } else if (event == u"another tab") {
        m_form->PageControl1->setCurrentIndex(1);
    } else if (event == u"window closed") {
        m_form->close();
    } else if (event == u"printing") {
        guitest::ModalAnswerer cancel([](QWidget *dialog) { dialog->close(); });
        m_form->PrintShortcut(nullptr);
    } else if (event == u"typing in the pane") {
        // The reader's places in the text would mark the wrong words from here on.
        m_form->Memo1->setFocus();
        QTest::keyClick(m_form->Memo1, Qt::Key_A);
    }
    QCOMPARE(m_form->speechReader()->state(), State::Idle);
    QCOMPARE(log().last(), u"stop"_qs);
    QCOMPARE(marked(), QString());
    QVERIFY(menuItem(u"朗读"_qs));
    // Nothing more is handed to the engine once stopped.
    QTest::qWait(400);
    QCOMPARE(said().size(), 2);
}

// What changes neither the pane's text nor what it shows leaves the reading alone.
void TestReadAloud::goesOnThrough_data()
{
    QTest::addColumn<QString>("event");
    for (const char *event : {"zoom", "text selected", "format of the text"})
        QTest::newRow(event) << QString::fromLatin1(event);
}

void TestReadAloud::goesOnThrough()
{
    QFETCH(QString, event);
    qApp->setProperty("speechMillis", 150);
    showTopic(3);
    const QString text = m_form->Memo1->toPlainText();
    pressRead();
    QTRY_COMPARE(said().size(), 2);

    QTextCursor cursor(m_form->Memo1->document());
    cursor.setPosition(10);
    cursor.setPosition(40, QTextCursor::KeepAnchor);
    if (event == u"zoom") {
        QTest::keyClick(m_form.get(), Qt::Key_Plus, Qt::ControlModifier);
        QTest::keyClick(m_form.get(), Qt::Key_0, Qt::ControlModifier);
    } else if (event == u"text selected") {
        m_form->Memo1->setTextCursor(cursor);
    } else if (event == u"format of the text") {
        // The document reports this as a change of its contents, though the text is the same.
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        cursor.mergeCharFormat(bold);
    }
    QCOMPARE(m_form->Memo1->toPlainText(), text);
    QCOMPARE(m_form->speechReader()->state(), State::Reading);
    QTRY_COMPARE(said().size(), 3);
    QVERIFY(!marked().isEmpty());
}

// The find hits and the sentence being read are marked apart: setting one keeps the other.
void TestReadAloud::marksKeepEachOther()
{
    qApp->setProperty("speechMillis", 150);
    QTest::keyClick(m_form.get(), Qt::Key_F, Qt::ControlModifier);
    reader::FindBox *box = m_form->findBox();
    QVERIFY(QTest::qWaitForWindowActive(box));
    QInputMethodEvent commit;
    commit.setCommitString(u"电梯"_qs);
    QApplication::sendEvent(box->Edit_Query, &commit);
    QTest::keyClick(box->Edit_Query, Qt::Key_Return);
    const int hits = hitsMarked();
    QVERIFY(hits > 0);

    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    pressRead();
    QTRY_COMPARE(said().size(), 2);
    QCOMPARE(marked(), said().last());
    QCOMPARE(hitsMarked(), hits); // the sentence moved on; the hits stay

    // The same topic chosen again: marked again, and the sentence stays marked.
    QTest::keyClick(box->Edit_Query, Qt::Key_Return);
    QCOMPARE(hitsMarked(), hits);
    QCOMPARE(marked(), said().last());
    // The box closed: its hits go, the sentence stays, and the reading goes on.
    QTest::keyClick(box->Edit_Query, Qt::Key_Escape);
    QVERIFY(!box->isVisible());
    QCOMPARE(hitsMarked(), 0);
    QCOMPARE(marked(), said().last());
    QCOMPARE(m_form->speechReader()->state(), State::Reading);
    QTRY_COMPARE(said().size(), 3);
    QCOMPARE(marked(), said().last());
}

void TestReadAloud::pausesAndGoesOn()
{
    qApp->setProperty("speechMillis", 150);
    showTopic(3);
    pressRead();
    QTRY_COMPARE(said().size(), 2);
    QTest::keyClick(m_form.get(), Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(m_form->speechReader()->state(), State::Paused);
    QCOMPARE(log().last(), u"pause"_qs);
    QVERIFY(menuItem(u"继续朗读"_qs));
    const QString held = marked();
    QTest::qWait(400);
    QCOMPARE(said().size(), 2);
    QCOMPARE(marked(), held); // the sentence stays marked while paused

    menuItem(u"继续朗读"_qs)->trigger();
    QCOMPARE(m_form->speechReader()->state(), State::Reading);
    QCOMPARE(log().last(), u"resume"_qs);
    QVERIFY(menuItem(u"暂停朗读"_qs));
    QTRY_COMPARE(said().size(), 3);
}

void TestReadAloud::speed_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("rate");
    QTest::newRow("slow") << u"慢"_qs << u"-0.4"_qs;
    QTest::newRow("normal") << u"正常"_qs << u"0"_qs;
    QTest::newRow("fast") << u"快"_qs << u"0.4"_qs;
}

void TestReadAloud::speed()
{
    QFETCH(QString, item);
    QFETCH(QString, rate);
    QVERIFY(menuItem(u"正常"_qs)->isChecked());
    qApp->setProperty("speechMillis", 100);
    showTopic(3);
    pressRead();
    QTRY_COMPARE(said().size(), 1);
    // Changed while reading: from the next sentence on, and it lasts.
    menuItem(item)->trigger();
    QVERIFY(menuItem(item)->isChecked());
    QTRY_COMPARE(said().size(), 2);
    pressRead();
    pressRead();
    QTRY_VERIFY(!log().isEmpty() && log().last().startsWith(u"say "_qs));
    const QString last = log().last();
    QVERIFY2(last.startsWith(u"say Test Mandarin "_qs + rate + u'|'), qPrintable(last));
    QVERIFY(menuItem(item)->isChecked());
    int checked = 0;
    for (const QString &text : {u"慢"_qs, u"正常"_qs, u"快"_qs})
        checked += menuItem(text)->isChecked();
    QCOMPARE(checked, 1);
}

void TestReadAloud::unavailable_data()
{
    QTest::addColumn<QString>("voices");
    QTest::addColumn<bool>("broken");
    QTest::addColumn<QString>("says");
    QTest::newRow("no Mandarin voice") << u"english"_qs << false << u"普通话语音"_qs;
    QTest::newRow("no voice at all") << u"none"_qs << false << u"普通话语音"_qs;
    QTest::newRow("no speech service") << QString() << true << u"语音服务"_qs;
}

void TestReadAloud::unavailable()
{
    QFETCH(QString, voices);
    QFETCH(bool, broken);
    QFETCH(QString, says);
    qApp->setProperty("speechVoices", voices);
    qApp->setProperty("speechBroken", broken);
    showTopic(1);
    const guitest::SeenBox &seen = m_boxes->seen();
    pressRead();
    QTRY_COMPARE(seen.count, 1);
    QCOMPARE(seen.title, u"Quillmere"_qs);
    QVERIFY2(seen.text.contains(says), qPrintable(seen.text));
    QVERIFY(seen.text.contains(platform::findMandarinVoice({}).howToGetOne));
    QCOMPARE(said(), QStringList()); // never with another language's voice
    QCOMPARE(m_form->speechReader()->state(), State::Idle);
    QVERIFY(menuItem(u"朗读"_qs));
    // The window goes on working, and asking again says so again.
    showTopic(2);
    m_form->activateWindow(); // the closed box does not hand the focus back here
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    pressRead();
    QTRY_COMPARE(seen.count, 2);
}

QTEST_MAIN(TestReadAloud)
#include "tst_readaloud.moc"
