// The toolkit's own texts in the system's language: the error box's button, the reading pane's
// and the find box's context menus, the print dialogs. The program's own texts stay as stored.
// CTest runs this once under LANG=C and once under LANG=zh_CN.UTF-8, naming the language it
// expects in QUILLMERE_EXPECT_LANGUAGE ("en" or "zh").
#include "Unit1.h"
#include "guitest.h"
#include "platform/core/exceptions.h"
#include "reader/findbox.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QLocale>
#include <QMenu>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTest>

class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void texts_data();
    void texts();

private:
    QString shown(const QString &what);
    bool m_chinese = false;
};

void TestTranslations::initTestCase()
{
    const QString expected = qEnvironmentVariable("QUILLMERE_EXPECT_LANGUAGE");
    QVERIFY2(expected == u"en" || expected == u"zh", "QUILLMERE_EXPECT_LANGUAGE is en or zh");
    m_chinese = expected == u"zh";
    // The run's locale is the one it claims to test.
    QCOMPARE(QLocale::system().language() == QLocale::Chinese, m_chinese);
    guitest::initApplication();
}

void TestTranslations::texts_data()
{
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("chinese");
    QTest::newRow("error box button") << u"OK"_qs << u"确定"_qs;
    QTest::newRow("pane menu: copy") << u"&Copy"_qs << u"复制(&C)"_qs;
    QTest::newRow("pane menu: select all") << u"Select All"_qs << u"全选"_qs;
    QTest::newRow("pane menu: the reader's print item") << u"打印本题…"_qs << u"打印本题…"_qs;
    QTest::newRow("find box menu: paste") << u"&Paste"_qs << u"粘贴(&P)"_qs;
    QTest::newRow("print dialog") << u"Print"_qs << u"打印"_qs;
    QTest::newRow("print preview") << u"Print Preview"_qs << u"打印预览"_qs;
    QTest::newRow("window's own caption")
        << u"Quillmere1.0.20140302"_qs << u"Quillmere1.0.20140302"_qs;
}

void TestTranslations::texts()
{
    QFETCH(QString, english);
    QFETCH(QString, chinese);
    QCOMPARE(shown(QString::fromLatin1(QTest::currentDataTag())), m_chinese ? chinese : english);
}

namespace {

// The text of a context menu's item (without the keys shown after a tab), found by its
// toolkit name, by the keys it shows, or, for the program's own items, by its text.
QString menuItem(QWidget *target, const QString &name)
{
    const QPoint at(10, 10);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &event);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QString text;
    for (const QAction *action : menu ? menu->actions() : QList<QAction *>()) {
        if (action->objectName() == name || action->text() == name ||
            action->text().section(u'\t', 1) == name)
            text = action->text().section(u'\t', 0, 0);
    }
    if (menu)
        menu->close();
    return text;
}

// The title of a print dialog of the given kind, as it opens.
template <class Dialog> QString dialogTitle()
{
    QPrinter printer;
    Dialog dialog(&printer);
    return dialog.windowTitle();
}

} // namespace

QString TestTranslations::shown(const QString &what)
{
    TForm1 form;
    form.show();
    if (what == u"error box button") {
        guitest::MessageBoxWatcher boxes;
        platform::invokeHandler([] { throw platform::Exception(QStringLiteral("出错")); });
        return boxes.seen().buttons.join(u',');
    }
    if (what == u"pane menu: copy")
        return menuItem(form.Memo1->viewport(), QStringLiteral("edit-copy"));
    if (what == u"pane menu: select all")
        return menuItem(form.Memo1->viewport(), QStringLiteral("select-all"));
    if (what == u"pane menu: the reader's print item")
        return menuItem(form.Memo1->viewport(), QStringLiteral("打印本题…"));
    if (what == u"find box menu: paste") {
        form.FindShortcut(&form);
        return menuItem(form.findBox()->Edit_Query,
                        QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText));
    }
    if (what == u"print dialog")
        return dialogTitle<QPrintDialog>();
    if (what == u"print preview")
        return dialogTitle<QPrintPreviewDialog>();
    return form.windowTitle();
}

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
