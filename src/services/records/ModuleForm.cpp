/*
 * Takes the form's name from its widget's object name.
 */
#include "services/records/ModuleForm.h"

#include "platform/ui/Form.h"

QString ModuleForm::Name()
{
    return form().Widget()->objectName();
}
