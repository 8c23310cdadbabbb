// The program's plugin services (printing, reading aloud) are all reached one way: a plugin that
// cannot be found is an error for the window's error display, saying what is missing and where
// it was looked for, and the same for every service.
#include "platform/core/programplugin.h"

#include <QTest>

namespace {

// A service no plugin provides.
class AbsentService
{
public:
    virtual ~AbsentService() = default;
};

} // namespace

#define ABSENT_SERVICE_IID "org.oskavel.Quillmere.Tests.AbsentService/1"
Q_DECLARE_INTERFACE(AbsentService, ABSENT_SERVICE_IID)

class TestProgramPlugin : public QObject
{
    Q_OBJECT

private slots:
    void missingPluginIsAnError();
};

void TestProgramPlugin::missingPluginIsAnError()
{
    const platform::ProgramPlugin plugin{u"测试组件"_qs, u"quillmere_absent"_qs,
                                         u"../nowhere/quillmere_absent"_qs};
    // Twice: a failed load is not kept as if it had succeeded.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            platform::programService<AbsentService>(plugin, u"无法测试："_qs);
            QFAIL("a missing plugin gave a service");
        } catch (const platform::Exception &error) {
            QVERIFY2(error.message().startsWith(u"无法测试：找不到测试组件“"_qs),
                     qPrintable(error.message()));
            QVERIFY2(error.message().contains(u"quillmere_absent"_qs),
                     qPrintable(error.message()));
        }
    }
}

QTEST_GUILESS_MAIN(TestProgramPlugin)
#include "tst_programplugin.moc"
