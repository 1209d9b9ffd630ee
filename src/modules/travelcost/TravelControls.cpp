#include "modules/travelcost/TravelControls.h"

#include "platform/ui/Twips.h"

#include <QLabel>
#include <QLineEdit>

namespace travelcost {

QLabel* Label(QWidget* parent, const QString& text, int left, int top, int width, int height)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(twips(left), twips(top), twips(width), twips(height));
    return l;
}

QLineEdit* Box(QWidget* parent, const QString& name, int left, int top, int width, int height)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    b->setGeometry(twips(left), twips(top), twips(width), twips(height));
    return b;
}

} // namespace travelcost
