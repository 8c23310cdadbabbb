/*
 * Rebuilds its label panels from two parallel lists whenever either is set, so texts and widths
 * may arrive in either order. The texts alone decide how many panels there are.
 */
#include "platform/statusbar.h"

namespace platform {

StatusBar::StatusBar(QWidget *parent) : QStatusBar(parent)
{
    setSizeGripEnabled(false);
}

void StatusBar::setPanelWidths(const QStringList &widths)
{
    m_widths = widths;
    rebuild();
}

void StatusBar::setPanelTexts(const QStringList &texts)
{
    m_texts = texts;
    rebuild();
}

void StatusBar::rebuild()
{
    for (QLabel *panel : std::as_const(m_panels)) {
        removeWidget(panel);
        delete panel;
    }
    m_panels.clear();
    for (qsizetype i = 0; i < m_texts.size(); ++i) {
        auto *panel = new QLabel(m_texts[i], this);
        panel->setObjectName(QStringLiteral("Panel%1").arg(i));
        panel->setAccessibleName(m_texts[i]);
        const bool last = i + 1 == m_texts.size();
        // A missing or non-numeric width reads as 0; the last panel gets stretch instead.
        if (!last)
            panel->setFixedWidth(m_widths.value(i).toInt());
        addWidget(panel, last ? 1 : 0);
        m_panels.append(panel);
    }
}

} // namespace platform
