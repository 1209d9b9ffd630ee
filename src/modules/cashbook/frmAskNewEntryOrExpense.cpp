/*
 * Puts the choice between income and expense to the user as three buttons. Each button's click
 * goes through answer, which writes a number to the global giNewEntryKind and unloads the form, so
 * the opener reads the result from there and not from the form.
 */
#include "modules/cashbook/frmAskNewEntryOrExpense.h"

#include "modules/cashbook/KasseGlobals.h"

#include "services/dialogs/DialogPlacement.h"

#include "platform/ui/MousePointer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmAskNewEntryOrExpense::frmAskNewEntryOrExpense(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmAskNewEntryOrExpense"));
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetCaption(QStringLiteral("Neue Einnahme oder Ausgabe"));
    auto* layout = new QVBoxLayout(this);
    lblQuestion = new QLabel(
        QStringLiteral("Bitte entscheiden Sie, ob Sie eine neue Einnahme oder Ausgabe erfassen möchten."), this);
    lblQuestion->setObjectName(QStringLiteral("lblQuestion"));
    lblQuestion->setWordWrap(true);
    layout->addWidget(lblQuestion);
    auto* buttons = new QHBoxLayout;
    // Each button leaves its answer: 1 income, 2 expense, 0 cancelled.
    auto make = [&](const char* name, const char* text, qint16 kind) {
        // The click handler copies kind, because it runs long after make has returned. These
        // numbers are not BelegTyp values, where 0 means income.
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, [this, kind] { answer(kind); });
        buttons->addWidget(b);
        return b;
    };
    cmdNewEntry = make("cmdNewEntry", "Neue Einnahme", 1);
    cmdNewExpense = make("cmdNewExpense", "Neue Ausgabe", 2);
    cmdCancel = make("cmdCancel", "Abbrechen", 0);
    layout->addLayout(buttons);
    SetDefaultButton(cmdNewEntry);
    SetCancelButton(cmdCancel);
}

void frmAskNewEntryOrExpense::Form_Load()
{
    DialogPlacement::PlaceOverMainWindow(*this);
    MousePointer::Set(MousePointer::Default);
}

void frmAskNewEntryOrExpense::Form_Activate()
{
    // Focus returns to the income button at each activation, whichever button had it before.
    cmdNewEntry->setFocus(Qt::OtherFocusReason);
}

void frmAskNewEntryOrExpense::answer(qint16 kind)
{
    // Stored before unloading, so the answer is in place when the form goes.
    cashbook::giNewEntryKind = kind;
    Unload();
}
