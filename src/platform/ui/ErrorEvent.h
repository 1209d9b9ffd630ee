#pragma once
// What a data-bound control does with an error of the database: it raises
// its Error event, whose handler may answer it (Response 0: handled);
// otherwise the German message shows. The engine's own words go only to the
// log and the error list.

#include "platform/AppError.h"
#include "platform/ErrorTrace.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Msg.h"

template <class RaiseEvent>
void AnswerErrorEvent(const AppError& error, RaiseEvent&& raise)
{
    int Response = 1;
    raise(error.number(), Response);
    if (!error.detail().isEmpty())
        qCWarning(lcUi, "Write failed: %d %s", error.number(), qPrintable(error.description()));
    if (Response != 0)
        Dialogs::MsgBox(error.text(), Msg::Exclamation);
}
