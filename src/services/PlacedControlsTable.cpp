/*
 * Turns a table of control descriptions into widgets. For each row place() picks the parent, lets
 * make() create the widget with its usual height, then sets name, geometry and focus policy and
 * records it by name. Rows are handled strictly in order, since a later row may name an earlier
 * one as its parent and Qt's default tab order follows creation.
 */
#include "services/PlacedControlsTable.h"

#include "platform/ui/ImageBox.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace placedcontrols {

namespace {

QLineEdit* shownBox(QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setReadOnly(true);
    // Only the background colour is replaced; the other colours stay those of the box.
    QPalette pal = box->palette();
    pal.setColor(QPalette::Base, QColor(0xE0, 0xE0, 0xE0));
    box->setPalette(pal);
    return box;
}

// The control of a row and its usual height.
std::pair<QWidget*, int> make(const Control& c, QWidget* parent)
{
    // Only labels, buttons and check boxes use the text; for other kinds it is ignored.
    const QString text = QString::fromUtf8(c.text);
    switch (c.kind) {
    case Kind::Label: return {new QLabel(text, parent), 255};
    case Kind::Box: return {new QLineEdit(parent), 315};
    case Kind::Shown: return {shownBox(parent), 315};
    case Kind::Button: return {new QPushButton(text, parent), 405};
    case Kind::Check: return {new QCheckBox(text, parent), 255};
    case Kind::Combo: return {new QComboBox(parent), 315};
    case Kind::List: return {new QListWidget(parent), 315};
    case Kind::Memo: return {new QPlainTextEdit(parent), 315};
    case Kind::Frame: {
        auto* frame = new QFrame(parent);
        frame->setFrameShape(QFrame::StyledPanel);
        return {frame, 315};
    }
    case Kind::Line: {
        auto* line = new QFrame(parent);
        line->setFrameShape(QFrame::HLine);
        return {line, 30};
    }
    case Kind::Image: return {new ImageBox(parent), 315};
    }
    return {nullptr, 0};
}

} // namespace

fieldpage::Controls place(QWidget* dialog, const QList<Control>& controls)
{
    fieldpage::Controls made;
    for (const Control& c : controls) {
        // The frame is looked up among the controls made so far, so its row must come first and
        // must have a name. Positions then count from the frame's corner.
        QWidget* parent = c.in ? made[QString::fromLatin1(c.in)] : dialog;
        const auto [control, usualHeight] = make(c, parent);
        const QString name = QString::fromLatin1(c.name);
        control->setObjectName(name);
        // Sizes are twips until this point. A button row with height 0 gets 405, one with height
        // 300 keeps 300.
        control->setGeometry(twips(c.left), twips(c.top), twips(c.width), twips(c.height ? c.height : usualHeight));
        if (c.skipTab)
            control->setFocusPolicy(Qt::ClickFocus);
        // A nameless control, such as a plain caption, is still owned by its parent but cannot be
        // fetched from the result.
        if (!name.isEmpty())
            made.add(name, control);
    }
    return made;
}

} // namespace placedcontrols
