/*
 * Turns a browser request into a list of picture and sound paths, from the request's own files or
 * from the rows of a saved query. The database steps run through ResumeNext: a failure to open or
 * to move on ends the reading with the rows gathered so far, while a failed field read just leaves
 * that path empty.
 */
#include "media/BrowserEntries.h"

#include "services/records/ResumeNext.h"
#include "services/settings/basConstants.h"

#include "platform/db/Database.h"
#include "platform/db/QueryDef.h"
#include "platform/db/Recordset.h"

#include <algorithm>

namespace media {

QList<BrowserEntry> ReadBrowserEntries(const mediarequests::BrowserRequest& request)
{
    // Without a query name the request's files are the answer, and no database is opened.
    if (request.query.isEmpty())
        return request.files;

    QList<BrowserEntry> entries;
    using basVelunda::ResumeNext;
    db::Database database;
    db::Recordset rows;
    if (ResumeNext([&] { database = db::OpenDatabase(basConstants::gsDBPath); }, "picture list: database") != 0)
        return entries;
    if (ResumeNext([&] {
            const db::QueryDef query = database.QueryDefs(request.query);
            query.setParameter(QStringLiteral("SelectedParameterID"), request.parentId);
            rows = query.OpenRecordset(db::dbOpenSnapshot);
        }, "picture list: query") != 0)
        return entries;
    // The loop needs both a successful end test and a row: if IsEOF itself fails, the nonzero
    // result stops it whatever atEnd holds.
    bool atEnd = true;
    while (ResumeNext([&] { atEnd = rows.IsEOF(); }, "picture list: row") == 0 && !atEnd) {
        BrowserEntry entry;
        ResumeNext([&] { entry.picture = rows.Fields(QStringLiteral("PfadZumBild")).Value().toString(); },
                   "picture list: picture path");
        ResumeNext([&] { entry.wave = rows.Fields(QStringLiteral("PfadZurWav")).Value().toString(); },
                   "picture list: sound path");
        entries.append(entry);
        // A failed move must end the loop; if the recordset stayed on the same row, that row would
        // be appended again and again.
        if (ResumeNext([&] { rows.MoveNext(); }, "picture list: next row") != 0)
            break;
    }
    return entries;
}

bool AnyWave(const QList<BrowserEntry>& entries)
{
    return std::any_of(entries.begin(), entries.end(), [](const BrowserEntry& e) { return !e.wave.isEmpty(); });
}

} // namespace media
