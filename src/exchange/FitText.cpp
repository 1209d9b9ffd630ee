/*
 * Sets an 8-point window font and shrinks captions that are too wide.
 */
#include "exchange/FitText.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>

namespace exchange {

namespace {

void Fit(QWidget* w, QString text)
{
    text.remove(QLatin1Char('&'));
    // Tries sizes down to 7 points, and 7 stays even if too wide; a font set in pixels reports -1
    // and is left alone.
    for (QFont f = w->font(); f.pointSize() > 6; f.setPointSize(f.pointSize() - 1)) {
        w->setFont(f);
        if (QFontMetrics(f).horizontalAdvance(text) + 12 <= w->width())
            return;
    }
}

} // namespace

void UseDialogFont(QWidget* window)
{
    QFont small = window->font();
    small.setPointSize(8);
    window->setFont(small);
}

void FitCaptions(QWidget* window)
{
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        Fit(b, b->text());
    for (QLabel* l : window->findChildren<QLabel*>())
        Fit(l, l->text());
}

} // namespace exchange
