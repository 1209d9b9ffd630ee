/*
 * Builds the tool windows and their buttons from design sizes in twips, which are converted to
 * pixels here, and sets the object name under which each window and button can be found.
 */
#include "tools/ToolForm.h"

#include "platform/ui/Twips.h"

namespace tools {

void SetUpWindow(Form& form, const char* name, const QString& caption, int width, int height)
{
    form.setObjectName(QLatin1String(name));
    // Naming the hints one by one is what leaves the minimise button out.
    form.setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                        | Qt::WindowCloseButtonHint);
    form.SetCaption(caption);
    form.resize(twips(width), twips(height));
}

void Place(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(twips(left), twips(top), twips(width), twips(height));
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

} // namespace tools
