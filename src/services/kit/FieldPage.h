#pragma once
// A page of labelled fields described as a table and built in one call:
//
//   using fieldpage::Kind;
//   const fieldpage::Controls c = fieldpage::build(page, datPando, {
//       {.caption = "Name", .name = "txtDefaultFeld", .field = "VonAn", .row = 0, .span = 2},
//       {.caption = "Betrag", .name = "txtBetrag", .kind = Kind::Amount, .field = "Betrag", .row = 1},
//       {.caption = "Art", .name = "cboAusgabenArt", .kind = Kind::Lookup, .field = "AusgabenartID",
//        .row = 1, .column = 1, .lookup = {datAusgabenArt, "Ausgabenart", "AusgabenartID"}},
//   });
//   txtBetrag = c.get<AmountBox>("txtBetrag");   // only what the form's own code touches
//
// or, keeping the pointer from the row: {..., .kind = Kind::Amount, ..., .into = txtBetrag}.
//
// For each row the builder makes the caption and the control, names the
// control, places both in the page's grid, binds the control to its field
// on the data control, gives it its key rules and limits typing to the
// field's size. Rows and columns count fields, not grid cells: with the
// captions at the left a field takes two grid columns (caption, control),
// with the captions above it two grid rows. The focus follows the table's
// order.

#include "services/kit/ControlTarget.h"

#include "platform/ui/KeyRules.h"

#include <QHash>
#include <QList>
#include <QString>

#include <initializer_list>

class DataControl;
class QGridLayout;
class QWidget;

namespace fieldpage {

enum class Kind {
    Text,     // QLineEdit
    Amount,   // AmountBox, right-aligned: a money field shown in the currency format
    Date,     // DTPicker
    Lookup,   // DBCombo listing lookup.shown, storing lookup.bound
    Memo,     // QPlainTextEdit; Tab moves on
    Check,    // QCheckBox, its caption is its text
    Heading,  // a bold QLabel named name, across the span; no field
};

// Where a page puts its captions.
enum class Captions { Left, Above };

struct Lookup {
    DataControl* rows = nullptr;   // the lookup table or query
    const char* shown = nullptr;   // column the list shows
    const char* bound = nullptr;   // column stored in the field; none: the shown text
    bool typed = false;            // the user may also type a text the list lacks
};

struct Field {
    const char* caption = "";      // UTF-8; "" for none
    const char* name = "";         // object name of the control
    Kind kind = Kind::Text;
    const char* field = nullptr;   // bound data field; none: not bound
    int row = 0;
    int column = 0;
    int span = 1;                  // fields wide
    Lookup lookup = {};
    QList<KeyRule::Rule> keys = {};
    // Typing stops at this many characters; -1 takes the size of a text
    // field once the data control has its rows; 0 sets no limit.
    int maxLength = -1;
    bool readOnly = false;
    bool hidden = false;           // shares its cell with the field shown there
    bool optionalDate = false;     // a date picker with a tick box for "no date"
    ControlTarget into = {};       // the form's pointer to the control, if it keeps one
};

// The controls a page was built with, by object name.
class Controls {
public:
    QWidget* operator[](const QString& name) const { return m_byName.value(name); }
    // The control of that name as T; null when there is none or it is no T.
    template <class T>
    T* get(const QString& name) const
    {
        return qobject_cast<T*>(m_byName.value(name));
    }
    // The controls in the table's order.
    const QList<QWidget*>& inOrder() const { return m_order; }

    void add(const QString& name, QWidget* control);

private:
    QHash<QString, QWidget*> m_byName;
    QList<QWidget*> m_order;
};

// Builds the fields into grid (bound to data, which may be null for a page
// of unbound fields).
Controls build(QGridLayout* grid, DataControl* data, const QList<Field>& fields, Captions captions = Captions::Left);
// The same into the page's grid layout, made when the page has no layout yet.
Controls build(QWidget* page, DataControl* data, const QList<Field>& fields, Captions captions = Captions::Left);

// The grid layout of the page; made when it has none.
QGridLayout* gridOf(QWidget* page);

// The read-only boxes below page bound to data grow to show the longest
// value of their field among data's rows whole; a window laid out around
// them grows with them. Called before the window is shown, so it keeps
// its size while it is.
void FitShownValues(QWidget* page, DataControl* data);

} // namespace fieldpage
