#pragma once
// The larger notes editor of the trip comments and the book notes: the
// same text in and out as the task notes ("&Zurück" leaves it as it was),
// in a window of its own size and caption.

#include "services/dialogs/frmTaskNotes.h"

class frmReiseNotizen : public frmTaskNotes {
public:
    explicit frmReiseNotizen(const QString& text = {}, Accepted accepted = {}, QWidget* parent = nullptr);

    // As frmTaskNotes::Edit, in this window.
    static QString Edit(const QString& text, QWidget* opener = nullptr);

    // The callers' round trip: the box's text goes in, the editor is shown
    // modally, and what comes back is written into the box whatever closed
    // the editor (after a cancel, the text it had). The opener, when given,
    // is activated again once the editor has closed.
    static void EditInBox(QPlainTextEdit* box, QWidget* opener = nullptr);
};
