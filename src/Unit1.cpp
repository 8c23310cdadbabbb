/*
 * Builds the main window and connects each button, list, key and pane-menu command to a handler
 * taking a Sender. Selecting a row loads a topic into Memo1, and that text is what printing,
 * reading aloud and the marks then work on. The constructor fixes the order: widgets first, then
 * the pane helpers, the commands and the speech reader, and FormCreate last. Handlers do little
 * themselves and pass the work to the helper objects. Marks1 is shared by find hits and the
 * sentence being read, and speech signals lead back to handlers that refresh the menu.
 */
#include "Unit1.h"

#include "platform/application.h"
#include "platform/shell.h"
#include "print/printservice.h"
#include "quillmere_settings.h"
#include "reader/findbox.h"
#include "reader/hitmarks.h"
#include "reader/panemarks.h"
#include "reader/panemenu.h"
#include "reader/panewatch.h"
#include "reader/panezoom.h"
#include "reader/readingmark.h"
#include "speech/speechreader.h"
#include "topics/topicstore.h"

#include <QAction>
#include <QActionGroup>
#include <QMessageBox>
#include <QShortcut>

// Filled through Application.CreateForm(Form1) in main(); null before that.
TForm1 *Form1 = nullptr;
// Empty until FormCreate sets it; Button2Click puts it into the update address.
QString SoftId;

namespace {

// What goes wrong while the print preview draws its pages goes to the default error display.
void showError(const std::exception &error)
{
    platform::Application::instance().ShowException(error);
}

} // namespace

TForm1::TForm1(QWidget *parent) : platform::Form(parent)
{
    // setupUi() has to run before anything below, because the bindings and helpers use the widgets
    // it creates.
    loadStoredForm([this] { setupUi(this); });

    // The stored event bindings.
    platform::bindEvent(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    platform::bindEvent(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    platform::bindEvent(Label1, &platform::Label::clicked, this, &TForm1::Label1Click);
    // Bound to the selection change rather than to a click, so arrow keys and the setCurrentRow()
    // call in FindBoxChoose load a topic too.
    platform::bindEvent(ListBox1, &QListWidget::itemSelectionChanged, this, &TForm1::ListBox1Click);

    // The reader's helpers: their keys, and the pane's context menu that shows them.
    Zoom1 = new reader::PaneZoom(Memo1);
    // Must exist before the first bindCommand() call that has a menu text, since that call adds to
    // it. The order of the calls below is the order of the menu.
    PaneMenu1 = new reader::PaneMenu(Memo1);
    Marks1 = new reader::PaneMarks(Memo1);
    bindCommand(QKeySequence::Find, &TForm1::FindShortcut, tr("查找…"));
    bindCommand(QKeySequence::FindNext, &TForm1::FindNextShortcut);
    PaneMenu1->addSeparator();
    bindCommand(QKeySequence(Qt::CTRL | Qt::Key_Plus), &TForm1::ZoomInShortcut, tr("放大"));
    // A second key for the same handler; with no menu text it adds no second menu entry.
    bindCommand(QKeySequence(Qt::CTRL | Qt::Key_Equal), &TForm1::ZoomInShortcut);
    bindCommand(QKeySequence(Qt::CTRL | Qt::Key_Minus), &TForm1::ZoomOutShortcut, tr("缩小"));
    bindCommand(QKeySequence(Qt::CTRL | Qt::Key_0), &TForm1::ZoomResetShortcut, tr("原始大小"));
    PaneMenu1->addSeparator();
    bindCommand(QKeySequence::Print, &TForm1::PrintShortcut, tr("打印本题…"));
    // An empty key sequence makes a command that is reached from the menu only.
    bindCommand({}, &TForm1::MenuPreviewClick, tr("打印预览…"));
    bindCommand(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), &TForm1::PrintAllShortcut,
                tr("打印全册…"));
    bindCommand({}, &TForm1::MenuPreviewAllClick, tr("全册打印预览…"));
    bindCommand(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P), &TForm1::PrintCardShortcut,
                tr("打印应急卡…"));
    bindCommand({}, &TForm1::MenuPreviewCardClick, tr("应急卡打印预览…"));
    PaneMenu1->addSeparator();
    Speech1 = new reader::SpeechReader(this);
    platform::bindEvent(Speech1, &reader::SpeechReader::sentenceStarted, this,
                        &TForm1::SpeechSentence);
    platform::bindEvent(Speech1, &reader::SpeechReader::stateChanged, this,
                        &TForm1::SpeechStateChange);
    platform::bindEvent(Speech1, &reader::SpeechReader::unavailable, this,
                        &TForm1::SpeechUnavailable);
    // This item and the next are kept because SpeechStateChange rewrites their texts as reading
    // starts, pauses and stops.
    m_readItem = bindCommand(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_U),
                             &TForm1::ReadAloudShortcut, tr("朗读"));
    m_pauseItem = bindCommand(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I),
                              &TForm1::PauseReadingShortcut, tr("暂停朗读"));
    PaneMenu1->beginSubmenu(tr("朗读速度"));
    // The index of each item must equal the integer value of its Speed enumerator:
    // SpeechStateChange picks the item to check with int(Speech1->speed()).
    m_speedItems[0] = bindCommand({}, &TForm1::MenuSpeedSlowClick, tr("慢"));
    m_speedItems[1] = bindCommand({}, &TForm1::MenuSpeedNormalClick, tr("正常"));
    m_speedItems[2] = bindCommand({}, &TForm1::MenuSpeedFastClick, tr("快"));
    PaneMenu1->endSubmenu();
    // An action group is exclusive by default, so checking one speed unchecks the other two.
    auto *speeds = new QActionGroup(this);
    for (QAction *item : m_speedItems) {
        item->setCheckable(true);
        speeds->addAction(item);
    }
    // Reading stops whenever the pane no longer shows what it reads (it keeps places in the text).
    platform::bindEvent(new reader::PaneWatch(Memo1), &reader::PaneWatch::interrupted, this,
                        &TForm1::Memo1Change);
    // Esc stops the reading only where the reader is: in the pane.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), Memo1);
    escape->setContext(Qt::WidgetShortcut);
    platform::bindEvent(escape, &QShortcut::activated, this, &TForm1::StopReadingShortcut);
    // Called once by hand to give the items their first texts and check marks. It needs Speech1,
    // Marks1 and all five kept items, so it cannot move further up.
    SpeechStateChange(Speech1);

    platform::invokeHandler([this] { FormCreate(this); });
}

// Routes a key and a menu entry to one handler, either of which may be left out. Returns null when
// there is no menu text, so a caller that keeps the result must pass one.
QAction *TForm1::bindCommand(const QKeySequence &keys, Handler handler, const QString &menuText)
{
    if (!keys.isEmpty()) {
        auto *shortcut = new QShortcut(keys, this);
        platform::bindEvent(shortcut, &QShortcut::activated, this, handler);
    }
    if (menuText.isEmpty())
        return nullptr;
    QAction *item = PaneMenu1->addCommand(menuText, keys);
    platform::bindEvent(item, &QAction::triggered, this, handler);
    return item;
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
    // The box is made on first use and then kept, so its signals are bound only once.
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
    // The order of the tests matters: the pointer is checked before it is used. With no box, a
    // hidden box or no next hit to choose, the command opens the box instead.
    if (!FindBox1 || !FindBox1->isVisible() || !FindBox1->chooseNext())
        FindShortcut(Sender);
}

void TForm1::FindBoxChoose(QObject * /*Sender*/)
{
    // The user asked for this topic: make its row current, and the topic loads as on a click.
    ListBox1->setCurrentRow(FindBox1->chosenTopic() - 1);
    // Marking comes after the row change, because ListBox1Click replaces the pane's text. For
    // topic 5, row 4 becomes current, the handler loads 4 + 1 = 5, and only then are the hits
    // marked in the new text.
    reader::markHits(Marks1, FindBox1->query());
}

void TForm1::FindBoxClose(QObject * /*Sender*/)
{
    reader::markHits(Marks1, QString());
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

// Row 0 is a real topic, hence the >= 0 test; the index is -1 when no row is chosen.
reader::PrintJob TForm1::paneJob() const
{
    // What the pane shows: the chosen topic, or the introduction while no row is chosen.
    return reader::paneJob(platform::Application::instance().title(), Memo1->toPlainText(),
                           ListBox1->itemIndex() >= 0);
}

// The row count serves as the number of topics, as row i stands for topic i + 1.
reader::PrintJob TForm1::handbookJob() const
{
    return reader::handbookJob(platform::Application::instance().title(), Edit_SoftVer->text(),
                               ListBox1->count());
}

reader::PrintJob TForm1::cardJob() const
{
    return reader::cardJob(platform::Application::instance().title(), Edit_SoftVer->text());
}

void TForm1::PrintShortcut(QObject * /*Sender*/)
{
    reader::printService().printWithDialog(paneJob(), this);
}

void TForm1::PrintAllShortcut(QObject * /*Sender*/)
{
    reader::printService().printWithDialog(handbookJob(), this);
}

void TForm1::MenuPreviewClick(QObject * /*Sender*/)
{
    reader::printService().previewWithDialog(paneJob(), this, showError);
}

void TForm1::MenuPreviewAllClick(QObject * /*Sender*/)
{
    reader::printService().previewWithDialog(handbookJob(), this, showError);
}

void TForm1::PrintCardShortcut(QObject * /*Sender*/)
{
    reader::printService().printWithDialog(cardJob(), this);
}

void TForm1::MenuPreviewCardClick(QObject * /*Sender*/)
{
    reader::printService().previewWithDialog(cardJob(), this, showError);
}

void TForm1::ReadAloudShortcut(QObject * /*Sender*/)
{
    // The same command starts and stops: in any state but Idle, Paused included, it ends the
    // reading.
    if (Speech1->state() != reader::SpeechReader::State::Idle) {
        Speech1->stop();
        return;
    }
    // The selection when there is one, else everything the pane shows, heading included.
    const QTextCursor selection = Memo1->textCursor();
    if (selection.hasSelection()) {
        // The start is passed along because SpeechSentence marks sentence positions in the whole
        // pane without adding an offset. A selection from 120 to 150 gives mid(120, 30) with start
        // 120. selectionStart() is the lower end whichever way the user dragged.
        const int start = selection.selectionStart();
        Speech1->read(Memo1->toPlainText().mid(start, selection.selectionEnd() - start), start);
    } else {
        Speech1->read(Memo1->toPlainText());
    }
}

void TForm1::StopReadingShortcut(QObject * /*Sender*/)
{
    Speech1->stop();
}

void TForm1::Memo1Change(QObject * /*Sender*/)
{
    Speech1->stop();
}

void TForm1::PauseReadingShortcut(QObject * /*Sender*/)
{
    // The key is a shortcut separate from the menu item, so disabling the item does not block it,
    // and pause() can be called while the reader is idle.
    if (Speech1->state() == reader::SpeechReader::State::Paused)
        Speech1->resume();
    else
        Speech1->pause();
}

void TForm1::MenuSpeedSlowClick(QObject * /*Sender*/)
{
    Speech1->setSpeed(reader::SpeechReader::Speed::Slow);
}

void TForm1::MenuSpeedNormalClick(QObject * /*Sender*/)
{
    Speech1->setSpeed(reader::SpeechReader::Speed::Normal);
}

void TForm1::MenuSpeedFastClick(QObject * /*Sender*/)
{
    Speech1->setSpeed(reader::SpeechReader::Speed::Fast);
}

void TForm1::SpeechSentence(QObject * /*Sender*/)
{
    // The handler gets only a Sender, so the sentence is fetched from the reader.
    const reader::Sentence sentence = Speech1->current();
    reader::markReading(Marks1, sentence.start, sentence.length);
}

void TForm1::SpeechStateChange(QObject * /*Sender*/)
{
    const auto state = Speech1->state();
    m_readItem->setText(state == reader::SpeechReader::State::Idle ? tr("朗读") : tr("停止朗读"));
    m_pauseItem->setText(state == reader::SpeechReader::State::Paused ? tr("继续朗读")
                                                                      : tr("暂停朗读"));
    m_pauseItem->setEnabled(state != reader::SpeechReader::State::Idle);
    // setChecked() does not emit triggered, so this does not call the speed handlers again.
    m_speedItems[int(Speech1->speed())]->setChecked(true);
    // The mark is reset only on Idle, with a zero length; a paused reading keeps its sentence
    // marked.
    if (state == reader::SpeechReader::State::Idle)
        reader::markReading(Marks1, 0, 0);
}

void TForm1::SpeechUnavailable(QObject * /*Sender*/)
{
    QMessageBox::information(this, platform::Application::instance().title(), Speech1->problem());
}
