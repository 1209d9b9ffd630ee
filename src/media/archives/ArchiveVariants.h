#pragma once
// The per-record picture and video archives: one window, configured per
// parent module by a row of this table. A picture archive previews its
// entries and hands them to the viewer and the thumbnail browser; a video
// archive shows the file's size and date and plays it. A bound archive reads
// its parent record from the module form; a generic one (travel expenses,
// drive book) works from the media-archive variables that its opener fills
// from the module form before it shows the window.

#include <QList>
#include <QString>

namespace media::archives {

enum class Kind { Picture, Video };

// A box of the header row: its caption and name, and where its text comes
// from: a field of the parent's current record (bound) or, for the generic
// windows, which of the three header values (1 title, 2 date, 3 destination).
struct HeaderBox {
    QString caption;
    QString name;       // txtTitel, txtZiel, txtLand
    QString field;      // bound: field of the parent record
    int handOver = 0;   // generic: 1 title, 2 date, 3 destination
};

// The generic hand-over: which control of the module form gives each header
// value, and the saved queries the window works with.
struct HandOver {
    QString titleControl;
    QString dateControl;
    QString destinationControl;
    QString archiveQuery;  // list (and browser) query
    QString killQuery;     // deletes one entry by its ID
    QString linkQuery;     // videos: receives new entries
    bool clearHeaderAfter = true;
};

struct Variant {
    QString formName;
    Kind kind = Kind::Picture;
    bool bound = true;
    QString parentForm;     // the module form that opens it
    QString caption;        // window caption
    QString frameCaption;   // fraPfade
    QList<HeaderBox> header;
    QString parentKey;      // key field of the parent's current record
    QString linkField;      // the link table's field holding that key
    QString listQuery;      // bound: fixed; generic: from the hand-over
    QString listParameter;  // SelectedParameterID, or SelectedParameter (generic videos)
    QString addQuery;       // pictures: fixed add query; bound videos: link query
    HandOver handOver;      // generic only
    QString emptyNotice;    // remove, view and edit on an empty list
    QString removeQuestion; // followed by a line with the path
    QString editCaption;    // cmdPrint
    // Browser hand-over (pictures): labels; values from the entry (bound) or
    // the header values (generic).
    QString browserTitleLabel;
    QString browserTitleField;
    QString browserSubLabel;
    QString browserSubField;
    QString browserCaption;
    bool focusAddButton = false; // the generic picture windows
};

// The nine archives.
const QList<Variant>& Variants();
// The variant of that window name; nullptr when none.
const Variant* FindVariant(const QString& formName);

// "###0.0" of the size in kilobytes with the decimal comma, then " Kb".
QString VideoSizeText(qint64 bytes);

} // namespace media::archives
