/*
 * Runs the two layout switches inside one timed run, so the figure covers both.
 */
#include "medialibrary/Layouts.h"

#include "modules/medialibrary/frmCDVideo.h"

Runs TimeLayoutsOfBooksAndBack(QWidget* form, int reps)
{
    auto* media = dynamic_cast<frmCDVideo*>(form);
    return Measure(reps, [&] {
        media->SetupMediaType(4);
        media->SetupMediaType(0);
    });
}
