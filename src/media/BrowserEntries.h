#pragma once
// The pictures the browser and the slide show go through, from the
// browser's request: the rows of its saved query (with the parameter
// SelectedParameterID = its parentId) or its list of files.

#include "services/kit/MediaRequests.h"

#include <QList>
#include <QString>

namespace media {

// The titles come with list rows only.
using BrowserEntry = mediarequests::BrowserFile;

// Query rows are read as far as they go; a row without a picture path gives
// an entry with an empty path, so pictures and sounds stay aligned. A query
// that cannot be opened gives no entries.
QList<BrowserEntry> ReadBrowserEntries(const mediarequests::BrowserRequest& request);

bool AnyWave(const QList<BrowserEntry>& entries);

} // namespace media
