/*
 * Builds the error window and fills it from two sources. Activation copies the last error number
 * and text from the basConstants globals into the two grey fields, while the list box is filled by
 * ShowJetErrors. The refresh button calls that same function, which reaches the window through the
 * shared frmErrorsForm holder. Errors bring the window to the front with a new list; an empty
 * result or an AppError ends in a message and an unload.
 */
#include "services/dialogs/frmErrors.h"

#include "services/dialogs/DialogPlacement.h"
#include "services/dialogs/Logo.h"

#include "platform/AppError.h"
#include "services/settings/basConstants.h"
#include "platform/db/EngineErrors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ImageBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Works on a copy of the widget's palette and sets it back, so roles other than Base, the
// background of text entry widgets, keep their colours.
void makeGrey(QWidget* widget)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    widget->setPalette(pal);
}

// Callers choose only the left edge, which keeps the buttons in one row. From 3180 the first ends
// at 3180 + 1695 = 4875, and from 4980 the second ends at 6675, flush with the list box.
QPushButton* button(QWidget* parent, const QString& name, const QString& text, int left)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(twips(left), twips(3900), twips(1695), twips(405));
    return b;
}

} // namespace

frmErrors::frmErrors(QWidget* parent)
    : Form(parent)
{
    setObjectName(QStringLiteral("frmErrors"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    SetCaption(QStringLiteral("Fehlerliste"));
    setFixedSize(twips(6810), twips(4425));

    lstErrors = new ListBox(this);
    lstErrors->setObjectName(QStringLiteral("lstErrors"));
    lstErrors->setGeometry(twips(120), twips(120), twips(6555), twips(2010));

    lblLastError = new QLabel(QStringLiteral("Letzte Fehlermeldung"), this);
    lblLastError->setGeometry(twips(120), twips(2280), twips(1900), twips(285));

    txtErrors = new QLineEdit(this);
    txtErrors->setObjectName(QStringLiteral("txtErrors"));
    txtErrors->setGeometry(twips(2100), twips(2250), twips(975), twips(285));
    makeGrey(txtErrors);

    txtErrorText = new QPlainTextEdit(this);
    txtErrorText->setObjectName(QStringLiteral("txtErrorText"));
    txtErrorText->setGeometry(twips(2100), twips(2640), twips(4575), twips(975));
    txtErrorText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtErrorText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtErrorText->setLineWrapMode(QPlainTextEdit::NoWrap);
    makeGrey(txtErrorText);

    cmdRefresh = button(this, QStringLiteral("cmdRefresh"), QStringLiteral("Aktualisieren"), 3180);
    cmdClose = button(this, QStringLiteral("cmdClose"), QStringLiteral("Zurück"), 4980);
    SetCancelButton(cmdClose);

    imgLOGO = new ImageBox(this);
    imgLOGO->setObjectName(QStringLiteral("imgLOGO"));
    imgLOGO->hide();

    connect(cmdRefresh, &QPushButton::clicked, this, [this] { cmdRefresh_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
}

void frmErrors::Form_Load()
{
    DialogPlacement::PlaceOverMainWindow(*this);
    basVelunda::SetLogoPicture(imgLOGO);
    MousePointer::Set(MousePointer::Default);
}

void frmErrors::Form_Activate()
{
    txtErrors->setText(QString::number(basConstants::giLastErrNumber));
    txtErrorText->setPlainText(basConstants::gsLastErrText);
    MousePointer::Set(MousePointer::Default);
}

void frmErrors::cmdRefresh_Click()
{
    basVelunda::ShowJetErrors();
}

void frmErrors::cmdClose_Click()
{
    Unload();
}

namespace basVelunda {

void ShowJetErrors()
{
    try {
        // Fetched before get() is called, so an empty result does not load the window merely to
        // close it again.
        const QList<db::EngineError> errors = db::LastEngineErrors();
        if (errors.isEmpty()) {
            Dialogs::MsgBox(QStringLiteral("Es liegen derzeit keine Fehler der Jet-Engine vor."),
                            Msg::Information);
            frmErrorsForm.unload();
            return;
        }
        frmErrors* form = frmErrorsForm.get();
        form->show();
        // The list may still hold the rows of an earlier call; without Clear the new errors would
        // be appended to them.
        form->lstErrors->Clear();
        for (const db::EngineError& e : errors) {
            // Tabs separate the fields of a row: number 3146, source A and description B give
            // 3146, tab, A, tab, B.
            form->lstErrors->AddItem(QString::number(e.Number) + QLatin1Char('\t') + e.Source
                                     + QLatin1Char('\t') + e.Description);
        }
        form->activateWindow();
    } catch (const AppError&) {
        // An AppError from any step above ends here, so a half filled list is closed rather than
        // left standing.
        Dialogs::MsgBox(QStringLiteral("Kann im Moment keine Fehler zeigen!"), Msg::Exclamation);
        frmErrorsForm.unload();
    }
}

} // namespace basVelunda
