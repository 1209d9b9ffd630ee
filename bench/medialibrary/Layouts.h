#pragma once
// The one figure that calls into the media form's own class: its kind's
// layout and lists set up for the books, then for the CDs again. Kept apart
// so that only Layouts.cpp includes the form's header (and with it the
// module forms' base).

#include "common/Runs.h"

class QWidget;

// form: the media library's module form, loaded and shown.
Runs TimeLayoutsOfBooksAndBack(QWidget* form, int reps);
