#pragma once

#include <QWidget>

namespace platform {

// Base of the program's windows. The stored form (a Designer file) carries, besides Qt's own
// properties, the original settings that Qt has no property for, as dynamic properties:
//   on the form:  BorderStyle ("bsSingle": fixed size), BorderIcons ("biSystemMenu,biMinimize"),
//                 Position ("poDesktopCenter"), Icon (the window icon: an .ico resource)
//   on any widget: FontHeight (negative: character height in pixels)
//   on page controls: TabStyle ("tsButtons": tabs drawn as buttons)
// applyStoredSettings() realises them once the stored form is loaded.
class Form : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Form)

public:
    explicit Form(QWidget *parent = nullptr);

    void setVisible(bool visible) override;

protected:
    void applyStoredSettings();

private:
    bool m_positioned = false;
};

} // namespace platform
