#pragma once

// Shared by the window's test suites: the application set up as the program sets it up, a
// watcher that reads (and dismisses) error boxes, and a stand-in for the browser.

#include "platform/application.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>

namespace guitest {

inline void initApplication()
{
    auto &application = platform::Application::instance();
    application.Initialize();
    application.setMainFormOnTaskbar(true);
    application.setTitle(QStringLiteral("Quillmere"));
}

struct SeenBox
{
    int count = 0;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
};

// Polls for modal message boxes while the test runs, records each and closes it, so a test can
// trigger an error box and then look at what it showed.
class MessageBoxWatcher
{
public:
    MessageBoxWatcher()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            ++m_seen.count;
            m_seen.title = box->windowTitle();
            m_seen.text = box->text();
            m_seen.icon = box->icon();
            m_seen.buttons.clear();
            for (const QAbstractButton *button : box->buttons())
                m_seen.buttons.append(button->text());
            box->done(QMessageBox::Ok);
        });
        m_timer.start();
    }
    const SeenBox &seen() const { return m_seen; }

private:
    QTimer m_timer;
    SeenBox m_seen;
};

// Answers the modal windows that come up while a test runs (a dialog's own exec() blocks the
// test): `answer` gets each one once it is the active modal window, and again whenever it becomes
// that once more (after a box it opened). An answer must not wait: it closes the window, or posts
// input to it (pressKey), and returns.
class ModalAnswerer
{
public:
    explicit ModalAnswerer(std::function<void(QWidget *)> answer) : m_answer(std::move(answer))
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || modal == m_last)
                return;
            m_last = modal;
            m_answer(modal);
        });
        m_timer.start();
    }

    // Posts a key press and release to the window's focused control.
    static void pressKey(QWidget *window, Qt::Key key)
    {
        QWidget *target = window->focusWidget() ? window->focusWidget() : window;
        QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
        QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
    }

private:
    std::function<void(QWidget *)> m_answer;
    QPointer<QWidget> m_last;
    QTimer m_timer;
};

// Stands in for the browser: records every address the desktop is asked to open, once set as the
// handler of a scheme with QDesktopServices::setUrlHandler(scheme, recorder, "open").
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened.append(url); }
};

} // namespace guitest
