// The update button and the donation label hand their addresses to the desktop, once a click.
#include "Unit1.h"
#include "guitest.h"
#include "platform/shell.h"
#include "quillmere_settings.h"

#include <QDesktopServices>
#include <QTest>
#include <QUrl>

// Checks which addresses the program hands to the desktop, by registering a recorder as the
// handler for http and https so that no browser starts. The handlers are installed once and
// removed after the last test, while the recorded list is emptied and the form rebuilt before each
// test function or data row. Most tests work a control on the form and then compare the recorded
// addresses; the last calls platform::ShellExecute directly.
class TestLinks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup() { m_form.reset(); }

    void updateButtonOpensUpdatePage();
    void updateAddressFollowsVersionText();
    void updateButtonFromKeyboard();
    void donationLabelOpensDonationPage();
    void donationLabelIgnoresKeys();
    void onlyWebAddressesAreOpened_data();
    void onlyWebAddressesAreOpened();

private:
    // The registered handlers refer to this object, so they have to be unset while it still
    // exists.
    guitest::UrlRecorder m_recorder;
    std::unique_ptr<TForm1> m_form;
};

void TestLinks::initTestCase()
{
    guitest::initApplication();
    // The slot is named by a string and looked up at run time, so renaming it in the recorder
    // would not fail to compile here.
    for (const char *scheme : {"http", "https"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &m_recorder, "open");
}

void TestLinks::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(u"http"_qs);
    QDesktopServices::unsetUrlHandler(u"https"_qs);
}

void TestLinks::init()
{
    // The tests compare absolute counts, so addresses left from an earlier test would spoil them.
    m_recorder.opened.clear();
    m_form = std::make_unique<TForm1>();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void TestLinks::updateButtonOpensUpdatePage()
{
    // The query joins the program's id and the version text with nothing between them.
    const QUrl expected(u"http://www.oskavel.example/?qq=quillmere1.0.20140302"_qs);
    QCOMPARE(QStringLiteral(QUILLMERE_UPDATE_SITE_URL), u"http://www.oskavel.example"_qs);
    QTest::mouseClick(m_form->Button2, Qt::LeftButton);
    QCOMPARE(m_recorder.opened, QList<QUrl>{expected});
    QTest::mouseClick(m_form->Button2, Qt::LeftButton);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(m_recorder.opened, (QList<QUrl>{expected, expected}));
    QVERIFY(m_form->isVisible());
}

void TestLinks::updateAddressFollowsVersionText()
{
    // Changed after the form is built, so the address must be put together at the click and not at
    // start-up.
    m_form->Edit_SoftVer->setText(u"1.1.20991231"_qs);
    QTest::mouseClick(m_form->Button2, Qt::LeftButton);
    QCOMPARE(m_recorder.opened.size(), 1);
    QCOMPARE(m_recorder.opened[0].toString(),
             u"http://www.oskavel.example/?qq=quillmere1.1.20991231"_qs);
    QCOMPARE(m_recorder.opened[0].query(), u"qq=quillmere1.1.20991231"_qs);
}

void TestLinks::updateButtonFromKeyboard()
{
    m_form->activateWindow();
    m_form->Button2->setFocus();
    QTest::keyClick(m_form->Button2, Qt::Key_Space);
    QCOMPARE(m_recorder.opened.size(), 1);
}

void TestLinks::donationLabelOpensDonationPage()
{
    QTest::mouseClick(m_form->Label1, Qt::LeftButton);
    QCOMPARE(m_recorder.opened.size(), 1);
    // Fully encoded, so that percent escapes are compared as written and not in decoded form.
    QCOMPARE(m_recorder.opened[0].toString(QUrl::FullyEncoded),
             QStringLiteral(QUILLMERE_DONATE_URL));
    // A press that ends away from the label is no click.
    QTest::mousePress(m_form->Label1, Qt::LeftButton);
    // The point (-5, -5) lies outside the label, so the count stays at the one from the full
    // click.
    QTest::mouseRelease(m_form->Label1, Qt::LeftButton, {}, QPoint(-5, -5));
    QCOMPARE(m_recorder.opened.size(), 1);
}

void TestLinks::donationLabelIgnoresKeys()
{
    QCOMPARE(m_form->Label1->focusPolicy(), Qt::NoFocus);
    // A buddy would let a mnemonic in the label's text move the focus by keyboard.
    QVERIFY(m_form->Label1->buddy() == nullptr);
    m_form->activateWindow();
    m_form->Button1->setFocus();
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != m_form->Label1);
    }
    // Sent straight to the label although it cannot take the focus, so its own key handling is
    // tested too.
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(m_form->Label1, key);
    QCOMPARE(m_recorder.opened.size(), 0);
}

void TestLinks::onlyWebAddressesAreOpened_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opened");
    QTest::newRow("http") << u"http://www.oskavel.example/?qq=a"_qs << true;
    QTest::newRow("https") << u"https://pay.oskavel.example/d/"_qs << true;
    QTest::newRow("file") << u"file:///etc/passwd"_qs << false;
    QTest::newRow("no scheme") << u"/usr/bin/xterm"_qs << false;
    QTest::newRow("javascript") << u"javascript:alert(1)"_qs << false;
    // The scheme is accepted but the host between the slashes is empty, which is enough for a
    // refusal.
    QTest::newRow("no host") << u"http:///x"_qs << false;
    QTest::newRow("empty") << QString() << false;
}

void TestLinks::onlyWebAddressesAreOpened()
{
    QFETCH(QString, address);
    QFETCH(bool, opened);
    // The recorder receives only http and https, so for the other schemes the return value is what
    // shows the refusal.
    QCOMPARE(platform::ShellExecute(m_form.get(), address), opened);
    QCOMPARE(m_recorder.opened.size(), opened ? 1 : 0);
}

QTEST_MAIN(TestLinks)
#include "tst_links.moc"
