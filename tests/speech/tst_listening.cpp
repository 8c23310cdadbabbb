// Listening to the whole handbook read aloud, as a listener hears it: the introduction and every
// topic read through in the real window against a Speech Dispatcher of the test's own
// (speechd_run.sh, espeak-ng speaking very fast into no sound card). Every text the program
// handed to the service, taken from the service's log, is put through espeak-ng with the
// language of the voice the program set (`espeak-ng -q -x -v LANGUAGE` prints the phonemes a
// listener hears), and compared with what the pane shows, read the way a listener needs it:
// - no switch to another language's rules (espeak-ng marks one as "(en)");
// - every number one dials heard digit by digit, 1 as 幺;
// - every word of the pane heard, in order, nothing left out;
// - no utterance ending mid-phrase: each ends at a punctuation mark or a paragraph's end.
#include "Unit1.h"
#include "../guitest.h"
#include "speech/speechreader.h"
#include "speechdlog.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

using speechdtest::daemonLog;

namespace {

// The language espeak-ng reads a voice of speech-dispatcher's espeak-ng module with: the voice
// list's name ("Chinese (Mandarin, latin as Pinyin)", variants "…+Annie") against
// `espeak-ng --voices`, whose names have "_" for spaces.
QString espeakLanguageOf(const QString &voice)
{
    QProcess list;
    list.start(u"espeak-ng"_qs, {u"--voices"_qs});
    list.waitForFinished(60000);
    const QString name = voice.section(u'+', 0, 0).replace(u' ', u'_');
    for (const QString &line : QString::fromUtf8(list.readAllStandardOutput()).split(u'\n')) {
        const QStringList columns = line.simplified().split(u' ');
        if (columns.size() >= 4 && columns[3] == name)
            return columns[1];
    }
    return {};
}

// The phonemes espeak-ng makes of `text` in `language`, one line a clause.
QString phonemes(const QString &language, const QString &text)
{
    QProcess espeak;
    espeak.start(u"espeak-ng"_qs, {u"-q"_qs, u"-x"_qs, u"-v"_qs, language});
    espeak.write(text.toUtf8());
    espeak.closeWriteChannel();
    espeak.waitForFinished(300000);
    return QString::fromUtf8(espeak.readAllStandardOutput());
}

// Syllables as a listener tells them apart: phonemes without stress marks, cut at the tone
// numbers (tones change with their neighbours and at a pause, so they are not compared), pauses
// dropped.
QStringList syllables(const QString &phonemeText)
{
    QString text = phonemeText;
    text.remove(u'\'').remove(u',');
    static const QRegularExpression cut(u"_[:!]*\\|?|[0-9]+|\\s+"_qs);
    return text.split(cut, Qt::SkipEmptyParts);
}

qsizetype countRuns(const QStringList &haystack, const QStringList &needle)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i + needle.size() <= haystack.size(); ++i) {
        if (std::equal(needle.begin(), needle.end(), haystack.begin() + i))
            ++count;
    }
    return count;
}

// The handbook's numbers one dials (110 police, 119 fire, 120 ambulance, 122 traffic, 12110 the
// police's text line, also with an area code behind it, 12395 rescue at sea), where they are not
// quantities ("每分钟100到120次").
const QRegularExpression &dialledNumber()
{
    static const QRegularExpression number(
        u"(?<![0-9第])(?<![0-9][到至-])(12110[0-9]{3}|12110|12395|110|119|120|122)(?![0-9次人分秒米条个])"_qs);
    return number;
}

QString digitByDigit(QStringView digits)
{
    static const QString names = u"零幺二三四五六七八九"_qs;
    QString spoken;
    for (const QChar digit : digits)
        spoken += names[digit.digitValue()];
    return spoken;
}

// The pane's text as a listener needs to hear it: dialled numbers digit by digit, Latin letters
// one by one.
QString toBeHeard(const QString &pane)
{
    QString text = pane;
    static const QRegularExpression latin(u"[A-Za-z]{2,}"_qs);
    for (auto it = latin.globalMatch(pane); it.hasNext();) {
        const QString word = it.next().captured();
        QStringList letters;
        for (const QChar letter : word)
            letters.append(QString(letter.toUpper()));
        text.replace(word, u' ' + letters.join(u' ') + u' ');
    }
    QString out;
    qsizetype at = 0;
    for (auto it = dialledNumber().globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        out += QStringView(text).sliced(at, match.capturedStart() - at);
        out += digitByDigit(match.capturedView());
        at = match.capturedEnd();
    }
    return out + text.sliced(at);
}

// Han characters only, apart from digits' names: what the mark and the text sent must share.
QString hanOf(QStringView text)
{
    QString han;
    for (const QChar c : text) {
        if (c.script() == QChar::Script_Han && !u"零幺一二三四五六七八九点"_qs.contains(c))
            han += c;
    }
    return han;
}

// Whether the pane's range [start, end) ends where a listener may hear a pause: at a mark that
// ends a sentence or a clause, or at the end of a paragraph.
bool endsAtPause(const QString &pane, qsizetype start, qsizetype end)
{
    static const QString pauses = u"。！？；，、：…”’）)」』】》.!?;,:"_qs;
    if (end > start && pauses.contains(pane[end - 1]))
        return true;
    qsizetype next = end;
    int lineBreaks = 0;
    while (next < pane.size() && (pane[next].isSpace() || pane[next] == u'\u3000'))
        lineBreaks += pane[next++] == u'\n';
    return next >= pane.size() || lineBreaks >= 2;
}

} // namespace

class TestListening : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void readThrough_data();
    void readThrough();

private:
    TForm1 *m_form = nullptr;
};

void TestListening::initTestCase()
{
    QVERIFY2(qEnvironmentVariableIsSet("SPEECHD_TEST_LOG"), "run through speechd_run.sh");
    QVERIFY2(!QStandardPaths::findExecutable(u"espeak-ng"_qs).isEmpty(),
             "espeak-ng is not installed (scripts/common.sh installs it)");
    guitest::initApplication();
    m_form = new TForm1;
    m_form->show();
    QVERIFY(QTest::qWaitForWindowActive(m_form));
    // Fast: the daemon's espeak-ng reads at up to 20,000 words a minute here (speechd_run.sh).
    m_form->speechReader()->setSpeed(reader::SpeechReader::Speed::Fast);
}

void TestListening::cleanupTestCase()
{
    delete m_form;
}

void TestListening::readThrough_data()
{
    QTest::addColumn<int>("row");
    QTest::newRow("introduction") << -1;
    for (int topic = 1; topic <= 39; ++topic)
        QTest::addRow("topic %d", topic) << topic - 1;
}

void TestListening::readThrough()
{
    QFETCH(int, row);
    if (row >= 0)
        m_form->ListBox1->setCurrentRow(row);
    const QString pane = m_form->Memo1->toPlainText();
    QVERIFY(!pane.isEmpty());

    struct Range
    {
        qsizetype start, end;
    };
    QList<Range> marks;
    const auto connection =
        connect(m_form->speechReader(), &reader::SpeechReader::sentenceStarted, this, [&] {
            const auto sentence = m_form->speechReader()->current();
            marks.append({sentence.start, sentence.start + sentence.length});
        });
    const qsizetype logFrom = daemonLog().size();
    QTest::keyClick(m_form, Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_VERIFY_WITH_TIMEOUT(!marks.isEmpty(), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(m_form->speechReader()->state(), reader::SpeechReader::State::Idle,
                              600000);
    disconnect(connection);
    // The last texts reach the log a moment after the reader is done with them.
    QTest::qWait(300);

    const speechdtest::Heard heard = speechdtest::heardSince(daemonLog(), logFrom);
    QVERIFY2(!heard.voice.isEmpty(), "no voice was set: the service's own reads in English");
    const QString language = espeakLanguageOf(heard.voice);
    QVERIFY2(!language.isEmpty(), qPrintable(u"not an espeak-ng voice: "_qs + heard.voice));
    QCOMPARE(heard.texts.size(), marks.size());

    // Each utterance is the sentence marked in the pane, and it ends where a pause belongs.
    for (qsizetype i = 0; i < marks.size(); ++i) {
        const QStringView marked = QStringView(pane).sliced(marks[i].start,
                                                             marks[i].end - marks[i].start);
        QVERIFY2(hanOf(marked) == hanOf(heard.texts[i]),
                 qPrintable(u"marked «"_qs + marked.toString() + u"» but sent «"_qs + heard.texts[i] + u'»'));
        QVERIFY2(endsAtPause(pane, marks[i].start, marks[i].end),
                 qPrintable(u"the utterance ends mid-phrase: «"_qs + heard.texts[i] + u'»'));
    }

    // Heard: every text on its own, as the service reads them; a blank line between them ends a
    // clause as the service's separate utterances do.
    const QString heardPhonemes = phonemes(language, heard.texts.join(u"\n\n"_qs));
    static const QRegularExpression switched(u"\\(([a-z-]+)\\)"_qs);
    for (const QString &line : heardPhonemes.split(u'\n')) {
        const auto match = switched.match(line);
        QVERIFY2(!match.hasMatch(), qPrintable(u"switched to the rules of \""_qs +
                                               match.captured(1) + u"\": "_qs + line));
    }
    const QStringList heardSyllables = syllables(heardPhonemes);
    const QString wanted = toBeHeard(pane);
    const QStringList wantedSyllables = syllables(phonemes(language, wanted));

    for (auto it = dialledNumber().globalMatch(pane); it.hasNext();) {
        const QString number = it.next().captured();
        const QStringList digits = syllables(phonemes(language, digitByDigit(number)));
        QVERIFY2(countRuns(heardSyllables, digits) >= countRuns(wantedSyllables, digits),
                 qPrintable(number + u" is not heard digit by digit"_qs));
    }

    // Every word, in order: the first difference, with what comes before it.
    const qsizetype common = std::min(heardSyllables.size(), wantedSyllables.size());
    qsizetype same = 0;
    while (same < common && heardSyllables[same] == wantedSyllables[same])
        ++same;
    if (same < heardSyllables.size() || same < wantedSyllables.size()) {
        const qsizetype from = std::max<qsizetype>(0, same - 6);
        QFAIL(qPrintable(u"heard differs from the pane after \""_qs +
                         heardSyllables.mid(from, same - from).join(u' ') + u"\": heard \""_qs +
                         heardSyllables.mid(same, 6).join(u' ') + u"\", the pane has \""_qs +
                         wantedSyllables.mid(same, 6).join(u' ') + u'"'));
    }
}

QTEST_MAIN(TestListening)
#include "tst_listening.moc"
