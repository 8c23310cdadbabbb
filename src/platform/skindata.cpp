/*
 * Turns a skin text into one style sheet for the whole form and marks the widgets its rules
 * select. Activation and the end of loading may come in either order; whichever comes second
 * applies the skin. Applying joins the sections for the form and the listed kinds, marks the
 * matching widgets and then sets the sheet; removal clears both sheet and marks.
 */
#include "platform/skindata.h"

#include <QAbstractScrollArea>
#include <QFile>
#include <QVariant>

namespace platform {

namespace {

// Must match the attribute name that the skin's selectors test.
const char *const kSkinProperty = "skin";

// The stock table: toolkit classes and the skin kind that draws them, most specific first.
struct StockEntry
{
    const char *className;
    const char *kind;
};
constexpr StockEntry kStockTable[] = {
    {"QMenuBar", "xcMainMenu"},         {"QMenu", "xcPopupMenu"},
    {"QToolBar", "xcToolbar"},          {"QComboBox", "xcCombo"},
    {"QCheckBox", "xcCheckBox"},        {"QRadioButton", "xcRadioButton"},
    {"QProgressBar", "xcProgress"},     {"QScrollBar", "xcScrollbar"},
    {"QLineEdit", "xcEdit"},            {"QPlainTextEdit", "xcEdit"},
    {"QTextEdit", "xcEdit"},            {"QToolButton", "xcSpeedButton"},
    {"QPushButton", "xcButton"},        {"QAbstractSpinBox", "xcSpin"},
    {"QGroupBox", "xcGroupBox"},        {"QStatusBar", "xcStatusBar"},
    {"QTabWidget", "xcTab"},            {"QTabBar", "xcTab"},
    {"QSlider", "xcTrackBar"},          {"QDockWidget", "xcControlbar"},
};

} // namespace

SkinData::SkinData(QWidget *parent) : QWidget(parent)
{
    // Hidden explicitly, so that showing the form does not show this child with it.
    setVisible(false);
}

void SkinData::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    // Until the settings are in place only the flag is kept; loaded() acts on it.
    if (!m_loaded)
        return;
    if (active)
        apply();
    else
        remove();
}

void SkinData::loaded()
{
    m_loaded = true;
    if (m_active)
        apply();
}

QString SkinData::kindOf(const QWidget *widget) const
{
    for (const StockEntry &entry : kStockTable) {
        // inherits() accepts subclasses too: a QSpinBox gets "xcSpin" through QAbstractSpinBox.
        if (widget->inherits(entry.className))
            return QString::fromLatin1(entry.kind);
    }
    const QString className = QString::fromLatin1(widget->metaObject()->className());
    for (const QString &line : m_skin3rd) {
        const qsizetype eq = line.indexOf(u'=');
        // Here the class name must match exactly, without subclasses: "MyEdit=xcEdit" serves
        // MyEdit alone. A line with no "=" or nothing before it is passed over.
        if (eq > 0 && QStringView(line).first(eq) == className)
            return line.mid(eq + 1);
    }
    return {};
}

QHash<QString, QString> SkinData::parseSkin(const QString &skin)
{
    QHash<QString, QString> sections;
    QString current;
    for (const QString &line : skin.split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
            current = trimmed.mid(1, trimmed.size() - 2);
            continue;
        }
        // Text before the first heading is dropped; a repeated heading adds to its earlier
        // section.
        if (!current.isEmpty())
            sections[current] += line + u'\n';
    }
    return sections;
}

QWidget *SkinData::form() const
{
    return parentWidget() ? parentWidget()->window() : nullptr;
}

void SkinData::apply()
{
    QWidget *form = this->form();
    if (!form)
        return;
    QFile file(m_skinStream);
    if (!file.open(QIODevice::ReadOnly))
        return; // no skin stored: the form keeps the toolkit's look
    const QHash<QString, QString> sections = parseSkin(QString::fromUtf8(file.readAll()));

    QString sheet = sections.value(m_skinFormtype);
    for (const QString &kind : std::as_const(m_skinControls))
        sheet += sections.value(kind);

    for (QWidget *widget : form->findChildren<QWidget *>()) {
        // A widget without a Tag reads as 0, which the default DisableTag of -1 leaves skinned.
        if (widget == this || widget->property("Tag").toInt() == m_disableTag)
            continue;
        const QString kind = kindOf(widget);
        if (!kind.isEmpty() && m_skinControls.contains(kind))
            widget->setProperty(kSkinProperty, kind);
    }
    // The marks are set before the sheet because Qt does not re-evaluate property selectors when a
    // property changes later.
    form->setProperty(kSkinProperty, m_skinFormtype);
    form->setStyleSheet(sheet);
    // The style sheet turns a styled scroll area's viewport fill off; give it back so
    // the viewport stays opaque and scrolling moves pixels instead of repainting it whole.
    for (QAbstractScrollArea *area : form->findChildren<QAbstractScrollArea *>()) {
        // Polishing now lets the style sheet make its change to the viewport first; a later polish
        // would undo the next line.
        area->ensurePolished();
        area->viewport()->setAutoFillBackground(true);
    }
}

void SkinData::remove()
{
    QWidget *form = this->form();
    if (!form)
        return;
    form->setStyleSheet(QString());
    form->setProperty(kSkinProperty, QVariant());
    // An invalid QVariant removes the dynamic property altogether.
    for (QWidget *widget : form->findChildren<QWidget *>())
        widget->setProperty(kSkinProperty, QVariant());
}

} // namespace platform
