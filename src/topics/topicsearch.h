#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <functional>

namespace topics {

// Finds a query in every topic's display text. The texts are loaded once, on first use, and kept
// for the run; a topic that fails to load is left out.
class TopicSearch
{
public:
    struct Match
    {
        int number = 0;               // topic number
        QList<qsizetype> positions;   // every hit in the display text, in order
        QString snippet;              // a short piece of text around the first hit, on one line
    };

    using Loader = std::function<QString(int number)>;

    // `loader` gives a topic's display text or throws; topics 1..`count` are searched.
    explicit TopicSearch(Loader loader, int count);

    // Topics containing `query` (letters compared without regard to case), in topic order.
    // An empty query, or one of blanks only, finds nothing.
    QList<Match> find(QStringView query);

    // Every hit of `query` in `text`, not overlapping.
    static QList<qsizetype> hitsIn(QStringView text, QStringView query);

private:
    void ensureLoaded();

    Loader m_loader;
    int m_count;
    bool m_loaded = false;
    QList<std::pair<int, QString>> m_texts;
};

} // namespace topics
