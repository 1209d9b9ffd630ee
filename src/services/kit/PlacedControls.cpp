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

QWidget* make(const Control& c, QWidget* parent, int& height)
{
    const QString text = QString::fromUtf8(c.text);
    switch (c.kind) {
    case Kind::Label: height = 255; return new QLabel(text, parent);
    case Kind::Text: height = 315; return new QLineEdit(parent);
    case Kind::List: height = 315; return new ComboBox(parent);
    case Kind::Date: height = 315; return new DTPicker(parent);
    case Kind::Button: height = 375; return new QPushButton(text, parent);
    case Kind::Option: height = 285; return new QRadioButton(text, parent);
    case Kind::Check: height = 285; return new QCheckBox(text, parent);
    case Kind::Frame: return new QGroupBox(text, parent);
    case Kind::Memo: return new QPlainTextEdit(parent);
    case Kind::Shown: height = 315; return shownBox(parent);
    case Kind::ListBox: height = 315; return new QListWidget(parent);
    case Kind::Panel: height = 315; return frameOf(QFrame::StyledPanel, parent);
    case Kind::Line: height = 30; return frameOf(QFrame::HLine, parent);
    case Kind::Image: height = 315; return new ImageBox(parent);
    case Kind::Grid: return new DBGrid(parent);
    }
    return nullptr;
}

} // namespace

fieldpage::Controls build(QWidget* parent, const QList<Control>& controls)
{
    fieldpage::Controls made;
    for (const Control& c : controls) {
        int height = 0;
        QWidget* w = make(c, *c.in ? made[QString::fromLatin1(c.in)] : parent, height);
        if (*c.name) {
            w->setObjectName(QString::fromLatin1(c.name));
            made.add(w->objectName(), w);
        }
        c.into(w);
        if (c.bold) {
            QFont font = w->font();
            font.setBold(true);
            w->setFont(font);
        }
        w->setGeometry(twips(c.left), twips(c.top), twips(c.width), twips(c.height ? c.height : height));
        if (c.skipTab)
            w->setFocusPolicy(Qt::ClickFocus);
    }
    return made;
}

} // namespace placed
