#pragma once
// A title box of several lines. The record procedures every module form
// shares (a new record's "Neueintrag", the focus and the selection on it,
// the title read back) work through the form's one-line title box; a form
// whose title takes several lines keeps such a line as the hidden face of
// its multi-line box.

class QLineEdit;
class QPlainTextEdit;

namespace titlebox {

// The hidden one-line face of `box`, named as the box: a text set on it
// shows in the box (and is stored through the box's binding), the box's
// text shows in it, the focus given to it goes to the box, and selecting
// its whole text selects the box's whole text.
QLineEdit* LineOf(QPlainTextEdit* box);

} // namespace titlebox
