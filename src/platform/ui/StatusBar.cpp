/*
 * Shows texts in a row of framed labels and keeps their widths in step with each panel's size
 * mode. A Panel wraps one QLabel that is a child of the bar; its size setters store their value
 * and end in applySize, which turns twips into pixels. Taking the free width depends on the
 * layout's stretch, so switching to or from Spring also goes through placePanel. Double clicks on
 * the labels reach the bar through its event filter.
 */
#include "platform/ui/StatusBar.h"

#include "platform/AppError.h"
#include "platform/ui/Twips.h"

#include <QEvent>
#include <QLabel>

#include <algorithm>

QString StatusBar::Panel::Text() const
{
    return m_label->text();
}

void StatusBar::Panel::setText(const QString& text)
{
    m_label->setText(text);
    if (m_autoSize == Contents)
        applySize();
}

void StatusBar::Panel::setWidth(int twipsValue)
{
    m_width = twipsValue;
    applySize();
}

void StatusBar::Panel::setMinWidth(int twipsValue)
{
    m_minWidth = twipsValue;
    applySize();
}

void StatusBar::Panel::setAutoSize(int mode)
{
    // The stretch is given when a label is inserted, so just a switch to or from Spring needs
    // placePanel. m_autoSize is set before that call because placePanel reads it.
    const bool springChanged = (mode == Spring) != (m_autoSize == Spring);
    m_autoSize = mode;
    if (springChanged)
        m_bar->placePanel(*this);
    applySize();
}

void StatusBar::Panel::applySize()
{
    const int minimum = twips(m_minWidth);
    switch (m_autoSize) {
    case Spring:
        m_label->setMinimumWidth(minimum);
        // Lifts the maximum that setFixedWidth set in another mode; with it the label could not
        // grow.
        m_label->setMaximumWidth(QWIDGETSIZE_MAX);
        break;
    case Contents: {
        // A 60 pixel text with contents margins of 1 and 1 gets 60 + 2 + 8 = 70 pixels, or the
        // minimum where that is larger.
        const int margins = m_label->contentsMargins().left() + m_label->contentsMargins().right() + 8;
        m_label->setFixedWidth(std::max(minimum, m_label->fontMetrics().horizontalAdvance(m_label->text()) + margins));
        break;
    }
    default:
        m_label->setFixedWidth(std::max(minimum, twips(m_width)));
        break;
    }
}

StatusBar::StatusBar(QWidget* parent)
    : QStatusBar(parent)
{
    setSizeGripEnabled(false);
}

StatusBar::~StatusBar() = default;

StatusBar::Panel& StatusBar::AddPanel(const QString& text, int widthTwips, int autoSize, int minWidthTwips)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("Panel%1").arg(m_panels.size() + 1));
    label->setFrameShape(QFrame::StyledPanel);
    label->setFrameShadow(QFrame::Sunken);
    label->installEventFilter(this);
    m_panels.push_back(std::unique_ptr<Panel>(new Panel(this, label)));
    Panel& panel = *m_panels.back();
    panel.m_width = widthTwips;
    panel.m_minWidth = minWidthTwips;
    panel.m_autoSize = autoSize;
    addWidget(label, autoSize == Spring ? 1 : 0);
    panel.applySize();
    return panel;
}

StatusBar::Panel& StatusBar::Panels(int number)
{
    if (number < 1 || number > PanelCount())
        throw AppError(35600, QStringLiteral("Index außerhalb des gültigen Bereichs"));
    return *m_panels[size_t(number - 1)];
}

// Re-inserts a panel at its place with the stretch of its size mode.
void StatusBar::placePanel(Panel& panel)
{
    int index = 0;
    while (index < PanelCount() && m_panels[size_t(index)].get() != &panel)
        ++index;
    removeWidget(panel.m_label);
    insertWidget(index, panel.m_label, panel.m_autoSize == Spring ? 1 : 0);
    // removeWidget hides the label, so it has to be shown again.
    panel.m_label->show();
}

bool StatusBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (size_t i = 0; i < m_panels.size(); ++i) {
            if (m_panels[i]->m_label == watched) {
                emit PanelDblClick(int(i) + 1);
                return true;
            }
        }
    }
    return QStatusBar::eventFilter(watched, event);
}
