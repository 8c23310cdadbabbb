// The main window as stored: controls, layout, texts, fonts, skin, caption, error display, Exit.
#include "Unit1.h"
#include "guitest.h"
#include "platform/core/exceptions.h"
#include "platform/skindata.h"
#include "platform/statusbar.h"

#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QImageReader>
#include <QRawFont>
#include <QScrollBar>
#include <QTest>
#include <QtEndian>

#include <algorithm>

// Compares a newly built TForm1 with literal expected values: its controls, layout, texts, fonts,
// skin and icon, and how it shows errors and ends. Test functions and their data rows each get
// their own form from init, so a test may change a text or switch the skin without touching the
// next one. Tests that depend on final layout, visibility or focus show the form and wait for it
// to be exposed; the others read it unshown. Because the numbers and strings are written out here,
// an intended change to the form has to be made in this test as well.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { guitest::initApplication(); }
    void init() { m_form = std::make_unique<TForm1>(); }
    void cleanup() { m_form.reset(); }

    void components_data();
    void components();
    void geometry_data();
    void geometry();
    void labelsFitTheirText();
    void window();
    void texts();
    void statusPanels();
    void hiddenVersionField();
    void tabOrder();
    void fontsRenderEveryCharacter();
    void skin();
    void skinSkipsDisableTag();
    void caption();
    void errorDisplay_data();
    void errorDisplay();
    void exitEndsTheProgram_data();
    void exitEndsTheProgram();
    void iconHasNineImages();

private:
    std::unique_ptr<TForm1> m_form;
};

void TestMainWindow::components_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    const std::pair<const char *, const char *> rows[] = {
        {"StatusBar1", "QStatusBar"},   {"Button1", "QPushButton"}, {"Edit_SoftVer", "QLineEdit"},
        {"Button2", "QPushButton"},     {"PageControl1", "QTabWidget"}, {"TabSheet1", "QWidget"},
        {"TabSheet2", "QWidget"},       {"ListBox1", "QListWidget"}, {"Memo1", "QPlainTextEdit"},
        {"SkinData1", "platform::SkinData"}, {"Label1", "QLabel"},  {"Label2", "QLabel"},
    };
    // The control's name also serves as the row's tag, so a failure names the control.
    for (const auto &[name, className] : rows)
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(className);
}

void TestMainWindow::components()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    // The search goes by object name and through all levels, so controls on the tab pages are
    // found as well.
    auto *widget = m_form->findChild<QWidget *>(name);
    QVERIFY(widget);
    // Base classes count too: StatusBar1 passes as a QStatusBar although statusPanels uses it as a
    // platform::StatusBar. On failure the real class is printed.
    QVERIFY2(widget->inherits(className.toLatin1()), widget->metaObject()->className());
    // A control with no parent would be a window of its own; this one must end up in the form.
    QCOMPARE(widget->window(), m_form.get());
}

void TestMainWindow::geometry_data()
{
    QTest::addColumn<QString>("name");
    // Position and size in the parent's coordinates. The rows fit together: the status bar starts
    // at 579 and is 19 high, which gives the form's height of 598.
    QTest::addColumn<QRect>("rect");
    QTest::newRow("PageControl1") << u"PageControl1"_qs << QRect(0, 0, 761, 550);
    QTest::newRow("Label1") << u"Label1"_qs << QRect(24, 554, 105, 20);
    QTest::newRow("Button2") << u"Button2"_qs << QRect(588, 550, 75, 25);
    QTest::newRow("Button1") << u"Button1"_qs << QRect(678, 550, 75, 25);
    QTest::newRow("Edit_SoftVer") << u"Edit_SoftVer"_qs << QRect(606, 506, 121, 28);
    QTest::newRow("StatusBar1") << u"StatusBar1"_qs << QRect(0, 579, 761, 19);
}

void TestMainWindow::geometry()
{
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    // The form has not been shown here, so the constructor alone must have put the control in
    // place.
    QCOMPARE(m_form->findChild<QWidget *>(name)->geometry(), rect);
}

void TestMainWindow::labelsFitTheirText()
{
    // Labels size themselves to their text from their stored place; the donation label's
    // stored width is exactly its text's.
    auto *label2 = m_form->Label2;
    QCOMPARE(label2->pos(), QPoint(288, 136));
    QCOMPARE(label2->height(), 20);
    const int textWidth = label2->fontMetrics().horizontalAdvance(label2->text());
    // Up to two spare pixels are accepted: a text 200 wide allows a label of 200 to 202.
    QVERIFY2(label2->width() >= textWidth && label2->width() <= textWidth + 2,
             qPrintable(QString::number(label2->width())));
    QCOMPARE(m_form->Label1->width(), 105);
}

void TestMainWindow::window()
{
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    QCOMPARE(m_form->size(), QSize(761, 598));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    QCOMPARE(m_form->minimumSize(), QSize(761, 598));
    QCOMPARE(m_form->maximumSize(), QSize(761, 598));
    const Qt::WindowFlags flags = m_form->windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    // Centred on the desktop (within the frame the window system adds).
    const QRect desktop = m_form->screen()->virtualGeometry();
    // The offsets on both axes are added up without their signs: 2 and 2 pass, 3 and 2 do not.
    const QPoint offCentre = m_form->frameGeometry().center() - desktop.center();
    QVERIFY2(offCentre.manhattanLength() <= 4, qPrintable(u"%1,%2"_qs.arg(offCentre.x()).arg(offCentre.y())));
    // The reading page: list on the left, pane filling the rest.
    QCOMPARE(m_form->ListBox1->width(), 289);
    // The list is 289 wide and so covers columns 0 to 288; the pane begins at the next one.
    QCOMPARE(m_form->Memo1->x(), 289);
    // QRect::right() is the last column inside the rectangle, one less than the width when
    // counting from 0.
    QCOMPARE(m_form->Memo1->geometry().right(), m_form->TabSheet1->width() - 1);
    QCOMPARE(m_form->PageControl1->currentWidget(), m_form->TabSheet1);
}

void TestMainWindow::texts()
{
    QCOMPARE(m_form->PageControl1->tabText(0), u"目录"_qs);
    QCOMPARE(m_form->PageControl1->tabText(1), u"关于"_qs);
    QCOMPARE(m_form->Button1->text(), u"退出"_qs);
    QCOMPARE(m_form->Button2->text(), u"软件更新"_qs);
    QCOMPARE(m_form->Label1->text(), u"捐助软件开发者"_qs);
    QCOMPARE(m_form->Label1->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(m_form->Label1->palette().color(QPalette::WindowText), QColor(Qt::blue));
    QCOMPARE(m_form->Label2->text(), u"Oskavel软件 www.oskavel.example"_qs);
    QCOMPARE(m_form->ListBox1->count(), 39);
    QCOMPARE(m_form->ListBox1->sizeHintForRow(0), 20);
    for (const QString &control : {u"ListBox1"_qs, u"Memo1"_qs, u"Edit_SoftVer"_qs}) {
        // Read by name through the property system: a control without the property would give an
        // empty string and fail here.
        QCOMPARE(m_form->findChild<QWidget *>(control)->property("ImeName").toString(),
                 u"中文(简体) - 百度输入法"_qs);
    }
}

void TestMainWindow::statusPanels()
{
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    // The cast is not checked at run time; it relies on the form having created a
    // platform::StatusBar.
    auto *bar = static_cast<platform::StatusBar *>(m_form->StatusBar1);
    const auto &panels = bar->panels();
    QCOMPARE(panels.size(), 2);
    QCOMPARE(panels[0]->text(), u"本软件完全免费,绿色免安装无广告无插件"_qs);
    QCOMPARE(panels[1]->text(), u"Oskavel：实现民族复兴是中华民族近代最伟大的中国梦"_qs);
    QCOMPARE(panels[0]->width(), 250);
    // The last panel runs from where the first ends to the right end of the bar.
    QVERIFY(panels[1]->x() >= panels[0]->geometry().right());
    // Fewer than 12 pixels are allowed between the panels, and again at the right end, to leave
    // room for the bar's own spacing.
    QVERIFY(panels[1]->x() - panels[0]->geometry().right() < 12);
    QVERIFY(bar->width() - 1 - panels[1]->geometry().right() < 12);
    // The bar is 761 wide and the first panel takes 250, which leaves about 511; a panel sized
    // only to its content could fall short of 400.
    QVERIFY(panels[1]->width() > 400);
}

void TestMainWindow::hiddenVersionField()
{
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    QCOMPARE(m_form->Edit_SoftVer->text(), u"1.0.20140302"_qs);
    // This says something only because the form is on screen: in an unshown form isVisible is
    // false for every child.
    QVERIFY(!m_form->Edit_SoftVer->isVisible());
    // Tab never reaches it, however often it is pressed.
    m_form->activateWindow();
    m_form->Button1->setFocus();
    // Twelve presses are more than the five stops that tabOrder expects, so the focus has time to
    // come round again.
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != m_form->Edit_SoftVer);
    }
}

void TestMainWindow::tabOrder()
{
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    m_form->activateWindow();
    m_form->Button1->setFocus();
    // The list starts with the widget that really has the focus, so a setFocus that failed shows
    // up as a wrong first entry.
    QList<QWidget *> order{QApplication::focusWidget()};
    for (int i = 0; i < 4; ++i) {
        // Each Tab goes to whichever widget has the focus by then, as real keyboard input would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order.append(QApplication::focusWidget());
    }
    const QList<QWidget *> expected{m_form->Button1, m_form->Button2,
                                    m_form->PageControl1->tabBar(), m_form->ListBox1,
                                    m_form->Memo1};
    QCOMPARE(order, expected);
}

void TestMainWindow::fontsRenderEveryCharacter()
{
    QCOMPARE(m_form->font().family(), u"微软雅黑"_qs);
    QCOMPARE(m_form->font().pixelSize(), 15);
    QCOMPARE(m_form->Memo1->font().pixelSize(), 19);
    QCOMPARE(m_form->Button1->font().pixelSize(), 15);

    // Gathers what the window displays into one string: the pane, labels, buttons and tabs here,
    // the list rows and status panels below.
    QString shown = m_form->Memo1->toPlainText() + m_form->Label1->text() + m_form->Label2->text() +
                    m_form->Button1->text() + m_form->Button2->text() +
                    m_form->PageControl1->tabText(0) + m_form->PageControl1->tabText(1);
    for (int row = 0; row < m_form->ListBox1->count(); ++row)
        shown += m_form->ListBox1->item(row)->text();
    for (QLabel *panel : static_cast<platform::StatusBar *>(m_form->StatusBar1)->panels())
        shown += panel->text();

    // The face the stored name resolves to has a glyph for every character the window shows.
    const QRawFont face = QRawFont::fromFont(m_form->font(), QFontDatabase::SimplifiedChinese);
    QVERIFY2(face.isValid(), qPrintable(QFontInfo(m_form->font()).family()));
    // Converted to whole code points, so a character stored as two UTF-16 units is looked up once
    // and not as two halves.
    for (const char32_t c : shown.toUcs4()) {
        // A line break in the pane's text is not drawn, so no glyph is asked for.
        if (c == u'\n')
            continue;
        // On failure the code point is printed in hexadecimal with at least four digits, so "A"
        // would read U+0041.
        QVERIFY2(face.supportsCharacter(c),
                 qPrintable(u"U+%1 in %2"_qs.arg(uint(c), 4, 16, QChar(u'0')).arg(face.familyName())));
    }
}

void TestMainWindow::skin()
{
    auto *skin = m_form->findChild<platform::SkinData *>(u"SkinData1"_qs);
    QVERIFY(skin->active());
    // Asks whether the control would appear if the form were shown; isVisible would be false here
    // in any case, since the form is not.
    QVERIFY(!skin->isVisibleTo(m_form.get()));
    QCOMPARE(skin->property("DisableTag").toInt(), 99);
    QCOMPARE(skin->property("Version").toString(), u"5.60.03.29"_qs);
    QCOMPARE(skin->property("SkinStore").toString(), u"(Good)"_qs);
    QVERIFY(!m_form->styleSheet().isEmpty());
    // The skin marks the controls it covers with a "skin" property that names their kind. For the
    // tab control and the pane the mark sits on an inner part, the tab bar and the scroll bar.
    QCOMPARE(m_form->Button1->property("skin").toString(), u"xcButton"_qs);
    QCOMPARE(m_form->StatusBar1->property("skin").toString(), u"xcStatusBar"_qs);
    QCOMPARE(m_form->PageControl1->tabBar()->property("skin").toString(), u"xcTab"_qs);
    QCOMPARE(m_form->Memo1->verticalScrollBar()->property("skin").toString(), u"xcScrollbar"_qs);
    QVERIFY(!m_form->ListBox1->property("skin").isValid()); // no list kind among SkinControls

    // Switching off has to undo both effects: the form's style sheet and the marks on the
    // controls.
    skin->setActive(false);
    QVERIFY(m_form->styleSheet().isEmpty());
    QVERIFY(!m_form->Button1->property("skin").isValid());
}

void TestMainWindow::skinSkipsDisableTag()
{
    auto *skin = m_form->findChild<platform::SkinData *>(u"SkinData1"_qs);
    auto *tagged = new QPushButton(m_form.get());
    // 99 is the DisableTag value checked in skin(); a control whose Tag equals it is to be left
    // out.
    tagged->setProperty("Tag", 99);
    auto *plain = new QPushButton(m_form.get());
    skin->setActive(false);
    // The two buttons were added after the form was built, so the skin is switched off and on
    // again to make it go over the controls once more.
    skin->setActive(true);
    QVERIFY(!tagged->property("skin").isValid());
    // The untagged button shows that the second pass did reach new controls, so the missing mark
    // on the other comes from its tag.
    QCOMPARE(plain->property("skin").toString(), u"xcButton"_qs);
}

void TestMainWindow::caption()
{
    QCOMPARE(m_form->windowTitle(), u"Quillmere1.0.20140302"_qs);
    QCOMPARE(SoftId, u"quillmere"_qs);
    // The caption follows whatever version text the form stores.
    m_form->Edit_SoftVer->setText(u"2.1.20990101"_qs);
    // Called by hand with the form as sender, to build the caption again from the changed text.
    m_form->FormCreate(m_form.get());
    QCOMPARE(m_form->windowTitle(), u"Quillmere2.1.20990101"_qs);
}

void TestMainWindow::errorDisplay_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    // Only the last character decides: a code above 46, the full stop itself, gets a full stop
    // added, and 46 or below leaves the message alone. Here "d" is 100 and gets one, while "!" in
    // a later row is 33 and does not.
    QTest::newRow("letter gets a full stop") << u"Resource Resource_0 not found"_qs
                                             << u"Resource Resource_0 not found."_qs;
    QTest::newRow("full stop kept") << u"Done."_qs << u"Done."_qs;
    QTest::newRow("code below 46 kept") << u"Stop!"_qs << u"Stop!"_qs;
    QTest::newRow("hyphen (45) kept") << u"a-"_qs << u"a-"_qs;
    QTest::newRow("slash (47) gets one") << u"a/"_qs << u"a/."_qs;
    QTest::newRow("Chinese gets one") << u"出错"_qs << u"出错."_qs;
    // With no last character to look at, nothing is added, and a box with empty text is still
    // expected.
    QTest::newRow("empty") << QString() << QString();
}

void TestMainWindow::errorDisplay()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    m_form->show();
    // Has to exist before the handler throws, so that it is there when the message box opens.
    guitest::MessageBoxWatcher watcher;
    bool after = false;
    // The exception must not leave invokeHandler, which turns it into the message box; otherwise
    // the checks below would not be reached.
    platform::invokeHandler([&] {
        throw platform::Exception(message);
        after = true;
    });
    QCOMPARE(watcher.seen().count, 1);
    QCOMPARE(watcher.seen().title, u"Quillmere"_qs);
    QCOMPARE(watcher.seen().icon, QMessageBox::Critical);
    QCOMPARE(watcher.seen().text, shown);
    // Still false, because the throw abandons the rest of the handler.
    QVERIFY(!after);
    // The program goes on.
    QVERIFY(m_form->isVisible());
}

void TestMainWindow::exitEndsTheProgram_data()
{
    QTest::addColumn<bool>("byButton");
    QTest::newRow("Exit button") << true;
    QTest::newRow("close box") << false;
}

void TestMainWindow::exitEndsTheProgram()
{
    QFETCH(bool, byButton);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    // The message loop runs until the window closes; a stray timer would end it otherwise.
    bool timedOut = false;
    // Queued with no delay, so it runs once exec has started. Closing the window before that would
    // leave no running loop to end.
    QTimer::singleShot(0, m_form.get(), [&] {
        if (byButton)
            QTest::mouseClick(m_form->Button1, Qt::LeftButton);
        else
            m_form->close(); // what the window system's close box asks for
    });
    // Turns a loop that does not end into a failure after ten seconds instead of a hang.
    QTimer::singleShot(10000, qApp, [&] {
        timedOut = true;
        QCoreApplication::quit();
    });
    QApplication::exec();
    QVERIFY(!timedOut);
    QVERIFY(!m_form->isVisible());
}

void TestMainWindow::iconHasNineImages()
{
    QFile file(u":/icons/quillmere.ico"_qs);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray ico = file.readAll();
    // The file's numbers are little-endian; the helper reads two bytes at a given offset correctly
    // whatever the machine's byte order.
    auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(ico.constData() + at); };
    QCOMPARE(u16(2), 1); // icon
    // The number of images, which must agree with the nine pairs listed below.
    QCOMPARE(u16(4), 9);
    // Side length and bits per pixel, in the order of the entries in the file; the comparison goes
    // by position, so reordering the images fails too.
    const QList<std::pair<int, int>> expected{{32, 4}, {16, 4}, {48, 8}, {32, 8}, {16, 8},
                                              {64, 32}, {48, 32}, {32, 32}, {16, 32}};
    for (int i = 0; i < 9; ++i) {
        // The entries follow a 6-byte header and take 16 bytes each, so the third, with i = 2,
        // starts at 6 + 32 = 38.
        const qsizetype entry = 6 + 16 * i;
        // One byte holds the width and the next the height. The cast to quint8 keeps values of 128
        // and above from turning negative where char is signed.
        QCOMPARE(int(quint8(ico[entry])), expected[i].first);
        QCOMPARE(int(quint8(ico[entry + 1])), expected[i].first);
        QCOMPARE(int(u16(entry + 6)), expected[i].second);
    }
    // The window shows the images Qt's own .ico reader picks: the 32-bit one of every size.
    const QIcon icon = m_form->windowIcon();
    const QIcon byQt(u":/icons/quillmere.ico"_qs);
    auto sizes = [](const QIcon &of) {
        QList<QSize> list = of.availableSizes();
        // Sorted by width, so that the comparison does not depend on the order in which either
        // icon reports its sizes.
        std::sort(list.begin(), list.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
        return list;
    };
    QCOMPARE(sizes(icon), sizes(byQt));
    // The four sizes that have a 32-bit image in the list above.
    for (const int size : {16, 32, 48, 64}) {
        const QImage ours = icon.pixmap(size).toImage();
        QCOMPARE(ours.size(), QSize(size, size));
        // Compares the images pixel by pixel, so an image of the right size taken from a lower
        // colour depth would be noticed where its pixels differ.
        QVERIFY2(ours == byQt.pixmap(size).toImage(), qPrintable(QString::number(size)));
    }
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
