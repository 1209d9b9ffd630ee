/*
 * Keeps a hidden one-line edit and a multi-line box on the same text by connecting their change
 * signals both ways.
 */
#include "services/kit/TitleBox.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace titlebox {

QLineEdit* LineOf(QPlainTextEdit* box)
{
    auto* line = new QLineEdit(box);
    line->setObjectName(box->objectName());
    line->hide();
    line->setText(box->toPlainText());
    line->setFocusProxy(box);
    // Only a differing text is passed on; otherwise the two handlers would keep calling each
    // other.
    QObject::connect(line, &QLineEdit::textChanged, box, [box](const QString& text) {
        if (box->toPlainText() != text)
            box->setPlainText(text);
    });
    QObject::connect(box, &QPlainTextEdit::textChanged, line, [box, line] {
        const QString text = box->toPlainText();
        if (line->text() != text)
            line->setText(text);
    });
    QObject::connect(line, &QLineEdit::selectionChanged, box, [box, line] {
        if (line->hasSelectedText() && line->selectedText() == line->text())
            box->selectAll();
    });
    return line;
}

} // namespace titlebox
