#include "platform/form.h"

#include "platform/icon.h"
#include "platform/label.h"
#include "platform/skindata.h"

#include <QCoreApplication>
#include <QDynamicPropertyChangeEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>

namespace platform {

namespace {

const char *const kFontHeight = "FontHeight";

void applyFontHeight(QWidget *widget)
{
    const QVariant height = widget->property(kFontHeight);
    if (!height.isValid())
        return;
    QFont font = widget->font();
    font.setPixelSize(qAbs(height.toInt()));
    widget->setFont(font);
}

} // namespace

Form::Form(QWidget *parent) : QWidget(parent) {}

void Form::loadStoredForm(const std::function<void()> &setup)
{
    // The stored form sets a control's properties right after making it, and its texts only once
    // every control is made; a font height realised at the end would lay the reading pane's text
    // out two more times. Setup makes no control but this form's, so while it runs every font
    // height set on a widget is this form's. The form's own comes before its children's, so a
    // child that stores a font of its own (the reading pane, Memo1) keeps it and the others
    // inherit the form's.
    QCoreApplication::instance()->installEventFilter(this);
    setup();
    QCoreApplication::instance()->removeEventFilter(this);
    applyStoredSettings();
}

bool Form::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::DynamicPropertyChange && watched->isWidgetType() &&
        static_cast<QDynamicPropertyChangeEvent *>(event)->propertyName() == kFontHeight)
        applyFontHeight(static_cast<QWidget *>(watched));
    return QWidget::eventFilter(watched, event);
}

void Form::applyStoredSettings()
{
    for (Label *label : findChildren<Label *>())
        label->fitText();
    // Tabs drawn as buttons: no tab frame joins the tabs to the page; the skin draws the buttons.
    for (QTabWidget *pages : findChildren<QTabWidget *>()) {
        if (pages->property("TabStyle").toString() == u"tsButtons") {
            pages->setDocumentMode(true);
            pages->tabBar()->setDrawBase(false);
        }
    }

    const QString icon = property("Icon").toString();
    if (!icon.isEmpty())
        setWindowIcon(readIcon(icon));

    const bool fixedBorder = property("BorderStyle").toString() == u"bsSingle";
    if (fixedBorder)
        setFixedSize(size());

    const QStringList icons = property("BorderIcons").toString().split(u',', Qt::SkipEmptyParts);
    if (!icons.isEmpty()) {
        Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (icons.contains(u"biSystemMenu"))
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (icons.contains(u"biMinimize"))
            flags |= Qt::WindowMinimizeButtonHint;
        if (icons.contains(u"biMaximize"))
            flags |= Qt::WindowMaximizeButtonHint;
        setWindowFlags(flags);
    }
    // A single, fixed border: Windows keeps a sizing frame on a fixed-size window unless it has
    // the fixed-size dialog hint; other platforms ignore that hint.
    if (fixedBorder)
        setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);

    // Components whose settings act on the whole form come last, once everything is in place.
    for (SkinData *skin : findChildren<SkinData *>())
        skin->loaded();
}

void Form::setVisible(bool visible)
{
    // Centre once, before the window is first mapped, so it never appears elsewhere first.
    if (visible && !m_positioned && isWindow() &&
        property("Position").toString() == u"poDesktopCenter") {
        m_positioned = true;
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            const QRect desktop = screen->virtualGeometry();
            move(desktop.center() - rect().center());
        }
    }
    QWidget::setVisible(visible);
}

} // namespace platform
