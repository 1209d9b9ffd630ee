/*
 * Reports a caught data error and lists the database engine's own errors in one shared window that
 * does not wait for an answer. ShowDataError builds the message and, after a Yes, passes its owner
 * on to ShowJetErrorList. That function takes the window from frmImportErrorsForm, hangs it under
 * the right parent and refills the list. The Refresh button calls the same function again, so
 * opening and refreshing follow one path.
 */
#include "exchange/frmImportErrors.h"

#include "platform/AppError.h"
#include "platform/db/EngineErrors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QPushButton>

frmImportErrors::frmImportErrors(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmImportErrors"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    lstErrors = new ListBox(this);
    lstErrors->setObjectName(QStringLiteral("lstErrors"));
    picButtons = new QWidget(this);
    picButtons->setObjectName(QStringLiteral("picButtons"));
    cmdRefresh = new QPushButton(picButtons);
    cmdRefresh->setObjectName(QStringLiteral("cmdRefresh"));
    cmdClose = new QPushButton(picButtons);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    SetCancelButton(cmdClose);
    // The present parent goes in as owner, so a refresh does not move the window to another
    // parent.
    connect(cmdRefresh, &QPushButton::clicked, this, [this] { exchange::ShowJetErrorList(parentWidget()); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { Unload(); });
}

void frmImportErrors::Form_Load()
{
    try {
        SetCaption(QStringLiteral("Errors"));
        cmdRefresh->setText(QStringLiteral("&Refresh"));
        cmdClose->setText(QStringLiteral("&Close"));
        resize(twips(6750), twips(3105));
        MousePointer::Set(MousePointer::Default);
    } catch (const AppError& e) {
        exchange::ShowDataError(e);
        Unload();
    }
}

// The list keeps its left margin on both sides; the button strip below it.
void frmImportErrors::Form_Resize()
{
    // The size of a minimized window is no basis for a layout, so the controls keep their places.
    if (isMinimized())
        return;
    const int margin = twips(60);
    // The strip is 970 - 120 = 850 twips high. The list starts at 60 and is 970 less than the
    // window, so it ends 910 above the bottom edge and leaves a gap of 60, one margin, above the
    // strip.
    const int strip = twips(970) - twips(120);
    // qMax keeps both sizes at 1 or more when the window is smaller than its margins and the
    // strip.
    lstErrors->setGeometry(margin, margin, qMax(1, width() - 2 * margin), qMax(1, height() - twips(970)));
    picButtons->setGeometry(0, height() - strip, width(), strip);
    const int w = twips(1215), h = twips(375);
    cmdClose->setGeometry(picButtons->width() - w - margin, (strip - h) / 2, w, h);
    cmdRefresh->setGeometry(picButtons->width() - 2 * (w + margin), (strip - h) / 2, w, h);
}

namespace exchange {

void ShowJetErrorList(QWidget* owner)
{
    // Copied before the window is touched, so the rows come from the same list that was tested for
    // being empty.
    const QList<db::EngineError> errors = db::LastEngineErrors();
    if (errors.isEmpty()) {
        Dialogs::MsgBox(QStringLiteral("Keine aktuellen Zugriffsfehler vorhanden!"), Msg::Exclamation);
        frmImportErrorsForm.unload();
        return;
    }
    try {
        frmImportErrors* form = frmImportErrorsForm.get();
        // A window beside a modal one takes input only as its child.
        QWidget* modal = owner ? owner : QApplication::activeModalWidget();
        // The form must not become its own parent. setParent is given the window flags because
        // without them Qt would turn the form into an embedded child; it also hides the widget, so
        // show() has to come after it.
        if (modal && modal != form && form->parentWidget() != modal)
            form->setParent(modal, form->windowFlags());
        form->SetCaption(QStringLiteral("Import Assistent"));
        form->show();
        form->lstErrors->Clear();
        for (const db::EngineError& e : errors)
            form->lstErrors->AddItem(QString::number(e.Number) + QLatin1Char('\t') + e.Source + QLatin1Char('\t')
                                     + e.Description);
        form->activateWindow();
    } catch (const AppError&) {
        Dialogs::MsgBox(QStringLiteral("Kann im Moment keine Fehler zeigen!"), Msg::Exclamation);
        frmImportErrorsForm.unload();
    }
}

void ShowDataError(const AppError& error, QWidget* owner)
{
    MousePointer::Set(MousePointer::Default);
    const QString crlf = QStringLiteral("\r\n");
    QString text = QStringLiteral("The following Error occurred:") + crlf + crlf + error.text() + crlf
        + QStringLiteral("Nummer: ") + QString::number(error.number());
    QApplication::beep();
    const QList<db::EngineError> errors = db::LastEngineErrors();
    // Only the first engine error is compared. If error carries 3022 and the list begins with
    // 3044, the list belongs to some other failure and the plain message appears without the
    // offer.
    if (!errors.isEmpty() && errors.first().Number == error.number()) {
        text += crlf + crlf + QStringLiteral("Daten Zugriffsfehler listen?");
        if (Dialogs::MsgBox(text, Msg::Question | Msg::YesNo) == Msg::Yes)
            ShowJetErrorList(owner);
        return;
    }
    Dialogs::MsgBox(text);
}

} // namespace exchange
