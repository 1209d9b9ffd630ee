#pragma once
// The pictures the browser and the slide show go through, from the opener's
// hand-over: the rows of a saved query (gsArchiveQuery with its parameter
// SelectedParameterID = gsArchiveParentID) or the rows of gaBrowserFiles.

#include <QList>
#include <QString>

namespace media {

struct BrowserEntry {
    QString picture;
    QString wave;
    QString title1; // list rows only
    QString title2;
};

// Query rows are read as far as they go; a row without a picture path gives
// an entry with an empty path, so pictures and sounds stay aligned. A query
// that cannot be opened gives no entries.
QList<BrowserEntry> ReadBrowserEntries();

bool AnyWave(const QList<BrowserEntry>& entries);

} // namespace media
