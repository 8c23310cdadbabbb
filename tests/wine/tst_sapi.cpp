// Reading aloud with Windows' own speech engine (SAPI), as Wine offers it: one nameless English
// voice that speaks nothing. The key must bring the box that says there is no Mandarin voice and
// how to add one, and nothing may hang, neither the engine's start nor the window afterwards.
#include "Unit1.h"
#include "../guitest.h"
#include "speech/plugin/mandarinvoice.h"
#include "speech/speechreader.h"
#include "speech/speechservice.h"

#include <QTest>
#include <QTextToSpeech>

class TestSapi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { guitest::initApplication(); }
    void noMandarinVoiceIsSaid();
};

void TestSapi::noMandarinVoiceIsSaid()
{
    QVERIFY2(QTextToSpeech::availableEngines().contains(u"sapi"_qs),
             qPrintable(QTextToSpeech::availableEngines().join(u',')));
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.ListBox1->setCurrentRow(0);
    guitest::MessageBoxWatcher boxes;
    QTest::keyClick(&form, Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_COMPARE(boxes.seen().count, 1);
    QCOMPARE(boxes.seen().title, u"Quillmere"_qs);
    QCOMPARE(boxes.seen().text,
             u"没有找到普通话语音，无法朗读。"_qs + platform::findMandarinVoice({}).howToGetOne);
    QCOMPARE(form.speechReader()->state(), reader::SpeechReader::State::Idle);
    // The engine without a Mandarin voice is let go, to be made again on the next press (a
    // voice may have been added meanwhile).
    QCOMPARE(form.speechReader()->engine(), nullptr);
    // The window goes on: another topic shows.
    form.ListBox1->setCurrentRow(1);
    QVERIFY(form.Memo1->toPlainText().startsWith(u"2"_qs));
}

QTEST_MAIN(TestSapi)
#include "tst_sapi.moc"
