// Printing from the window: what the print dialog offers, what confirming it writes, a write that
// fails, and the pane's context menu with the reader's helpers. The home folder is a fresh one
// for every test, so the documents folder is $HOME/Documents.
#include "../guitest.h"
#include "Unit1.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
#include <QDirIterator>
#include <QMenu>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestPrinting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void dialogDefaults_data();
    void dialogDefaults();
    void enterWritesThePdf();
    void existingFileNeedsConfirmation();
    void writeFailureShowsError();
    void paneMenu();
    void paneMenuPrints_data();
    void paneMenuPrints();
    void cardFromPaneMenu();

private:
    bool noPrinter() const { return QPrinterInfo::availablePrinterNames().isEmpty(); }
    void chooseRow(int row);
    void pressPrint(Qt::KeyboardModifiers modifiers = Qt::ControlModifier);
    QMenu *openPaneMenu();
    bool choosePaneMenuItem(const QString &text);
    QString documents() const { return m_home->filePath(QStringLiteral("Documents")); }
    QStringList filesInHome() const;

    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<TForm1> m_form;
};

void TestPrinting::initTestCase()
{
    guitest::initApplication();
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_DOCUMENTS_DIR");
}

void TestPrinting::init()
{
    // The tests of the dialog's PDF file: where a printer is installed, the dialog offers that.
    static const QByteArrayList needNoPrinter = {
        "dialogDefaults", "enterWritesThePdf", "existingFileNeedsConfirmation",
        "writeFailureShowsError"};
    if (needNoPrinter.contains(QTest::currentTestFunction()) && !noPrinter())
        QSKIP("a printer is installed: the dialog offers it, not a PDF file");
    m_home = std::make_unique<QTemporaryDir>();
    qputenv("HOME", QFile::encodeName(m_home->path()));
    m_form = std::make_unique<TForm1>();
    m_form->show();
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

void TestPrinting::cleanup()
{
    m_form.reset();
    m_home.reset();
}

void TestPrinting::chooseRow(int row)
{
    if (row >= 0)
        m_form->ListBox1->setCurrentRow(row);
    m_form->Memo1->setFocus();
}

// Ctrl+P (with Shift: the whole handbook; with Alt: the emergency card), in the window as the
// active one again.
void TestPrinting::pressPrint(Qt::KeyboardModifiers modifiers)
{
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    QTest::keyClick(m_form.get(), Qt::Key_P, modifiers);
}

// Every file under the home folder but the font cache's, relative to it.
QStringList TestPrinting::filesInHome() const
{
    QStringList files;
    QDirIterator it(m_home->path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = QDir(m_home->path()).relativeFilePath(it.next());
        if (!file.startsWith(u".cache/fontconfig/"))
            files.append(file);
    }
    return files;
}

void TestPrinting::dialogDefaults_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("modifiers"); // with P
    QTest::addColumn<QString>("file");
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("introduction") << -1 << ctrl << u"Quillmere - 简介.pdf"_qs;
    QTest::newRow("topic 13") << 12 << ctrl << u"Quillmere - 13 遇到纵火恐怖袭击怎么办.pdf"_qs;
    QTest::newRow("topic 5, heading ends in ?")
        << 4 << ctrl << u"Quillmere - 5 爆炸物可能放置在公共场所什么地方.pdf"_qs;
    QTest::newRow("topic 14, quotes in heading")
        << 13 << ctrl << u"Quillmere - 14 遇到纵火恐怖袭击“七忌”是什么.pdf"_qs;
    QTest::newRow("handbook") << 12 << int(ctrl | Qt::ShiftModifier) << u"Quillmere - 手册.pdf"_qs;
    QTest::newRow("emergency card")
        << 12 << int(ctrl | Qt::AltModifier) << u"Quillmere - 应急卡.pdf"_qs;
}

// With no printer installed the dialog's choice is a PDF file in the documents folder, named for
// what is printed, on A4 (the C locale measures in metric units). Cancelling writes nothing and
// takes away the documents folder made for the dialog.
void TestPrinting::dialogDefaults()
{
    QFETCH(int, row);
    QFETCH(int, modifiers);
    QFETCH(QString, file);
    chooseRow(row);

    QString dialogClass, outputFile;
    bool folderMade = false;
    QPageLayout layout;
    QPrinter::OutputFormat format = QPrinter::NativeFormat;
    guitest::ModalAnswerer answerer([&](QWidget *modal) {
        dialogClass = QString::fromLatin1(modal->metaObject()->className());
        if (auto *dialog = qobject_cast<QPrintDialog *>(modal)) {
            format = dialog->printer()->outputFormat();
            outputFile = dialog->printer()->outputFileName();
            layout = dialog->printer()->pageLayout();
            folderMade = QDir(documents()).exists();
        }
        static_cast<QDialog *>(modal)->reject();
    });
    pressPrint(Qt::KeyboardModifiers(modifiers));

    QCOMPARE(dialogClass, u"QPrintDialog"_qs);
    QCOMPARE(format, QPrinter::PdfFormat);
    QCOMPARE(outputFile, QDir(documents()).filePath(file));
    QVERIFY(folderMade);
    QCOMPARE(layout.pageSize().id(), QPageSize::A4);
    QCOMPARE(layout.margins(QPageLayout::Millimeter), QMarginsF(20, 20, 20, 12));
    QCOMPARE(filesInHome(), QStringList());
    QVERIFY(!QDir(documents()).exists());
}

void TestPrinting::enterWritesThePdf()
{
    chooseRow(12);
    guitest::ModalAnswerer answerer(
        [](QWidget *modal) { guitest::ModalAnswerer::pressKey(modal, Qt::Key_Return); });
    pressPrint();

    const QString file = u"Documents/Quillmere - 13 遇到纵火恐怖袭击怎么办.pdf"_qs;
    QCOMPARE(filesInHome(), QStringList{file});
    QFile pdf(m_home->filePath(file));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.read(5) == "%PDF-");
    QVERIFY(pdf.size() > 10000);
}

// The dialog asks before replacing a file; "No" keeps it as it was, "Yes" replaces it.
void TestPrinting::existingFileNeedsConfirmation()
{
    QVERIFY(QDir().mkpath(documents()));
    QFile existing(QDir(documents()).filePath(u"Quillmere - 简介.pdf"_qs));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write("kept");
    existing.close();

    for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        int printDialogs = 0;
        QString question;
        guitest::ModalAnswerer answerer([&](QWidget *modal) {
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                question = box->text();
                box->button(answer)->click();
            } else if (++printDialogs == 1) {
                guitest::ModalAnswerer::pressKey(modal, Qt::Key_Return);
            } else {
                // Back in the dialog after "No".
                static_cast<QDialog *>(modal)->reject();
            }
        });
        pressPrint();
        QVERIFY2(question.contains(existing.fileName()), qPrintable(question));
        QVERIFY(existing.open(QIODevice::ReadOnly));
        const QByteArray start = existing.read(5);
        existing.close();
        QCOMPARE(start, answer == QMessageBox::No ? QByteArray("kept") : QByteArray("%PDF-"));
    }
}

// A file that cannot be written gives the error box; nothing is written, the pane keeps its text.
void TestPrinting::writeFailureShowsError()
{
    chooseRow(12);
    const QString text = m_form->Memo1->toPlainText();
    // A file where the documents folder should be: no PDF can be written into it.
    QFile notAFolder(documents());
    QVERIFY(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.close();

    guitest::MessageBoxWatcher boxes;
    guitest::ModalAnswerer answerer([&](QWidget *modal) {
        // Confirmed past the dialog's own checks, as when the file system fails the write.
        if (auto *dialog = qobject_cast<QPrintDialog *>(modal))
            dialog->accept();
    });
    pressPrint();

    QCOMPARE(boxes.seen().count, 1);
    QCOMPARE(boxes.seen().title, u"Quillmere"_qs);
    QCOMPARE(boxes.seen().icon, QMessageBox::Critical);
    const QString target =
        QDir(documents()).filePath(u"Quillmere - 13 遇到纵火恐怖袭击怎么办.pdf"_qs);
    QVERIFY2(boxes.seen().text.startsWith(u"无法保存文件“%1”："_qs.arg(target)),
             qPrintable(boxes.seen().text));
    QCOMPARE(filesInHome(), QStringList{u"Documents"_qs});
    QCOMPARE(m_form->Memo1->toPlainText(), text);
}

QMenu *TestPrinting::openPaneMenu()
{
    QWidget *viewport = m_form->Memo1->viewport();
    const QPoint at(20, 20);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &event);
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

// Opens the pane's menu and chooses the item named `text`; false when there is none.
bool TestPrinting::choosePaneMenuItem(const QString &text)
{
    QMenu *menu = openPaneMenu();
    if (!menu)
        return false;
    const QList<QAction *> actions = menu->actions();
    const auto found = std::find_if(actions.begin(), actions.end(),
                                    [&](const QAction *action) { return action->text() == text; });
    menu->close();
    if (found == actions.end())
        return false;
    (*found)->trigger();
    return true;
}

// The pane's own edit commands, then the reader's, with the keys that run them.
void TestPrinting::paneMenu()
{
    QMenu *menu = openPaneMenu();
    QVERIFY(menu);
    QStringList standard, reader;
    bool ours = false;
    for (const QAction *action : menu->actions()) {
        if (action->text() == u"查找…")
            ours = true;
        if (action->isSeparator())
            continue;
        if (ours)
            reader.append(action->text() + u' ' + action->shortcut().toString());
        else
            standard.append(action->objectName());
    }
    menu->close();
    QVERIFY2(standard.contains(u"edit-copy"_qs) && standard.contains(u"select-all"_qs),
             qPrintable(standard.join(u',')));
    QCOMPARE(reader, (QStringList{u"查找… Ctrl+F"_qs, u"放大 Ctrl++"_qs, u"缩小 Ctrl+-"_qs,
                                  u"原始大小 Ctrl+0"_qs, u"打印本题… Ctrl+P"_qs, u"打印预览… "_qs,
                                  u"打印全册… Ctrl+Shift+P"_qs, u"全册打印预览… "_qs,
                                  u"打印应急卡… Ctrl+Alt+P"_qs, u"应急卡打印预览… "_qs,
                                  u"朗读 Ctrl+Shift+U"_qs, u"暂停朗读 Ctrl+Shift+I"_qs,
                                  u"朗读速度 "_qs}));
    for (const QAction *action : menu->actions())
        QVERIFY(action->isSeparator() || action->shortcut().isEmpty() ||
                action->isShortcutVisibleInContextMenu());
}

void TestPrinting::paneMenuPrints_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("dialogClass");
    QTest::addColumn<QString>("document");
    QTest::addColumn<int>("minimumPages");
    const QString topic = u"Quillmere - 13 遇到纵火恐怖袭击怎么办"_qs;
    const QString handbook = u"Quillmere - 手册"_qs;
    QTest::newRow("print this topic") << u"打印本题…"_qs << u"QPrintDialog"_qs << topic << 0;
    QTest::newRow("preview") << u"打印预览…"_qs << u"QPrintPreviewDialog"_qs << topic << 1;
    QTest::newRow("print all") << u"打印全册…"_qs << u"QPrintDialog"_qs << handbook << 0;
    // The cover, the introduction, the contents and every topic from a page of its own.
    QTest::newRow("preview all") << u"全册打印预览…"_qs << u"QPrintPreviewDialog"_qs << handbook
                                 << 42;
    const QString card = u"Quillmere - 应急卡"_qs;
    QTest::newRow("print card") << u"打印应急卡…"_qs << u"QPrintDialog"_qs << card << 0;
    QTest::newRow("preview card") << u"应急卡打印预览…"_qs << u"QPrintPreviewDialog"_qs << card
                                  << 1;
}

// The menu's print items open the dialogs for what the pane shows or for the handbook; the
// preview shows its pages.
void TestPrinting::paneMenuPrints()
{
    QFETCH(QString, item);
    QFETCH(QString, dialogClass);
    QFETCH(QString, document);
    QFETCH(int, minimumPages);
    chooseRow(12);

    QString seenClass, seenDocument;
    int seenPages = 0;
    guitest::ModalAnswerer answerer([&](QWidget *modal) {
        seenClass = QString::fromLatin1(modal->metaObject()->className());
        if (auto *dialog = qobject_cast<QPrintDialog *>(modal))
            seenDocument = dialog->printer()->docName();
        if (auto *preview = qobject_cast<QPrintPreviewDialog *>(modal)) {
            seenDocument = preview->printer()->docName();
            seenPages = preview->findChild<QPrintPreviewWidget *>()->pageCount();
        }
        static_cast<QDialog *>(modal)->reject();
    });
    QVERIFY(choosePaneMenuItem(item));

    QCOMPARE(seenClass, dialogClass);
    QCOMPARE(seenDocument, document);
    QVERIFY2(minimumPages == 0 ? seenPages == 0 : seenPages >= minimumPages,
             qPrintable(QString::number(seenPages)));
    QCOMPARE(filesInHome(), QStringList());
}

// The emergency card from the pane's menu, confirmed in the dialog: its PDF, and nothing else, in
// the documents folder, read back by check_card.py (one A4 page, every number and section title,
// fonts embedded, sizes).
void TestPrinting::cardFromPaneMenu()
{
    if (!noPrinter())
        QSKIP("a printer is installed: the dialog offers it, not a PDF file");
    chooseRow(12);
    guitest::ModalAnswerer answerer(
        [](QWidget *modal) { guitest::ModalAnswerer::pressKey(modal, Qt::Key_Return); });
    QVERIFY(choosePaneMenuItem(u"打印应急卡…"_qs));

    const QString file = u"Documents/Quillmere - 应急卡.pdf"_qs;
    QCOMPARE(filesInHome(), QStringList{file});
    QProcess check;
    check.setProcessChannelMode(QProcess::MergedChannels);
    check.start(u"python3"_qs, {QStringLiteral(QUILLMERE_SOURCE_DIR "/tests/print/check_card.py"),
                                m_home->filePath(file), QStringLiteral(QUILLMERE_SOURCE_DIR),
                                u"A4"_qs});
    QVERIFY(check.waitForFinished(60000));
    const QByteArray output = check.readAll();
    QVERIFY2(check.exitStatus() == QProcess::NormalExit && check.exitCode() == 0,
             output.constData());
    qInfo("%s", output.constData());
}

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
