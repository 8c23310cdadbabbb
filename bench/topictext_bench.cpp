// topics::LoadTopicText for all 39 topics against the bare code page 936 decode of the same
// bytes (a QStringDecoder("GBK") made for each text, as a reader of one stored text would); and
// one find query across the 39 texts against a bare case-insensitive count in the same texts.
// Repetitions are interleaved at random; the table compares their medians.
#include "stats.h"
#include "topics/topicsearch.h"
#include "topics/topicstore.h"

#include <QByteArray>
#include <QResource>
#include <QStringDecoder>

#include <benchmark/benchmark.h>

#include <iostream>
#include <map>
#include <string>
#include <vector>

// Google Benchmark's `for (auto _ : state)` loop: the variable only counts the iterations, which
// the static analyzer takes for a value stored and never read.
// NOLINTBEGIN(clang-analyzer-deadcode.DeadStores)
namespace {

constexpr int kTopics = 39;

void BM_LoadTopicText(benchmark::State &state)
{
    for (auto _ : state) {
        for (int topic = 1; topic <= kTopics; ++topic)
            benchmark::DoNotOptimize(topics::LoadTopicText(topic));
    }
}
BENCHMARK(BM_LoadTopicText)->Unit(benchmark::kMicrosecond);

void BM_DecodeGbk(benchmark::State &state)
{
    std::vector<QByteArray> stored;
    for (int topic = 1; topic <= kTopics; ++topic) {
        const QResource resource(QStringLiteral(":/RCDATA/RESOURCE_%1").arg(topic));
        stored.push_back(resource.uncompressedData());
    }
    for (auto _ : state) {
        for (const QByteArray &bytes : stored) {
            QStringDecoder decoder("GBK");
            benchmark::DoNotOptimize(QString(decoder.decode(bytes)));
        }
    }
}
BENCHMARK(BM_DecodeGbk)->Unit(benchmark::kMicrosecond);

// Queries a reader might type: a Chinese word in many topics, one in a few, a Latin word in one.
const QString kQueries[] = {QStringLiteral("报警"), QStringLiteral("电梯"), QStringLiteral("aed")};

void BM_FindQuery(benchmark::State &state)
{
    topics::TopicSearch search(&topics::LoadTopicText, kTopics);
    search.find(kQueries[0]); // the index is built on first use, once a run
    for (auto _ : state) {
        for (const QString &query : kQueries)
            benchmark::DoNotOptimize(search.find(query));
    }
    state.SetItemsProcessed(state.iterations() * benchmark::IterationCount(std::size(kQueries)));
}
BENCHMARK(BM_FindQuery)->Unit(benchmark::kMicrosecond);

void BM_BareCount(benchmark::State &state)
{
    std::vector<QString> texts;
    for (int topic = 1; topic <= kTopics; ++topic)
        texts.push_back(topics::LoadTopicText(topic));
    for (auto _ : state) {
        for (const QString &query : kQueries) {
            for (const QString &text : texts)
                benchmark::DoNotOptimize(text.count(query, Qt::CaseInsensitive));
        }
    }
}
BENCHMARK(BM_BareCount)->Unit(benchmark::kMicrosecond);

// Shows the usual console report on standard error and keeps each benchmark's median.
class MedianReporter : public benchmark::ConsoleReporter
{
public:
    MedianReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run> &reports) override
    {
        ConsoleReporter::ReportRuns(reports);
        for (const Run &run : reports) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.function_name] = run.GetAdjustedCPUTime();
        }
    }
    std::map<std::string, double> medians;
};

} // namespace
// NOLINTEND(clang-analyzer-deadcode.DeadStores)

int main(int argc, char *argv[])
{
    std::vector<char *> args{argv[0]};
    std::string repetitions = "--benchmark_repetitions=20";
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    std::string minTime = "--benchmark_min_time=0.05";
    std::string aggregates = "--benchmark_display_aggregates_only=true";
    // The table compares processor time: on a busy machine the wall clock also counts the time
    // this process waited for others.
    for (std::string *arg : {&repetitions, &interleave, &minTime, &aggregates})
        args.push_back(arg->data());
    for (int i = 1; i < argc; ++i) // later flags win
        args.push_back(argv[i]);
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());

    MedianReporter reporter;
    reporter.SetOutputStream(&std::cerr);
    reporter.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double ours = reporter.medians["BM_LoadTopicText"];
    const double bare = reporter.medians["BM_DecodeGbk"];
    if (ours <= 0 || bare <= 0) {
        std::cerr << "topic text bench: a benchmark did not run\n";
        return 1;
    }
    const double ratio = ours / bare;
    bench::printRow("topics::LoadTopicText, all 39 topics (median µs)", bench::format("%.1f", ours),
                    bench::format("%.1f", bare), bench::format("%.2f", ratio), "≤ 2.0",
                    bench::within(ratio, 2.0));

    // Per query: the benchmarks time three queries an iteration.
    const double perQuery = reporter.medians["BM_FindQuery"] / std::size(kQueries);
    const double barePerQuery = reporter.medians["BM_BareCount"] / std::size(kQueries);
    if (perQuery <= 0 || barePerQuery <= 0) {
        std::cerr << "find bench: a benchmark did not run\n";
        return 1;
    }
    bench::printRow("Find, one query across all 39 topics (median µs)",
                    bench::format("%.1f", perQuery), bench::format("%.1f", barePerQuery),
                    bench::format("%.2f", perQuery / barePerQuery), "< 1000 µs",
                    bench::within(perQuery, 1000.0));
    return 0;
}
