/*
 * Lets the user pick one ODBC data source from a modal list. Choose fetches the sources, creates
 * the form on the heap, shows it and copies m_chosen out before deleting it. Only OK or a double
 * click fills m_chosen, so closing the form otherwise yields an empty string.
 */
#include "services/export/frmOdbcSource.h"

#include "services/dialogs/DialogPlacement.h"
#include "services/export/ExportTargets.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"

#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

frmOdbcSource::frmOdbcSource(const QStringList& sources, QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmOdbcSource"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetCaption(QStringLiteral("ODBC-Datenquelle"));
    setFixedSize(twips(4605), twips(2715));

    lblQuellen = new QLabel(QStringLiteral("Wählen Sie die Datenquelle, in die exportiert werden soll:"), this);
    lblQuellen->setObjectName(QStringLiteral("lblQuellen"));
    lblQuellen->setWordWrap(true);
    lblQuellen->setGeometry(twips(120), twips(60), twips(4365), twips(480));
    lstSources = new QListWidget(this);
    lstSources->setObjectName(QStringLiteral("lstSources"));
    lstSources->setGeometry(twips(120), twips(600), twips(2835), twips(1995));
    lstSources->addItems(sources);
    // The first source is preselected, so OK without a click returns it; an empty list has no row
    // to select.
    if (!sources.isEmpty())
        lstSources->setCurrentRow(0);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(twips(3120), twips(600), twips(1365), twips(375));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Abbruch"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(twips(3120), twips(1080), twips(1365), twips(375));
    SetDefaultButton(cmdOK);
    SetCancelButton(cmdCancel);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Unload(); });
    connect(lstSources, &QListWidget::itemDoubleClicked, this, [this] { cmdOK_Click(); });
}

void frmOdbcSource::Form_Load()
{
    DialogPlacement::PlaceOverMainWindow(*this);
}

void frmOdbcSource::cmdOK_Click()
{
    // With no current row m_chosen stays empty, and the caller gets the same result as after a
    // cancel.
    if (QListWidgetItem* item = lstSources->currentItem())
        m_chosen = item->text();
    Unload();
}

QString frmOdbcSource::Choose()
{
    const QStringList sources = exporting::OdbcDataSources();
    if (sources.isEmpty()) {
        Dialogs::MsgBox(QStringLiteral("Auf diesem Rechner ist keine ODBC-Datenquelle eingerichtet."), Msg::Information);
        return {};
    }
    // The QPointer turns null if the form is destroyed while it is shown, so the check below
    // neither reads nor deletes a form that is gone.
    QPointer<frmOdbcSource> form = new frmOdbcSource(sources);
    // Closing must not delete the form, because the answer is read from its member afterwards;
    // Choose deletes it itself.
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    Dialogs::ShowModal(form);
    QString chosen;
    if (form) {
        chosen = form->m_chosen;
        delete form;
    }
    return chosen;
}
