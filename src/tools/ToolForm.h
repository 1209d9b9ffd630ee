#pragma once
// What the two tool windows build their controls and skip their failing
// steps with.

#include "tools/ToolsLog.h"

#include "platform/ErrorTrace.h"
#include "platform/ui/Form.h"

#include <QPushButton>
#include <QString>
#include <QWidget>

namespace tools {

// A sizable tool window without a minimise button: name, caption and its
// inner size in twips.
void SetUpWindow(Form& form, const char* name, const QString& caption, int width, int height);

// Places a control at its design place, given in twips.
void Place(QWidget* widget, int left, int top, int width, int height);

// A push button with its control name.
QPushButton* Button(QWidget* parent, const char* name, const QString& caption);

// A step that may fail: skipped, recorded and logged.
template <class Step>
int Skip(Step&& step, const char* context)
{
    return errortrace::Skip(lcTools(), std::forward<Step>(step), context);
}

} // namespace tools
