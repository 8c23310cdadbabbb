#pragma once

#include <QLabel>
#include <QList>
#include <QStatusBar>
#include <QStringList>

namespace platform {

// A status bar of text panels, left to right. Each panel but the last has its stored width;
// the last runs to the right end of the bar whatever width it stores.
class StatusBar : public QStatusBar
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StatusBar)
    Q_PROPERTY(QStringList PanelWidths READ panelWidths WRITE setPanelWidths)
    Q_PROPERTY(QStringList PanelTexts READ panelTexts WRITE setPanelTexts)

public:
    explicit StatusBar(QWidget *parent = nullptr);

    QStringList panelWidths() const { return m_widths; }
    void setPanelWidths(const QStringList &widths);
    QStringList panelTexts() const { return m_texts; }
    void setPanelTexts(const QStringList &texts);

    const QList<QLabel *> &panels() const { return m_panels; }

private:
    void rebuild();

    QStringList m_widths;
    QStringList m_texts;
    QList<QLabel *> m_panels;
};

} // namespace platform
