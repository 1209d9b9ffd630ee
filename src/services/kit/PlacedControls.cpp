/*
 * Turns a table of rows into placed widgets in two passes. The first makes, names and places the
 * rows in table order, so a container has to come before the rows that name it. The second shifts
 * the contents of frames off their titles, once the children exist. Row positions and sizes are
 * twips and become pixels only when a widget is placed.
 */
#include "services/kit/PlacedControls.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DTPicker.h"
#include "platform/ui/ImageBox.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace placed {

namespace {

QLineEdit* shownBox(QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setReadOnly(true);
    QPalette pal = box->palette();
    pal.setColor(QPalette::Base, QColor(0xE0, 0xE0, 0xE0));
    box->setPalette(pal);
    return box;
}

QFrame* frameOf(QFrame::Shape shape, QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setFrameShape(shape);
    return frame;
}

// The kind's usual height in twips; 0 for the kinds sized by every row.
int usualHeight(Kind kind)
{
    switch (kind) {
    case Kind::Label: return 255;
    case Kind::Text:
    case Kind::List:
    case Kind::Date:
    case Kind::Shown:
    case Kind::ListBox:
    case Kind::Panel:
    case Kind::Image: return 315;
    case Kind::Button: return 375;
    case Kind::Option:
    case Kind::Check: return 285;
    case Kind::Line: return 30;
    // These kinds have no usual height: a row of theirs that gives a width must give a height too,
    // or it is placed 0 high.
    case Kind::Frame:
    case Kind::Memo:
    case Kind::Grid: break;
    }
    return 0;
}

QWidget* make(const Control& c, QWidget* parent)
{
    // A maker wins over the kind, and the row's text is then not applied.
    if (c.make)
        return c.make(parent);
    const QString text = QString::fromUtf8(c.text);
    switch (c.kind) {
    case Kind::Label: return new QLabel(text, parent);
    case Kind::Text: return new QLineEdit(parent);
    case Kind::List: return new ComboBox(parent);
    case Kind::Date: return new DTPicker(parent);
    case Kind::Button: return new QPushButton(text, parent);
    case Kind::Option: return new QRadioButton(text, parent);
    case Kind::Check: return new QCheckBox(text, parent);
    case Kind::Frame: return new QGroupBox(text, parent);
    case Kind::Memo: return new QPlainTextEdit(parent);
    case Kind::Shown: return shownBox(parent);
    case Kind::ListBox: return new QListWidget(parent);
    case Kind::Panel: return frameOf(QFrame::StyledPanel, parent);
    case Kind::Line: return frameOf(QFrame::HLine, parent);
    case Kind::Image: return new ImageBox(parent);
    case Kind::Grid: return new DBGrid(parent);
    }
    return nullptr;
}

} // namespace

fieldpage::Controls build(QWidget* parent, const QList<Control>& controls)
{
    fieldpage::Controls made;
    for (const Control& c : controls) {
        // Containers are looked up by the name they were registered under, index included: one
        // named fraTeil with index 2 is found as fraTeil_2.
        QWidget* w = make(c, *c.in ? made[QString::fromLatin1(c.in)] : parent);
        if (*c.name) {
            QString name = QString::fromLatin1(c.name);
            if (c.index >= 0)
                name += QLatin1Char('_') + QString::number(c.index);
            w->setObjectName(name);
            made.add(name, w);
        }
        c.into(w);
        // Set before the placing below, because adjustSize has to measure the text in its final
        // font.
        if (c.bold) {
            QFont font = w->font();
            font.setBold(true);
            w->setFont(font);
        }
        if (c.width > 0) {
            w->setGeometry(twips(c.left), twips(c.top), twips(c.width), twips(c.height ? c.height : usualHeight(c.kind)));
        } else {
            w->move(twips(c.left), twips(c.top));
            w->adjustSize();
        }
        if (c.skipTab)
            w->setFocusPolicy(Qt::ClickFocus);
        if (c.hidden)
            w->hide();
    }
    // Needs a pass of its own: a frame's children come from rows after it, and their geometry must
    // be final. The cast passes over a Frame row whose maker returned something other than a group
    // box.
    for (const Control& c : controls) {
        if (c.kind == Kind::Frame && *c.name)
            if (auto* frame = qobject_cast<QGroupBox*>(made[QString::fromLatin1(c.name)]))
                KeepInsideFrame(*frame);
    }
    return made;
}

void KeepInsideFrame(QGroupBox& frame)
{
    const QRect room = frame.contentsRect();
    QList<QWidget*> held;
    // Child windows are left out because their geometry is not relative to the frame.
    for (QWidget* w : frame.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!w->isWindow() && w->geometry().intersects(frame.rect()))
            held << w;
    }
    // Starting at 0 means the controls are never moved up or left. With the room from y 20 to 119
    // and controls at 14 and 60, down becomes 6 and they move to 20 and 66.
    int down = 0;
    int right = 0;
    for (const QWidget* w : std::as_const(held)) {
        down = qMax(down, room.top() - w->y());
        right = qMax(right, room.left() - w->x());
    }
    for (QWidget* w : std::as_const(held)) {
        QRect g = w->geometry().translated(right, down);
        // setRight and setBottom move just that edge, so the control shrinks and keeps its place:
        // a bottom at 125 in a room ending at 119 becomes 119.
        g.setRight(qMin(g.right(), room.right()));
        g.setBottom(qMin(g.bottom(), room.bottom()));
        if (g != w->geometry())
            w->setGeometry(g);
    }
}

} // namespace placed
