/*
 * Finds a query in topic texts that stay in memory after the first search. A query that is not
 * blank triggers the one-time load, then each loaded text is scanned and those with hits yield a
 * match. Positions index the full display text, not the snippet.
 */
#include "topics/topicsearch.h"

#include <exception>

namespace topics {

namespace {

constexpr qsizetype kSnippetContext = 12; // characters kept either side of the first hit

QString snippetAround(QStringView text, qsizetype at, qsizetype length)
{
    // Both ends are clamped to the text: a hit at 5 of length 2 in 40 characters takes 0 to 19, so
    // only the end gets an ellipsis.
    const qsizetype from = qMax<qsizetype>(0, at - kSnippetContext);
    const qsizetype to = qMin(text.size(), at + length + kSnippetContext);
    QString snippet = text.sliced(from, to - from).toString();
    snippet.replace(QLatin1String("\r\n"), QLatin1String(" "));
    snippet = snippet.simplified();
    if (from > 0)
        snippet.prepend(u'…');
    if (to < text.size())
        snippet.append(u'…');
    return snippet;
}

} // namespace

TopicSearch::TopicSearch(Loader loader, int count) : m_loader(std::move(loader)), m_count(count) {}

void TopicSearch::ensureLoaded()
{
    if (m_loaded)
        return;
    // Set before loading, so topics that fail are not tried again by later searches.
    m_loaded = true;
    m_texts.reserve(m_count);
    for (int number = 1; number <= m_count; ++number) {
        try {
            m_texts.append({number, m_loader(number)});
        } catch (const std::exception &) {
            // A topic that cannot be loaded cannot be found; the others still can.
        }
    }
}

QList<qsizetype> TopicSearch::hitsIn(QStringView text, QStringView query)
{
    QList<qsizetype> hits;
    if (query.isEmpty())
        return hits;
    // Stepping by the query's length keeps hits apart: "aa" in "aaaa" gives 0 and 2.
    for (qsizetype at = text.indexOf(query, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(query, at + query.size(), Qt::CaseInsensitive))
        hits.append(at);
    return hits;
}

QList<TopicSearch::Match> TopicSearch::find(QStringView query)
{
    QList<Match> matches;
    if (query.trimmed().isEmpty())
        return matches;
    ensureLoaded();
    for (const auto &[number, text] : std::as_const(m_texts)) {
        QList<qsizetype> hits = hitsIn(text, query);
        if (hits.isEmpty())
            continue;
        const QString snippet = snippetAround(text, hits.first(), query.size());
        matches.append({number, std::move(hits), snippet});
    }
    return matches;
}

} // namespace topics
