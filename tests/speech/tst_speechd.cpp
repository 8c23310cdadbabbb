// Reading aloud through the system's real speech service: a Speech Dispatcher of the test's own
// (speechd_run.sh) whose log records every client and every text it is asked to speak. Run with
// espeak-ng (readsALongTopicInOrderWithTheMandarinVoice), and with only a synthesizer that has no
// Mandarin voice (noMandarinVoice, SPEECHD_MODULE=dummy).
#include "Unit1.h"
#include "../guitest.h"
#include "speech/plugin/mandarinvoice.h"
#include "speech/sentences.h"
#include "speech/speechreader.h"
#include "speech/speechservice.h"
#include "speech/spokentext.h"
#include "speechdlog.h"

#include <QTest>

using speechdtest::daemonLog;
using State = reader::SpeechReader::State;

class TestSpeechd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void readsALongTopicInOrderWithTheMandarinVoice();
    void pastedTextIsSpokenNeverObeyed();
    void noMandarinVoice();
};

void TestSpeechd::initTestCase()
{
    QVERIFY2(qEnvironmentVariableIsSet("SPEECHD_TEST_LOG"), "run through speechd_run.sh");
    guitest::initApplication();
}

void TestSpeechd::readsALongTopicInOrderWithTheMandarinVoice()
{
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.ListBox1->setCurrentRow(35); // topic 36, the longest
    const QString text = form.Memo1->toPlainText();
    const QList<reader::Sentence> sentences = reader::splitSentences(text);
    QVERIFY(sentences.size() > 20);

    // Nothing has connected to the service before the key.
    QTest::qWait(200);
    QVERIFY(daemonLog().contains(u"Speech Dispatcher"_qs));
    QVERIFY(!daemonLog().contains(u"Adding client"_qs));

    QTest::keyClick(&form, Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(form.speechReader()->engine());
    QCOMPARE(form.speechReader()->engine()->name(), u"speechd"_qs);
    QCOMPARE(form.speechReader()->state(), State::Preparing);
    QTRY_COMPARE_WITH_TIMEOUT(form.speechReader()->state(), State::Reading, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(form.speechReader()->state(), State::Idle, 240000);

    // Every sentence reached the service, in order, read with the Mandarin voice that reads
    // Chinese as Mandarin, chosen before the first sentence and never changed after it.
    const speechdtest::Heard heard = speechdtest::heardSince(daemonLog(), 0);
    QCOMPARE(heard.voice, u"Chinese (Mandarin, latin as Pinyin)"_qs);
    QVERIFY(!heard.voiceChangedAfter);
    QStringList spoken;
    for (const reader::Sentence &sentence : sentences)
        spoken.append(reader::spokenText(QStringView(text).sliced(sentence.start, sentence.length)));
    QCOMPARE(heard.texts, spoken);
}

// Text typed or pasted into the pane is read as text: the service's own commands, the line that
// ends a message's data and markup in it are spoken (or passed over), never obeyed.
void TestSpeechd::pastedTextIsSpokenNeverObeyed()
{
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    const QString pasted = u"请读这一句。\n.\nSET SELF SYNTHESIS_VOICE \"English\"\r\nQUIT\n\n"
                           u"<speak><voice name=\"en\">再读这一句。</voice></speak>"_qs;
    form.Memo1->setPlainText(pasted);
    const qsizetype from = daemonLog().size();
    QTest::keyClick(&form, Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_COMPARE_WITH_TIMEOUT(form.speechReader()->state(), State::Reading, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(form.speechReader()->state(), State::Idle, 60000);
    QTest::qWait(300);
    const speechdtest::Heard heard = speechdtest::heardSince(daemonLog(), from);
    QStringList spoken;
    for (const reader::Sentence &sentence : reader::splitSentences(pasted))
        spoken.append(reader::spokenText(QStringView(pasted).sliced(sentence.start, sentence.length)));
    QCOMPARE(heard.texts, spoken);
    QCOMPARE(heard.voice, u"Chinese (Mandarin, latin as Pinyin)"_qs);
    QVERIFY(!heard.voiceChangedAfter);
}

// A service without a Mandarin voice: the box says so, and nothing is read with another
// language's voice.
void TestSpeechd::noMandarinVoice()
{
    guitest::MessageBoxWatcher boxes;
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.ListBox1->setCurrentRow(0);
    QTest::keyClick(&form, Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_COMPARE_WITH_TIMEOUT(boxes.seen().count, 1, 30000);
    QCOMPARE(boxes.seen().text,
             u"没有找到普通话语音，无法朗读。"_qs + platform::findMandarinVoice({}).howToGetOne);
    QCOMPARE(form.speechReader()->state(), State::Idle);
    QVERIFY2(daemonLog().contains(u"Adding client"_qs), "the service was never asked");
    QVERIFY(!daemonLog().contains(u"Queueing message"_qs));
}

QTEST_MAIN(TestSpeechd)
#include "tst_speechd.moc"
