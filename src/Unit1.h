#pragma once

#include "platform/form.h"
#include "print/printjob.h"
#include "ui_Unit1.h"

#include <QString>

class QAction;
class QShortcut;

namespace reader {
class FindBox;
class PaneMarks;
class PaneMenu;
class PaneZoom;
class SpeechReader;
} // namespace reader

// The main window. Its controls, their settings and texts, the topic rows, the introduction and
// the skin are the stored form (Unit1.ui); this class adds the event handlers, and the reader's
// helpers: finding across the handbook, zooming the reading pane, printing and reading aloud,
// each run by its keys and from the pane's context menu.
class TForm1 : public platform::Form, public Ui::TForm1
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm1)

public:
    explicit TForm1(QWidget *parent = nullptr);

    void FormCreate(QObject *Sender);
    void Button1Click(QObject *Sender);
    void Button2Click(QObject *Sender);
    void Label1Click(QObject *Sender);
    void ListBox1Click(QObject *Sender);

    void FindShortcut(QObject *Sender);
    void FindNextShortcut(QObject *Sender);
    void FindBoxChoose(QObject *Sender);
    void FindBoxClose(QObject *Sender);
    void ZoomInShortcut(QObject *Sender);
    void ZoomOutShortcut(QObject *Sender);
    void ZoomResetShortcut(QObject *Sender);
    void PrintShortcut(QObject *Sender);
    void PrintAllShortcut(QObject *Sender);
    void MenuPreviewClick(QObject *Sender);
    void MenuPreviewAllClick(QObject *Sender);
    void PrintCardShortcut(QObject *Sender);
    void MenuPreviewCardClick(QObject *Sender);
    void ReadAloudShortcut(QObject *Sender);
    void StopReadingShortcut(QObject *Sender);
    void PauseReadingShortcut(QObject *Sender);
    void MenuSpeedSlowClick(QObject *Sender);
    void MenuSpeedNormalClick(QObject *Sender);
    void MenuSpeedFastClick(QObject *Sender);
    void SpeechSentence(QObject *Sender);
    void SpeechStateChange(QObject *Sender);
    void SpeechUnavailable(QObject *Sender);
    void Memo1Change(QObject *Sender);

    // The find box; none before the first use of Ctrl+F or F3.
    reader::FindBox *findBox() const { return FindBox1; }
    // The reader that reads the pane aloud.
    reader::SpeechReader *speechReader() const { return Speech1; }

private:
    using Handler = void (TForm1::*)(QObject *);
    // Binds keys (none for a menu item only) and, when `menuText` is given, an item of the pane's
    // context menu that shows them, to a handler. Returns the item, if any.
    QAction *bindCommand(const QKeySequence &keys, Handler handler, const QString &menuText = {});
    // What the print commands print: what the pane shows, the whole handbook, or the emergency
    // card.
    reader::PrintJob paneJob() const;
    reader::PrintJob handbookJob() const;
    reader::PrintJob cardJob() const;

    // The reader's helpers, named as the stored form names its controls; the window owns them
    // (the zoom and the menu through the pane).
    reader::FindBox *FindBox1 = nullptr; // created on first use of Ctrl+F or F3
    reader::PaneZoom *Zoom1 = nullptr;
    reader::PaneMenu *PaneMenu1 = nullptr;
    reader::PaneMarks *Marks1 = nullptr; // the find hits and the sentence being read
    reader::SpeechReader *Speech1 = nullptr; // its speech engine is made on first use

    // The reading commands' items, whose texts and checks follow the reading.
    QAction *m_readItem = nullptr;
    QAction *m_pauseItem = nullptr;
    QAction *m_speedItems[3] = {};
};

extern TForm1 *Form1;

// The product identifier, set when the main window is created.
extern QString SoftId;
