#pragma once
// The controls of a fixed-size dialog, placed in twips from a table and
// built in one call, in the table's order (which is the focus order):
//
//   const fieldpage::Controls c = placedcontrols::place(this, {
//       {.kind = Kind::Label, .text = "Titel", .left = 120, .top = 1200, .width = 600},
//       {.kind = Kind::Shown, .name = "txtDefaultFeld", .left = 780, .top = 1160, .width = 3120},
//       {.kind = Kind::Button, .name = "cmdAccept", .text = "Zurück", .left = 5040, .top = 4320, .width = 1455},
//   });
//   txtDefaultFeld = c.get<QLineEdit>("txtDefaultFeld");
//
// A control's height, when the table gives none, is the usual one of its
// kind (a caption 255, a box or list 315, a button 405 twips).

#include "services/FieldPage.h"

#include <QList>

class QWidget;

namespace placedcontrols {

enum class Kind {
    Label,    // QLabel showing text
    Box,      // QLineEdit
    Shown,    // read-only QLineEdit on grey: a value shown, not typed
    Button,   // QPushButton
    Check,    // QCheckBox, its text beside it
    Combo,    // QComboBox, pick only
    List,     // QListWidget
    Memo,     // QPlainTextEdit
    Frame,    // QFrame with a panel border; other controls may sit in it
    Line,     // a horizontal line
    Image,    // ImageBox
};

struct Control {
    Kind kind = Kind::Label;
    const char* name = "";         // object name; "" for none
    const char* text = "";         // UTF-8
    int left = 0;                  // twips, within the dialog or the frame
    int top = 0;
    int width = 0;
    int height = 0;                // 0: the kind's usual height
    const char* in = nullptr;      // name of a frame placed before it that holds it
    bool skipTab = false;          // Tab passes it by; a click still reaches it
};

// Builds the controls into dialog; they are found by name in the result.
fieldpage::Controls place(QWidget* dialog, const QList<Control>& controls);

} // namespace placedcontrols
