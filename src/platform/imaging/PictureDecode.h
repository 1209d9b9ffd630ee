#pragma once
// Reading picture files for the viewer, the thumbnails and the slide show.
// Any format the image readers know; the EXIF orientation is applied. A file
// can be decoded straight to a smaller size, which for JPEG skips most of the
// work, so thumbnails of large photos stay cheap.
//
// Failures carry a number, so the windows can tell the kinds apart:
// a missing file, contents no reader knows, a known format whose data is
// damaged, a file that cannot be opened.

#include <QImage>
#include <QSize>
#include <QString>

namespace imaging {

inline constexpr int FileNotFound = 53;
inline constexpr int FileAccessError = 75;
inline constexpr int NotAPicture = 20009;
inline constexpr int DamagedPicture = 20010;

// Pictures that need more memory than this at their own size are decoded
// scaled down to what a window shows of them.
inline constexpr qint64 LargePictureBytes = qint64(256) * 1024 * 1024;

struct DecodedPicture {
    QImage image;
    int error = 0;
    QString errorText; // German, for messages
    QString detail;    // the image reader's own text, for the log
    bool ok() const { return error == 0; }
};

// The picture at its own size, or decoded to exactly `size` (proportions not
// kept) when one is given. Never throws.
DecodedPicture DecodePicture(const QString& path, const QSize& size = QSize());

// The picture at its own size, unless it is a large one (LargePictureBytes):
// that is decoded scaled, proportions kept, to fit `shown`.
DecodedPicture DecodePictureToShow(const QString& path, const QSize& shown);

// Lets every image reader of the program read large photos and scans, which
// the reader's default allocation limit refuses as unreadable. Called by the
// functions here; whoever reads pictures another way calls it first.
void AllowLargePictures();

// The picture's own size as shown (orientation applied), read from the file
// header alone; invalid when it cannot be read.
QSize PictureSize(const QString& path);

} // namespace imaging
