#include "platform/application.h"

#include "platform/core/exceptions.h"
#include "platform/translations.h"
#include "quillmere_settings.h"

#include <QApplication>
#include <QFont>
#include <QMessageBox>

namespace platform {

namespace {

// The stored fonts name the Windows face; elsewhere the same text must render with an installed
// CJK face instead of empty boxes.
void installFontSubstitutes()
{
    const QStringList cjkFaces{
        QStringLiteral("Microsoft YaHei"),    QStringLiteral("Noto Sans CJK SC"),
        QStringLiteral("Noto Sans SC"),       QStringLiteral("Source Han Sans SC"),
        QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("PingFang SC"),
        QStringLiteral("Hiragino Sans GB"),   QStringLiteral("SimHei"),
    };
    QFont::insertSubstitutions(QStringLiteral("微软雅黑"), cjkFaces);
}

} // namespace

Application &Application::instance()
{
    static Application application;
    return application;
}

void Application::Initialize()
{
    if (!QCoreApplication::instance()) {
        // The program reads no command line; the toolkit gets the program name only.
        static int argc = 1;
        static char programName[] = "quillmere";
        static char *argv[] = {programName, nullptr};
        m_app = std::make_unique<QApplication>(argc, argv);
    }
    // Wayland compositors find the window's desktop entry (its icon, its launcher) by this id;
    // without it Qt announces the program name. X11's WM_CLASS stays the application name.
    QGuiApplication::setDesktopFileName(QStringLiteral(QUILLMERE_APP_ID));
    installFontSubstitutes();
    installTranslations();
}

void Application::setTitle(const QString &title)
{
    m_title = title;
    QCoreApplication::setApplicationName(title);
}

void Application::adoptForm(std::unique_ptr<QWidget> form)
{
    if (!m_mainForm)
        m_mainForm = std::move(form);
    else
        form.release()->setParent(m_mainForm.get(), Qt::Window);
}

int Application::Run()
{
    if (m_mainForm)
        m_mainForm->show();
    const int result = QApplication::exec();
    // Forms, then the toolkit's application object, go while the toolkit is still whole: this
    // object itself lives until static destruction, after the toolkit's own statics are gone.
    m_mainForm.reset();
    m_app.reset();
    return result;
}

QString Application::displayMessage(const QString &message)
{
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + u'.';
    return message;
}

void Application::ShowException(const std::exception &error)
{
    const auto *own = dynamic_cast<const Exception *>(&error);
    const QString message = own ? own->message() : QString::fromUtf8(error.what());
    QMessageBox::critical(m_mainForm.get(), m_title, displayMessage(message));
}

} // namespace platform
