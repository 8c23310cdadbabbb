/*
 * Builds a window with a list beside a text pane, filled from the UTF-8 texts in baretexts.h, and
 * registers fallback faces for the one font family it asks for.
 */
#include "barewindow.h"

#include "baretexts.h"

#include <QFont>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>

namespace bench {

namespace {

QFont formFont(int pixelSize)
{
    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace

BareWindow::BareWindow(QWidget *parent)
    : QWidget(parent), m_list(new QListWidget), m_text(new QPlainTextEdit)
{
    // The list inherits this 15 px font; the text pane gets its own 19 px one below.
    setFont(formFont(15));
    resize(761, 598);

    for (const char *row : kBareRows)
        m_list->addItem(QString::fromUtf8(row));
    m_list->setFixedWidth(289);

    m_text->setFont(formFont(19));
    m_text->setPlainText(QString::fromUtf8(kBareIntroduction));

    // Both panes were made without a parent: adding them to the window's layout makes the window
    // their owner, which deletes them.
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_list);
    layout->addWidget(m_text);
}

void installBareFontSubstitutes()
{
    QFont::insertSubstitutions(
        QStringLiteral("微软雅黑"),
        {QStringLiteral("Microsoft YaHei"), QStringLiteral("Noto Sans CJK SC"),
         QStringLiteral("Noto Sans SC"), QStringLiteral("Source Han Sans SC"),
         QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("PingFang SC"),
         QStringLiteral("Hiragino Sans GB"), QStringLiteral("SimHei")});
}

} // namespace bench
