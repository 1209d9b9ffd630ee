#pragma once
// Twips: 1440 to the logical inch of the screen (15 to the pixel at 96 dpi).

// Pixels for a length in twips.
int twips(double twipsValue);
// Twips for a length in pixels.
int toTwips(double pixels);
// Twips per pixel of the primary screen.
double twipsPerPixel();

class QWidget;

// Puts widget on parent at a place and size given in twips; returns it.
template <class W>
W* placeTwips(W* widget, QWidget* parent, int left, int top, int width, int height)
{
    widget->setParent(parent);
    widget->setGeometry(twips(left), twips(top), twips(width), twips(height));
    return widget;
}
