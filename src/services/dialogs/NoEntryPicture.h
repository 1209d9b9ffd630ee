#pragma once
// The picture of the no-entry hint: the top of a module form with its page
// tabs and, at the top right, the new-record button circled in red.

#include <QPixmap>
#include <QSize>

QPixmap NoEntryPicture(const QSize& size);
