#pragma once

// The log of the test's own Speech Dispatcher (speechd_run.sh): every client, every setting and
// every text it is asked to speak.

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace speechdtest {

inline QString daemonLog()
{
    QFile file(qEnvironmentVariable("SPEECHD_TEST_LOG"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

struct Heard
{
    QString voice;     // the voice last set before the first text, as the program named it
    QStringList texts; // the texts handed to the service, in order
    bool voiceChangedAfter = false; // a voice set after the first text
};

// What the log says the program asked for from the log's position `from` on.
inline Heard heardSince(const QString &log, qsizetype from)
{
    static const QRegularExpression queued(QStringLiteral("Queueing message \\|(.*?)\\| with priority"),
                                           QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression voice(QStringLiteral("SET SELF SYNTHESIS_VOICE \"?([^\"\\r\\n]*)\"?"),
                                          QRegularExpression::CaseInsensitiveOption);
    Heard heard;
    qsizetype first = -1;
    for (auto it = queued.globalMatch(log, from); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (first < 0)
            first = match.capturedStart();
        heard.texts.append(match.captured(1));
    }
    for (auto it = voice.globalMatch(log); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (first < 0 || match.capturedStart() < first)
            heard.voice = match.captured(1).trimmed();
        else
            heard.voiceChangedAfter = true;
    }
    return heard;
}

} // namespace speechdtest
