#pragma once

#include <QWidget>

#include <functional>

namespace platform {

// Base of the program's windows. The stored form (a Designer file) carries, besides Qt's own
// properties, the original settings that Qt has no property for, as dynamic properties:
//   on the form:  BorderStyle ("bsSingle": fixed size), BorderIcons ("biSystemMenu,biMinimize"),
//                 Position ("poDesktopCenter"), Icon (the window icon: an .ico resource)
//   on any widget: FontHeight (negative: character height in pixels)
//   on page controls: TabStyle ("tsButtons": tabs drawn as buttons)
// loadStoredForm() makes the controls and realises those settings: a font height as soon as its
// control is made, before any text is laid out in it (as a form read from its stream sets each
// property as it reads it), the others once every control is in place.
class Form : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Form)

public:
    explicit Form(QWidget *parent = nullptr);

    void setVisible(bool visible) override;

protected:
    // Runs `setup` (the Designer form's setupUi) and realises the stored settings.
    void loadStoredForm(const std::function<void()> &setup);

private:
    void applyStoredSettings();
    bool eventFilter(QObject *watched, QEvent *event) override;

    bool m_positioned = false;
};

} // namespace platform
