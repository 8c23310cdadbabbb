#pragma once

// Shared by the window's test suites: the application set up as the program sets it up, a
// watcher that reads (and dismisses) error boxes, and a stand-in for the browser.

#include "platform/application.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QUrl>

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
            box->done(QMessageBox::Ok);
        });
        m_timer.start();
    }
    const SeenBox &seen() const { return m_seen; }

private:
    QTimer m_timer;
    SeenBox m_seen;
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
