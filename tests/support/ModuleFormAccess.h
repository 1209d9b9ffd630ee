#pragma once
// A module form as the tests reach it without the form's class: through the
// module-form interface and its controls' object names.

#include "UiDriver.h"

#include "services/records/ModuleForm.h"

#include <QLatin1String>
#include <QWidget>

#include <source_location>

// The form as the shared procedures see it: its data control, its tabs, its
// title field.
inline ModuleForm& moduleOf(QWidget* form)
{
    return dynamic_cast<ModuleForm&>(*form);
}

// The control of that object name on a form; a missing one fails the test.
template <class T = QWidget>
T* ctl(const QObject* form, const char* name, std::source_location where = std::source_location::current())
{
    return findControl<T>(form, QLatin1String(name), where);
}
