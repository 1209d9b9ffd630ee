#pragma once
// The program's style: the platform's own, except that its standard icons
// are made only when first drawn or measured. Making one reads its picture
// file, and the first picture file read loads every image-format plugin with
// its libraries; the menu bar asks for the icon of its extension button,
// which is mostly never shown, while the main window is being built.

#include <QProxyStyle>

class LazyIconStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
