#include "Unit1.h"

#include "platform/application.h"
#include "platform/shell.h"
#include "quillmere_settings.h"
#include "reader/findbox.h"
#include "reader/hitmarks.h"
#include "reader/panemenu.h"
#include "reader/panezoom.h"
#include "reader/printing.h"
#include "topics/topicstore.h"

#include <QAction>
#include <QShortcut>

TForm1 *Form1 = nullptr;
QString SoftId;

TForm1::TForm1(QWidget *parent) : platform::Form(parent)
{
    setupUi(this);
    applyStoredSettings();

    // The stored event bindings.
    platform::bindEvent(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    platform::bindEvent(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    platform::bindEvent(Label1, &platform::Label::clicked, this, &TForm1::Label1Click);
    platform::bindEvent(ListBox1, &QListWidget::itemSelectionChanged, this, &TForm1::ListBox1Click);

    // The reader's helpers: their keys, and the pane's context menu that shows them.
    Zoom1 = new reader::PaneZoom(Memo1);
    PaneMenu1 = new reader::PaneMenu(Memo1);
    bindCommand(QKeySequence::Find, &TForm1::FindShortcut, tr("查找…"));
    bindCommand(QKeySequence::FindNext, &TForm1::FindNextShortcut);
    PaneMenu1->addSeparator();
    bindCommand(QKeySequence(Qt::CTRL | Qt::Key_Plus), &TForm1::ZoomInShortcut, tr("放大"));
    bindCommand(QKeySequence(Qt::CTRL | Qt::Key_Equal), &TForm1::ZoomInShortcut);
    bindCommand(QKeySequence(Qt::CTRL | Qt::Key_Minus), &TForm1::ZoomOutShortcut, tr("缩小"));
    bindCommand(QKeySequence(Qt::CTRL | Qt::Key_0), &TForm1::ZoomResetShortcut, tr("原始大小"));
    PaneMenu1->addSeparator();
    bindCommand(QKeySequence::Print, &TForm1::PrintShortcut, tr("打印本题…"));
    bindCommand({}, &TForm1::MenuPreviewClick, tr("打印预览…"));
    bindCommand(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), &TForm1::PrintAllShortcut,
                tr("打印全册…"));
    bindCommand({}, &TForm1::MenuPreviewAllClick, tr("全册打印预览…"));

    platform::invokeHandler([this] { FormCreate(this); });
}

void TForm1::bindCommand(const QKeySequence &keys, Handler handler, const QString &menuText)
{
    if (!keys.isEmpty()) {
        auto *shortcut = new QShortcut(keys, this);
        platform::bindEvent(shortcut, &QShortcut::activated, this, handler);
    }
    if (!menuText.isEmpty()) {
        QAction *item = PaneMenu1->addCommand(menuText, keys);
        platform::bindEvent(item, &QAction::triggered, this, handler);
    }
}

void TForm1::FormCreate(QObject * /*Sender*/)
{
    SoftId = QStringLiteral("quillmere");
    setWindowTitle(QStringLiteral("Quillmere") + Edit_SoftVer->text());
}

void TForm1::Button1Click(QObject * /*Sender*/)
{
    close();
}

void TForm1::Button2Click(QObject * /*Sender*/)
{
    const QString address = QStringLiteral(QUILLMERE_UPDATE_SITE_URL) + QStringLiteral("/?qq=") +
                            SoftId + Edit_SoftVer->text();
    platform::ShellExecute(this, address);
}

void TForm1::Label1Click(QObject * /*Sender*/)
{
    platform::ShellExecute(this, QStringLiteral(QUILLMERE_DONATE_URL));
}

void TForm1::ListBox1Click(QObject * /*Sender*/)
{
    // Row i shows topic i + 1; with no row selected this asks for topic 0, which has no text.
    const QString text = topics::LoadTopicText(ListBox1->itemIndex() + 1);
    Memo1->setPlainText(text);
}

void TForm1::FindShortcut(QObject * /*Sender*/)
{
    if (!FindBox1) {
        FindBox1 = new reader::FindBox(ListBox1, this);
        platform::bindEvent(FindBox1, &reader::FindBox::topicChosen, this,
                            &TForm1::FindBoxChoose);
        platform::bindEvent(FindBox1, &reader::FindBox::closed, this, &TForm1::FindBoxClose);
    }
    FindBox1->open();
}

void TForm1::FindNextShortcut(QObject *Sender)
{
    if (!FindBox1 || !FindBox1->isVisible() || !FindBox1->chooseNext())
        FindShortcut(Sender);
}

void TForm1::FindBoxChoose(QObject * /*Sender*/)
{
    // The user asked for this topic: make its row current, and the topic loads as on a click.
    ListBox1->setCurrentRow(FindBox1->chosenTopic() - 1);
    reader::markHits(Memo1, FindBox1->query());
}

void TForm1::FindBoxClose(QObject * /*Sender*/)
{
    reader::markHits(Memo1, QString());
}

void TForm1::ZoomInShortcut(QObject * /*Sender*/)
{
    Zoom1->zoomIn();
}

void TForm1::ZoomOutShortcut(QObject * /*Sender*/)
{
    Zoom1->zoomOut();
}

void TForm1::ZoomResetShortcut(QObject * /*Sender*/)
{
    Zoom1->reset();
}

reader::PrintJob TForm1::paneJob() const
{
    // What the pane shows: the chosen topic, or the introduction while no row is chosen.
    return reader::paneJob(platform::Application::instance().title(), Memo1->toPlainText(),
                           ListBox1->itemIndex() >= 0);
}

reader::PrintJob TForm1::handbookJob() const
{
    return reader::handbookJob(platform::Application::instance().title(), Edit_SoftVer->text(),
                               ListBox1->count());
}

void TForm1::PrintShortcut(QObject * /*Sender*/)
{
    reader::printWithDialog(paneJob(), this);
}

void TForm1::PrintAllShortcut(QObject * /*Sender*/)
{
    reader::printWithDialog(handbookJob(), this);
}

void TForm1::MenuPreviewClick(QObject * /*Sender*/)
{
    reader::previewWithDialog(paneJob(), this);
}

void TForm1::MenuPreviewAllClick(QObject * /*Sender*/)
{
    reader::previewWithDialog(handbookJob(), this);
}
