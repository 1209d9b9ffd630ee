#pragma once
// The three collections (general collections, coins, stamps) share one
// module form; this table says what each of them is: its records and
// picture archive, its lookups, the choices of its list and picture pages,
// its lookup tables, link area, reports and browser texts. The form is built
// from one row of it.

#include "launch/StandardPages.h"

#include "services/kit/ModuleCatalogue.h"
#include "services/kit/ReportLaunch.h"
#include "services/kit/SelectionPage.h"

#include <QList>
#include <QString>

namespace basSammlung {

enum class Collection { Sammlung, Muenzen, Briefmarken };

// A data control of the form: its name and the query it reads.
struct Source {
    const char* name;
    const char* query;
};

// A list choice of a selection frame: the text chosen selects.
struct ListChoice {
    const char* caption;
    const char* name;
    const char* rows;    // data control of the lookup rows
    const char* shown;   // the column listed (and selected with)
    const char* query;
};

// A tick box selecting by its own saved query.
struct FlagChoice {
    const char* caption;
    const char* name;
    const char* query;
};

// One "Auswahl" frame: the overview page's or the picture archive's.
struct Choices {
    QList<ListChoice> lists;
    QList<FlagChoice> flags;
    const char* dateCaption;   // "Datiert auf", "Erhalten am"
    const char* fromName;
    const char* toName;
    const char* dateButton;
    const char* dateQuery;
    const char* valueName;     // face value box; nullptr: none
    const char* valueButton;
    const char* valueQuery;
    const char* allQuery;      // what "&Alle zeigen" shows
};

// A report of the "Auswertungen" page; a restricted one names its
// "Alle ..." box, the list below it and the field its formula selects on.
struct Report {
    const char* caption;
    const char* file;
    const char* allName = nullptr;
    const char* allCaption = nullptr;
    const char* comboName = nullptr;
    const char* rows = nullptr;
    const char* shown = nullptr;
    const char* field = nullptr;   // of the record query
};

// What the thumbnail browser gets: the two fields of each row shown as
// header texts, and the captions.
struct BrowserTexts {
    const char* titleField;
    const char* subField;
    const char* title;
    const char* subTitle;
    const char* titleLabel;
    const char* subLabel;
    const char* caption;
};

// A read-only copy of a record field at the head of the "Multimedia" page.
struct TitleCopy {
    const char* name;
    const char* caption;
    const char* field;
};

struct Identity {
    Collection collection;
    modules::Area area;
    const char* formName;
    const char* caption;          // the form's title
    const char* recordQuery;      // datPando
    const char* pictureQuery;     // datPando2
    QList<Source> lookups;        // read when the form is set up
    QList<Source> suggestions;    // the free-text suggestions, read on every activation
    bool glossary;                // the coins' "Glossar" page
    QList<TitleCopy> titles;
    const char* editPicture;      // caption of cmdDruckeBild
    const char* choosePicture;    // name of the master page's "&Wählen..."
    QList<standardpages::LookupTable> tables;
    qint16 linkArea;
    QList<selectionpage::Column> columns;
    Choices overview;
    Choices pictures;
    QList<Report> reports;
    BrowserTexts browser;
};

const Identity& IdentityOf(Collection collection);
// The collection whose module form has that name; Sammlung when none.
Collection CollectionOfForm(const QString& formName);

// The chosen report: its template and, when its "Alle ..." box is cleared,
// the formula selecting the value (quoted, so any text selects exactly itself).
ReportLaunch::Request ReportRequest(Collection collection, int index, bool all, const QString& value);

} // namespace basSammlung
