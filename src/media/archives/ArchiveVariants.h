#pragma once
// The per-record picture and video archives: one window, configured per
// parent module by a row of this table. A picture archive previews its
// entries and hands them to the viewer and the thumbnail browser; a video
// archive shows the file's size and date and plays it. A bound archive
// takes its header texts from its parent's current record; a generic one
// (travel expenses, drive book) shows the texts its opener hands over
// (mediarequests::ArchiveRequest).

#include <QList>
#include <QString>

namespace media::archives {

enum class Kind { Picture, Video };

// The texts of the table are UTF-8.

// A box of the header row: its caption and name, and for a bound archive
// the field of the parent's current record it shows.
struct HeaderBox {
    const char* caption = "";
    const char* name = "";   // txtTitel, txtZiel, txtLand
    const char* field = "";  // bound only
};

struct Variant {
    const char* formName = "";
    Kind kind = Kind::Picture;
    bool bound = true;
    const char* parentForm = "";     // the module form that opens it
    const char* caption = "";        // window caption
    const char* frameCaption = "";   // fraPfade
    QList<HeaderBox> header;
    const char* parentKey = "";      // key field of the parent's current record
    const char* linkField = "";      // the link table's field holding that key
    const char* listQuery = "";      // the entries of one parent
    const char* listParameter = "";  // its parameter taking the parent's key
    const char* addQuery = "";       // receives new entries
    const char* killQuery = "";      // generic: deletes one entry by its ID (bound: the list deletes it)
    const char* emptyNotice = "";    // remove, view and edit on an empty list
    const char* removeQuestion = ""; // followed by a line with the path
    const char* editCaption = "";    // cmdPrint
    // Browser hand-over (pictures): the labels, and the texts: for a bound
    // archive fields of the current entry, for a generic one patterns of the
    // header texts (%1 the first box).
    const char* browserTitleLabel = "";
    const char* browserTitle = "";
    const char* browserSubLabel = "";
    const char* browserSubTitle = "";
    const char* browserCaption = "";
    bool focusAddButton = false; // the generic picture windows
    // The window's look: its width, the top of the command row, a title box
    // of two lines, the header boxes on grey.
    int width = 8295;
    int commandTop = 600;
    bool tallTitle = false;
    bool greyHeader = true;
};

// The nine archives.
const QList<Variant>& Variants();
// The variant of that window name; nullptr when none.
const Variant* FindVariant(const QString& formName);

// "###0.0" of the size in kilobytes with the decimal comma, then " Kb".
QString VideoSizeText(qint64 bytes);

} // namespace media::archives
