#pragma once

#include <QHash>
#include <QStringList>
#include <QWidget>

namespace platform {

// The skin component. It sits on a form, invisible, with its settings stored in the form; once
// Active, it skins the form and those of its controls whose kind is listed in SkinControls and
// whose Tag is not DisableTag.
//
// The skin (SkinStream names it, a resource) is in our own format: Qt style sheet rules grouped
// under "[kind]" headings, one kind a section, "[sfMainform]" for the form itself. Rules select
// their widgets with the property that marks them, e.g. `QPushButton[skin="xcButton"] { ... }`.
class SkinData : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SkinData)
    Q_PROPERTY(bool Active READ active WRITE setActive)
    Q_PROPERTY(QString SkinFormtype MEMBER m_skinFormtype WRITE setSkinFormtype)
    Q_PROPERTY(QStringList SkinControls MEMBER m_skinControls WRITE setSkinControls)
    Q_PROPERTY(QStringList Options MEMBER m_options WRITE setOptions)
    Q_PROPERTY(int DisableTag MEMBER m_disableTag WRITE setDisableTag)
    Q_PROPERTY(bool MenuUpdate MEMBER m_menuUpdate WRITE setMenuUpdate)
    Q_PROPERTY(bool MenuMerge MEMBER m_menuMerge WRITE setMenuMerge)
    Q_PROPERTY(QStringList Skin3rd MEMBER m_skin3rd WRITE setSkin3rd)
    Q_PROPERTY(QString SkinStore MEMBER m_skinStore WRITE setSkinStore)
    Q_PROPERTY(QString Version MEMBER m_version WRITE setVersion)
    Q_PROPERTY(QString SkinStream MEMBER m_skinStream WRITE setSkinStream)

public:
    explicit SkinData(QWidget *parent = nullptr);

    bool active() const { return m_active; }
    // Skins the form when active and the form is loaded; takes the skin off when set inactive.
    void setActive(bool active);

    // The form's stored settings are all in place: an active skin applies now.
    void loaded();

    void setSkinFormtype(const QString &value) { m_skinFormtype = value; }
    void setSkinControls(const QStringList &value) { m_skinControls = value; }
    void setOptions(const QStringList &value) { m_options = value; }
    void setDisableTag(int value) { m_disableTag = value; }
    void setMenuUpdate(bool value) { m_menuUpdate = value; }
    void setMenuMerge(bool value) { m_menuMerge = value; }
    void setSkin3rd(const QStringList &value) { m_skin3rd = value; }
    void setSkinStore(const QString &value) { m_skinStore = value; }
    void setVersion(const QString &value) { m_version = value; }
    void setSkinStream(const QString &value) { m_skinStream = value; }

    // The skin kind of a widget: from the stock table of toolkit classes, then from Skin3rd
    // ("ClassName=kind"); empty when the skin knows no kind for it.
    QString kindOf(const QWidget *widget) const;

    // The skin's sections by kind, parsed from the skin text.
    static QHash<QString, QString> parseSkin(const QString &skin);

private:
    QWidget *form() const; // the form the component sits on
    void apply();
    void remove();

    bool m_active = false;
    bool m_loaded = false;
    QString m_skinFormtype;
    QStringList m_skinControls;
    QStringList m_options;
    int m_disableTag = -1;
    bool m_menuUpdate = true;
    bool m_menuMerge = false;
    QStringList m_skin3rd;
    QString m_skinStore;
    QString m_version;
    QString m_skinStream;
};

} // namespace platform
