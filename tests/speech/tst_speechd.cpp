// Reading aloud through the system's real speech service: a Speech Dispatcher of the test's own
// (speechd_run.sh) whose log records every client and every text it is asked to speak.
#include "Unit1.h"
#include "../guitest.h"
#include "speech/sentences.h"
#include "speech/speechreader.h"
#include "speech/speechservice.h"

#include <QFile>
#include <QTest>
#include <QTextToSpeech>

class TestSpeechd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void readsALongTopicInOrderWithTheMandarinVoice();

private:
    static QString daemonLog();
};

QString TestSpeechd::daemonLog()
{
    QFile file(qEnvironmentVariable("SPEECHD_TEST_LOG"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

void TestSpeechd::initTestCase()
{
    QVERIFY2(qEnvironmentVariableIsSet("SPEECHD_TEST_LOG"), "run through speechd_run.sh");
    guitest::initApplication();
    QVERIFY2(QTextToSpeech::availableEngines().contains(u"speechd"_qs),
             "Qt's Speech Dispatcher engine (qt6-speech-speechd-plugin) is not installed");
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
    QCOMPARE(form.speechReader()->state(), reader::SpeechReader::State::Reading);
    QTRY_COMPARE_WITH_TIMEOUT(form.speechReader()->state(), reader::SpeechReader::State::Idle, 240000);

    // Every sentence reached the service, in order, read with the Mandarin voice: the last one
    // chosen before the first sentence (Qt's engine first sets a voice of its own), and no other
    // chosen after it.
    const QString log = daemonLog();
    const QString setVoice = u"SET SELF SYNTHESIS_VOICE "_qs;
    const qsizetype first = log.indexOf(u"Queueing message |"_qs);
    QVERIFY2(first >= 0, "nothing was sent to be spoken");
    const qsizetype voice = log.lastIndexOf(setVoice, first);
    QVERIFY2(voice >= 0, "no voice was chosen");
    QCOMPARE(log.mid(voice + setVoice.size()).section(u'\n', 0, 0).trimmed(),
             u"Chinese (Mandarin, latin as English)"_qs);
    QCOMPARE(log.indexOf(setVoice, first), -1);
    qsizetype at = voice;
    for (const reader::Sentence &sentence : sentences) {
        const QString queued = u"Queueing message |"_qs + text.mid(sentence.start, sentence.length) +
                               u"| with priority"_qs;
        const qsizetype found = log.indexOf(queued, at);
        QVERIFY2(found > at, qPrintable(u"not sent, or out of order: "_qs + queued));
        at = found;
    }
}

QTEST_MAIN(TestSpeechd)
#include "tst_speechd.moc"
