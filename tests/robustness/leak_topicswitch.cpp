// Switching topics many times on the real window keeps memory flat. The normal run makes 10,000
// switches and compares resident memory after 1,000 and after all of them; under valgrind (fewer
// switches, QUILLMERE_LEAK_SWITCHES) memcheck reports what leaked, and under AddressSanitizer its
// leak checker does, so there the resident-memory comparison is skipped: both tools hold freed
// memory back on purpose.
#include "../guitest.h"
#include "Unit1.h"
#include "topics/topicstore.h"

#include "../lib/residentmemory.h"

#include <QTest>

#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#else
#define RUNNING_ON_VALGRIND 0
#endif

#if defined(__SANITIZE_ADDRESS__)
#define QUILLMERE_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILLMERE_UNDER_ASAN 1
#endif
#endif
#ifndef QUILLMERE_UNDER_ASAN
#define QUILLMERE_UNDER_ASAN 0
#endif

namespace {

constexpr qint64 kMiB = qint64{1024} * 1024;

int switchCount()
{
    bool ok = false;
    const int count = qEnvironmentVariableIntValue("QUILLMERE_LEAK_SWITCHES", &ok);
    return ok && count > 0 ? count : 10000;
}

} // namespace

class TestLeakTopicSwitch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { guitest::initApplication(); }
    void switchingKeepsMemoryFlat();
};

void TestLeakTopicSwitch::switchingKeepsMemoryFlat()
{
    const int total = switchCount();
    const int warmUp = qMin(1000, total);

    auto form = std::make_unique<TForm1>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    const int rows = form->ListBox1->count();
    QCOMPARE(rows, 39);

    // Row by row through the list, round and round, letting the window repaint after each.
    int row = -1;
    auto switchTopics = [&](int count) {
        for (int i = 0; i < count; ++i) {
            row = (row + 1) % rows;
            form->ListBox1->setCurrentRow(row);
            QCoreApplication::processEvents();
        }
    };

    switchTopics(warmUp);
    const qint64 afterWarmUp = testlib::residentBytes();
    switchTopics(total - warmUp);
    const qint64 afterAll = testlib::residentBytes();

    // The switches really happened: the pane shows the last topic picked.
    QCOMPARE(form->ListBox1->currentRow(), (total - 1) % rows);
    QCOMPARE(form->Memo1->toPlainText(),
             topics::LoadTopicText(row + 1).replace(u"\r\n"_qs, u"\n"_qs));
    form.reset();

    if (total > warmUp)
        qInfo("%d switches; resident memory after %d: %lld KiB, after %d: %lld KiB (growth %lld KiB)",
              total, warmUp, afterWarmUp / 1024, total, afterAll / 1024,
              (afterAll - afterWarmUp) / 1024);
    else
        qInfo("%d switches; resident memory after them: %lld KiB", total, afterAll / 1024);
    if (RUNNING_ON_VALGRIND || QUILLMERE_UNDER_ASAN)
        QSKIP("resident memory is not comparable under valgrind or AddressSanitizer; their leak "
              "checkers report instead");
    if (total < 10000)
        QSKIP("fewer than 10,000 switches: too few to compare resident memory");
    QVERIFY(afterWarmUp > 0 && afterAll > 0);
    QVERIFY2(afterAll - afterWarmUp < kMiB,
             qPrintable(QStringLiteral("resident memory grew by %1 KiB between switch %2 and %3")
                            .arg((afterAll - afterWarmUp) / 1024).arg(warmUp).arg(total)));
}

QTEST_MAIN(TestLeakTopicSwitch)
#include "leak_topicswitch.moc"
