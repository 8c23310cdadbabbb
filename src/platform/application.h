#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <exception>
#include <memory>
#include <utility>

class QApplication;

namespace platform {

// The application object: title, main form, message loop and the default error display.
// There is one, as on the platform this program was designed for; instance() reaches it.
class Application
{
    Q_DISABLE_COPY_MOVE(Application)

public:
    static Application &instance();

    // Creates the toolkit's application object (unless a test harness made one already) with
    // no command-line arguments, makes the window fonts resolve to installed CJK faces, and
    // loads the toolkit's own texts in the system's language.
    void Initialize();

    bool mainFormOnTaskbar() const { return m_mainFormOnTaskbar; }
    void setMainFormOnTaskbar(bool onTaskbar) { m_mainFormOnTaskbar = onTaskbar; }

    // Captions the application's own windows, such as the error box. It is never appended to
    // window captions (window managers would show "Caption — Title").
    const QString &title() const { return m_title; }
    void setTitle(const QString &title);

    // Creates a form; the first one created becomes the main form, owned by the application.
    template <class TFormClass>
    void CreateForm(TFormClass *&reference)
    {
        auto form = std::make_unique<TFormClass>();
        reference = form.get();
        adoptForm(std::move(form));
    }
    QWidget *mainForm() const { return m_mainForm.get(); }

    // Shows the main form and runs the message loop until it closes; then releases the forms.
    int Run();

    // The default error display: a critical message box captioned with the title.
    void ShowException(const std::exception &error);

    // The message as the error box shows it: a full stop is appended when the last character's
    // code is above that of the full stop.
    static QString displayMessage(const QString &message);

private:
    Application() = default;
    void adoptForm(std::unique_ptr<QWidget> form);

    std::unique_ptr<QApplication> m_app;
    std::unique_ptr<QWidget> m_mainForm;
    QString m_title;
    bool m_mainFormOnTaskbar = false;
};

// Runs an event handler; what it throws ends the handler and goes to the default error display,
// so that nothing is thrown through the toolkit's signal code.
template <class Handler>
void invokeHandler(Handler &&handler) noexcept
{
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception &error) {
        Application::instance().ShowException(error);
    }
}

// Binds a control's event (a signal) to a form's handler that takes the sending control.
template <class Sender, class Signal, class Form>
QMetaObject::Connection bindEvent(Sender *sender, Signal signal, Form *form,
                                  void (Form::*handler)(QObject *))
{
    return QObject::connect(sender, signal, form, [form, handler, sender] {
        invokeHandler([&] { (form->*handler)(sender); });
    });
}

} // namespace platform
