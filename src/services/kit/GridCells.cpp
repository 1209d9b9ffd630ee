/*
 * Turns a table of cells into widgets in a grid layout. For each cell, build has make create the
 * widget, then names it, hands its pointer to the caller, hides it if asked and places it. Named
 * widgets are also collected in the returned Controls.
 */
#include "services/kit/GridCells.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DTPicker.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace gridcells {

namespace {

QWidget* make(const Cell& c)
{
    const QString text = QString::fromUtf8(c.text);
    // Only labels, buttons, options and checks take the cell's text; the other kinds ignore it.
    switch (c.kind) {
    case Kind::Label: return new QLabel(text);
    case Kind::Text: return new QLineEdit;
    case Kind::List: return new ComboBox;
    case Kind::Date: return new DTPicker;
    case Kind::Button: return new QPushButton(text);
    case Kind::Option: return new QRadioButton(text);
    case Kind::Check: return new QCheckBox(text);
    case Kind::Grid: return new DBGrid;
    }
    return nullptr;
}

} // namespace

fieldpage::Controls build(QGridLayout* grid, const QList<Cell>& cells)
{
    fieldpage::Controls made;
    for (const Cell& c : cells) {
        QWidget* w = make(c);
        if (*c.name) {
            w->setObjectName(QString::fromLatin1(c.name));
            made.add(w->objectName(), w);
        }
        c.into(w);
        // Hidden explicitly, so showing the form later does not bring it up.
        if (c.hidden)
            w->hide();
        grid->addWidget(w, c.row, c.column, c.rowSpan, c.columnSpan);
    }
    return made;
}

} // namespace gridcells
