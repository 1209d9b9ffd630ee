#pragma once
// Controls at fixed places, as the older dialogs lay them out (twips from
// the parent's top left), made from a table:
//
//   const fieldpage::Controls c = placed::build(frame, {
//       {Kind::Label, "lblVonAn", lblVonAn, "Name", 120, 330, 1215},
//       {Kind::Text, "txtVonAn", txtVonAn, "", 1440, 300, 2175},
//       {Kind::Frame, "fraNotizen", {}, "Notizen", 3840, 240, 3915, 2175},
//       {Kind::Memo, "txtNotizen", txtNotizen, "", 120, 300, 3675, 1755, "fraNotizen"},
//   });
//
// Each row is made in the table's order (the default focus order follows
// it), named when it has a name, kept in the form's pointer given ({} for
// none), given its text and placed; a height of 0 takes the kind's usual
// height, a width of 0 the size its text needs. A row goes into the frame
// or panel named in its `in` (made before it in the same table), else into
// the parent. A row with skipTab is left out of the Tab chain; a click
// still reaches it; a hidden row is made hidden, for the form's code to
// show. A row of a control array gives its index: it is named name_index.
// A control of a kind of the form's own (a game board, a plain QComboBox)
// comes from the row's `make`, called on the row's parent in the table's
// order; the row places and names it as any other:
//
//   {.kind = Kind::List, .name = "cboFilter", .into = cboFilter, .left = 3700, .top = 1500, .width = 3000,
//    .hidden = true, .make = placed::plain<QComboBox>},
//
// A field page laid out in a grid is fieldpage::build.

#include "services/kit/ControlTarget.h"
#include "services/kit/FieldPage.h"

#include <functional>

class QGroupBox;

namespace placed {

enum class Kind {
    Label,    // QLabel, 255 twips high
    Text,     // QLineEdit, 315
    List,     // ComboBox, 315
    Date,     // DTPicker, 315
    Button,   // QPushButton, 375
    Option,   // QRadioButton, 285
    Check,    // QCheckBox, 285
    Frame,    // QGroupBox, its text the title
    Memo,     // QPlainTextEdit
    Shown,    // read-only QLineEdit on grey: a value shown, not typed; 315
    ListBox,  // QListWidget, 315
    Panel,    // QFrame with a panel border, 315
    Line,     // a horizontal line, 30
    Image,    // ImageBox, 315
    Grid,     // DBGrid; its source and columns the form sets
};

struct Control {
    Kind kind = Kind::Label;
    const char* name = "";   // object name; "" for none
    ControlTarget into = {};
    const char* text = "";   // UTF-8
    int left = 0;
    int top = 0;
    int width = 0;           // 0: the size its text needs
    int height = 0;          // 0: the kind's height
    const char* in = "";     // the frame it is placed in; "": the parent
    bool bold = false;       // its text in bold
    bool skipTab = false;    // Tab passes it by
    bool hidden = false;     // made hidden
    int index = -1;          // of a control array: named name_index
    // Makes the control on the parent given instead of the kind (its text
    // is the maker's; the kind gives its usual height).
    std::function<QWidget*(QWidget* parent)> make = {};
};

// A row's maker of a control of type W made with its parent alone.
template <class W>
QWidget* plain(QWidget* parent)
{
    return new W(parent);
}

// A row's maker of a combo box of type W the user can type into: made
// editable at once, so its typing box follows it in the Tab order.
template <class W>
QWidget* editable(QWidget* parent)
{
    auto* combo = new W(parent);
    combo->setEditable(true);
    return combo;
}

// Every frame of the table is kept clear of its title and border
// (KeepInsideFrame) once all rows are made.
fieldpage::Controls build(QWidget* parent, const QList<Control>& controls);

// Moves what a frame holds off its title and border, where the style's
// title room is larger than the places given leave: its controls together
// down (right) by as much as the highest (leftmost) of them lies on the
// title (border), so they keep their places to one another; one that then
// reaches past the frame's inner area at the bottom (right) gives up what
// lies past it. A control placed wholly outside the frame stays there.
void KeepInsideFrame(QGroupBox& frame);

} // namespace placed
