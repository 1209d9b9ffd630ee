/*
 * Builds a row of four move buttons around a sunken caption and connects each button to one move
 * method of the data control. It keeps no record state: a click goes straight to DataControl,
 * which stores edits and refills its controls.
 */
#include "platform/ui/DataControlBar.h"

#include "platform/ErrorTrace.h"
#include "platform/ui/DataControl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

// data is read at once and must not be null. The click handlers keep the plain pointer, so it has
// to live as long as the buttons can be clicked.
DataControlBar::DataControlBar(DataControl* data, QWidget* parent) : QWidget(parent)
{
    setObjectName(data->objectName() + QStringLiteral("_Bar"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // A move that fails (an empty set) is skipped like every move of a bar.
    auto button = [&](const char* name, const char* text, void (DataControl::*move)()) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QString::fromUtf8(text));
        b->setAutoRaise(true);
        // The caption uses the same formula, so with equal fonts the row lines up: a font height
        // of 16 gives 20.
        b->setFixedHeight(b->fontMetrics().height() + 4);
        connect(b, &QToolButton::clicked, this,
                [data, move] { errortrace::Skip(lcUi(), [&] { (data->*move)(); }, "data control bar"); });
        return b;
    };
    cmdFirst = button("cmdFirst", "|◀", &DataControl::MoveFirst);
    cmdPrevious = button("cmdPrevious", "◀", &DataControl::MovePrevious);
    // The name is copied once; renaming the data control later does not change the caption.
    lblCaption = new QLabel(data->objectName(), this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    lblCaption->setAlignment(Qt::AlignCenter);
    lblCaption->setFrameShape(QFrame::Panel);
    lblCaption->setFrameShadow(QFrame::Sunken);
    lblCaption->setFixedHeight(lblCaption->fontMetrics().height() + 4);
    cmdNext = button("cmdNext", "▶", &DataControl::MoveNext);
    cmdLast = button("cmdLast", "▶|", &DataControl::MoveLast);
    layout->addWidget(cmdFirst);
    layout->addWidget(cmdPrevious);
    // Stretch 1 gives the caption the spare width, while the buttons keep their own.
    layout->addWidget(lblCaption, 1);
    layout->addWidget(cmdNext);
    layout->addWidget(cmdLast);
}
