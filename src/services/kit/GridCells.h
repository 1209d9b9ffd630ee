#pragma once
// Controls in the cells of a grid layout, made from a table: the grid
// counterpart of placed::build for a page or frame laid out in rows and
// columns, where the fields are not bound (fieldpage::build binds them):
//
//   using gridcells::Kind;
//   gridcells::build(grid, {
//       {Kind::Label, "", {}, "Konto", 0, 0},
//       {Kind::List, "cboAuswahlKonten", cboAuswahlKonten, "", 0, 1, 1, 3, true},
//       {Kind::Button, "cmdNeueAusgabe", cmdNeueAusgabe, "Neue Ausgabe erfassen ...", 1, 0, 1, 4},
//   });
//
// Each row is made and added to the grid in the table's order (the focus
// follows it), named when it has a name, kept in the form's pointer given
// ({} for none), given its text (UTF-8) and placed at its cell with its
// spans; a hidden row is made hidden. What a control needs beyond that
// (a data source, columns, a width) the form sets on the pointer.

#include "services/kit/ControlTarget.h"
#include "services/kit/FieldPage.h"

class QGridLayout;

namespace gridcells {

enum class Kind {
    Label,    // QLabel
    Text,     // QLineEdit
    List,     // ComboBox
    Date,     // DTPicker
    Button,   // QPushButton
    Option,   // QRadioButton
    Check,    // QCheckBox
    Grid,     // DBGrid
};

struct Cell {
    Kind kind = Kind::Label;
    const char* name = "";   // object name; "" for none
    ControlTarget into = {};
    const char* text = "";   // UTF-8
    int row = 0;
    int column = 0;
    int rowSpan = 1;
    int columnSpan = 1;
    bool hidden = false;
};

fieldpage::Controls build(QGridLayout* grid, const QList<Cell>& cells);

} // namespace gridcells
