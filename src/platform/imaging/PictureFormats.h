#pragma once
// The picture formats this installation can really read: Qt's own readers
// and the image-format plugins found at run time, so a file dialog never
// offers a file that then fails to open.

#include <QString>
#include <QStringList>

namespace imaging {

// Lower-case file suffixes without the dot ("bmp", "jpg", "jpeg", ...), sorted.
QStringList ReadableSuffixes();

// Filter for the shared file dialog: "Bilder (...)|*.bmp;*.jpg;...|Alle Dateien (*.*)|*.*".
QString OpenDialogFilter();

// An existing file whose content one of the readers recognises (the suffix
// alone does not count); a JPEG must also read (a file cut short does not).
bool IsReadablePicture(const QString& path);

} // namespace imaging
