/*
 * Lines up square buttons by hand, without a layout. AddButton fixes a button's size and left edge
 * once, while centre sets its top edge then and on every resize. Keys are compared with
 * objectName, so that name must not change after adding.
 */
#include "platform/ui/ToolBar.h"

#include "platform/AppError.h"
#include "platform/ui/Twips.h"

#include <QToolButton>

#include <algorithm>

ToolBar::ToolBar(QWidget* parent)
    : QWidget(parent)
{
}

QToolButton* ToolBar::AddButton(const QString& key, const QString& toolTip, const QIcon& picture,
                                int leftTwips, int sizeTwips)
{
    for (QToolButton* b : m_buttons) {
        if (b->objectName() == key)
            throw AppError(35602, QStringLiteral("Schlüssel ist nicht eindeutig"));
    }
    auto* button = new QToolButton(this);
    button->setObjectName(key);
    button->setToolTip(toolTip);
    button->setIcon(picture);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    const int size = twips(sizeTwips);
    button->resize(size, size);
    button->setIconSize(QSize(size - 8, size - 8));
    // right() is the last pixel inside the button: at 0 and 26 wide it is 25, so the next one
    // starts at 26.
    const int left = leftTwips >= 0 ? twips(leftTwips)
                                    : (m_buttons.empty() ? 0 : m_buttons.back()->geometry().right() + 1);
    button->move(left, 0);
    centre(button);
    connect(button, &QToolButton::clicked, this, [this, key] { emit ButtonClick(key); });
    m_buttons.push_back(button);
    button->show();
    return button;
}

QToolButton* ToolBar::Buttons(const QString& key) const
{
    for (QToolButton* b : m_buttons) {
        if (b->objectName() == key)
            return b;
    }
    throw AppError(35601, QStringLiteral("Element nicht gefunden"));
}

void ToolBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    for (QToolButton* b : m_buttons)
        centre(b);
}

void ToolBar::centre(QToolButton* button)
{
    // In a strip 40 high a button 26 high stands at 7; one taller than the strip stays at 0.
    button->move(button->x(), std::max(0, (height() - button->height()) / 2));
}
