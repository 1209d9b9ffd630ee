#include "modules/addresses/frmAddress.h"

#include "modules/addresses/basAdressen.h"
#include "modules/addresses/basAdressenReports.h"

#include "launch/FormOpeners.h"

#include "services/ModuleFormControls.h"
#include "services/ReportLaunch.h"
#include "services/ResumeNext.h"
#include "services/Export.h"
#include "services/basConstants.h"
#include "services/basVelunda.h"
#include "services/frmNoEntryYet.h"

#include "platform/db/Database.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBCombo.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DTPicker.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Msg.h"
#include "platform/ui/SSTab.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <iterator>

using namespace basVelunda;
using namespace formcontrols;

namespace {

ComboBox* pickList(const QString& name, const QStringList& items = {})
{
    auto* combo = named(new ComboBox, name);
    for (const QString& item : items)
        combo->AddItem(item);
    combo->setCurrentIndex(-1);
    return combo;
}

QRadioButton* option(const QString& name, const char* text)
{
    return named(new QRadioButton(QString::fromUtf8(text)), name);
}

QLineEdit* readOnly(const QString& name)
{
    QLineEdit* box = edit(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

const QString SelectedParameterID = QStringLiteral("SelectedParameterID");

} // namespace

frmAddress::frmAddress(OverviewSource& overview) : ModuleFormBase(modules::Area::Adressen, overview)
{
    setObjectName(QStringLiteral("frmAddress"));
    SetCaption(QStringLiteral("Ansprechpartner / Adressen"));

    m_datPando = new DataControl(QStringLiteral("datPando"), this);
    m_datPando->setRecordSource(QStringLiteral("qryAdressen"));
    datAnrede = AddDataControl("datAnrede", "qryAnrede");
    datTitel = AddDataControl("datTitel", "qryTitel");
    datAdressOrte_Distinct = AddDataControl("datAdressOrte_Distinct", "qryAdressOrte_Distinct");
    datTasks = AddDataControl("datTasks", "qryTasks");

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    auto* bar = new QHBoxLayout;
    auto* title = named(new QLabel(QStringLiteral("Ansprechpartner - und Adressverwaltung")),
                        QStringLiteral("lblTitle"));
    title->hide();
    bar->addWidget(title);
    bar->addStretch();
    PlaceRecordButtons(bar);
    m_imgLOGO = named(new QLabel(this), QStringLiteral("imgLOGO"));
    m_imgLOGO->hide();
    cmdEscape->setText(QStringLiteral("Zurueck"));
    SetCancelButton(cmdEscape);
    // Outside the visible area: the Esc key triggers it.
    cmdEscape->setParent(this);
    cmdEscape->move(-400, -400);
    layout->addLayout(bar);

    m_tabs = named(new SSTab(this), QStringLiteral("SSTab1"));
    m_tabs->setUsesScrollButtons(false);   // every page caption in view
    m_tabs->addTab(buildOverviewPage(), QStringLiteral("Übersicht"));
    m_tabs->addTab(buildPersonPage(), QStringLiteral("Ansprechpartner"));
    m_tabs->addTab(buildAddressPage(), QStringLiteral("Adresse"));
    m_tabs->addTab(buildTasksPage(), QStringLiteral("Tätigkeiten"));
    m_tabs->addTab(buildTablesPage(), QStringLiteral("Tabellen"));
    m_tabs->addTab(buildMediaPage(), QStringLiteral("Multimedia"));
    m_tabs->addTab(buildReportsPage(), QStringLiteral("Auswertungen"));
    m_tabs->addTab(buildExportPage(), QStringLiteral("Export"));
    layout->addWidget(m_tabs, 1);
    connectHandlers();
}

QObject* frmAddress::imgLOGO()
{
    return m_imgLOGO;
}

QWidget* frmAddress::buildOverviewPage()
{
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    auto* frame = named(new QGroupBox(QStringLiteral("Übersicht")), QStringLiteral("fraUebersicht"));
    outer->addWidget(frame, 1);
    auto* g = new QGridLayout(frame);
    dbgrdUebersicht = named(new DBGrid, QStringLiteral("dbgrdUebersicht"));
    dbgrdUebersicht->setDataSource(m_datPando);
    const char* const columns[][2] = {{"Nachname", "Nachname"}, {"Vorname", "Vorname"}, {"Tel. privat", "Tel_priv"}};
    for (int i = 0; i < 3; ++i) {
        DBGridColumn& c = dbgrdUebersicht->Columns().Add(i);
        c.setCaption(QString::fromUtf8(columns[i][0]));
        c.setDataField(QString::fromLatin1(columns[i][1]));
    }
    g->addWidget(dbgrdUebersicht, 0, 0);
    cmdKillRecordset = button(QStringLiteral("cmdKillRecordset"), "Löschen");
    auto* below = new QHBoxLayout;
    below->addWidget(cmdKillRecordset);
    below->addStretch();
    g->addLayout(below, 1, 0);
    g->setRowStretch(0, 1);
    g->setColumnStretch(0, 1);
    auto* choice = named(new QGroupBox(QStringLiteral("Auswahl")), QStringLiteral("fraAuswahl"));
    auto* c = new QGridLayout(choice);
    c->addWidget(caption("Alphabetisch"), 0, 0, 1, 2);
    cboAuswahlAlpha = pickList(QStringLiteral("cboAuswahlAlpha"), basAdressen::LetterItems());
    cboAuswahlAlphaCompany = pickList(QStringLiteral("cboAuswahlAlphaCompany"), basAdressen::LetterItems());
    cboAuswahlOrte = pickList(QStringLiteral("cboAuswahlOrte"));
    cboAuswahlGeburtstag = pickList(QStringLiteral("cboAuswahlGeburtstag"), basAdressen::MonthItems());
    c->addWidget(caption("nach Name"), 1, 0);
    c->addWidget(caption("nach Firma"), 1, 1);
    c->addWidget(cboAuswahlAlpha, 2, 0);
    c->addWidget(cboAuswahlAlphaCompany, 2, 1);
    c->addWidget(caption("Orte"), 3, 0, 1, 2);
    c->addWidget(cboAuswahlOrte, 4, 0, 1, 2);
    c->addWidget(caption("Geburtstag im Monat"), 5, 0, 1, 2);
    c->addWidget(cboAuswahlGeburtstag, 6, 0, 1, 2);
    const char* const quick[] = {"Alle mit Handy", "Alle mit E-Mail", "Alle mit Homepage"};
    for (int i = 0; i < 3; ++i) {
        optAuswahl << option(QStringLiteral("optAuswahl_%1").arg(i), quick[i]);
        c->addWidget(optAuswahl.last(), 7 + i, 0, 1, 2);
    }
    chkImmerAlleZeigen = named(new QCheckBox(QStringLiteral("&Alle zeigen")), QStringLiteral("chkImmerAlleZeigen"));
    chkImmerAlleZeigen->setChecked(true);
    c->addWidget(chkImmerAlleZeigen, 10, 0, 1, 2);
    cmdLinkMananger = button(QStringLiteral("cmdLinkMananger"), "Internet Links");
    c->addWidget(cmdLinkMananger, 11, 0, 1, 2);
    c->setRowStretch(12, 1);
    g->addWidget(choice, 0, 1, 2, 1);
    cmdExportRecordset = button(QStringLiteral("cmdExportRecordset"), "&Exportieren");
    auto* export_ = new QHBoxLayout;
    export_->addStretch();
    export_->addWidget(cmdExportRecordset);
    outer->addLayout(export_);
    // Keyboard order after the tab strip: the grid, then the selections top
    // to bottom and the link button.
    QWidget* order[] = {dbgrdUebersicht, cboAuswahlAlpha, cboAuswahlAlphaCompany, cboAuswahlOrte,
                        cboAuswahlGeburtstag, optAuswahl[0], optAuswahl[1], optAuswahl[2],
                        chkImmerAlleZeigen, cmdLinkMananger};
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    return page;
}

QWidget* frmAddress::buildPersonPage()
{
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(4, 2, 4, 2);
    auto* person = named(new QGroupBox(QStringLiteral("Ansprechpartner")), QStringLiteral("fraAnsprechpartner"));
    outer->addWidget(person);
    auto* g = new QGridLayout(person);
    m_txtDefaultFeld = edit(QStringLiteral("txtDefaultFeld"));
    const struct { const char* name; const char* label; const char* field; } fields[] = {
        {"txtDefaultFeld", "Nachname", "Nachname"},   {"Text1", "Vorname", "Vorname"},
        {"Text2", "Telefon privat", "Tel_priv"},     {"Text4", "Telefon Büro", "Tel_gesch"},
        {"Text3", "Fax", "Tel_Fax"},                  {"Text5", "Mobiltelefon", "Tel_Mobil"},
        {"txtEmailAdresse", "E-Mail", "EMailAdresse"}};
    int row = 0;
    for (const auto& f : fields) {
        QLineEdit* box = row == 0 ? m_txtDefaultFeld : edit(QString::fromLatin1(f.name));
        g->addWidget(caption(f.label), row, 0);
        g->addWidget(box, row, 1);
        m_datPando->bind(box, QString::fromLatin1(f.field));
        lineFields << box;
        ++row;
    }
    auto* salutation = named(new QGroupBox(QStringLiteral("Anrede und Titel")), QStringLiteral("fraAnrede"));
    auto* s = new QGridLayout(salutation);
    cboAnrede = lookupCombo(QStringLiteral("cboAnrede"), datAnrede, "Anrede", "Anrede");
    cboTitel = lookupCombo(QStringLiteral("cboTitel"), datTitel, "Titel", "Titel");
    s->addWidget(caption("Anrede"), 0, 0);
    s->addWidget(cboAnrede, 0, 1);
    s->addWidget(caption("Titel"), 1, 0);
    s->addWidget(cboTitel, 1, 1);
    g->addWidget(salutation, 0, 2, 3, 2);
    m_datPando->bind(cboAnrede, QStringLiteral("Anrede"));
    m_datPando->bind(cboTitel, QStringLiteral("Titel"));
    dtpickGeburtstag = named(new DTPicker, QStringLiteral("dtpickGeburtstag"));
    dtpickJahrestag = named(new DTPicker, QStringLiteral("dtpickJahrestag"));
    for (DTPicker* p : {dtpickGeburtstag, dtpickJahrestag})
        p->setCheckBox(true);
    auto* dates = named(new QGroupBox, QStringLiteral("fraDaten"));
    auto* d = new QGridLayout(dates);
    d->addWidget(caption("Geburtstag"), 0, 0);
    d->addWidget(dtpickGeburtstag, 0, 1);
    d->addWidget(caption("Jahrestag"), 1, 0);
    d->addWidget(dtpickJahrestag, 1, 1);
    m_datPando->bind(dtpickGeburtstag, QStringLiteral("Geburtstag"));
    m_datPando->bind(dtpickJahrestag, QStringLiteral("Jahrestag"));
    QLineEdit* event = edit(QStringLiteral("txtJahrestagEreignis"));
    d->addWidget(caption("Welcher Jahrestag ?"), 2, 0);
    d->addWidget(event, 2, 1);
    d->setColumnStretch(1, 1);
    g->addWidget(dates, 3, 2, 4, 2);
    m_datPando->bind(event, QStringLiteral("JahrestagEreignis"));
    lineFields << event;
    auto* notes = named(new QGroupBox(QStringLiteral("Notizen")), QStringLiteral("fraNotiz"));
    auto* n = new QVBoxLayout(notes);
    txtNotiz = named(new QPlainTextEdit, QStringLiteral("txtNotiz"));
    n->addWidget(txtNotiz);
    m_datPando->bind(txtNotiz, QStringLiteral("Notiz"));
    g->addWidget(notes, 7, 0, 1, 4);
    g->setRowStretch(7, 1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    return page;
}

QWidget* frmAddress::buildAddressPage()
{
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(4, 2, 4, 2);
    auto* address = named(new QGroupBox(QStringLiteral("Adresse")), QStringLiteral("fraAdresse"));
    outer->addWidget(address);
    auto* g = new QGridLayout(address);
    const struct { const char* name; const char* label; const char* field; } fields[] = {
        {"txtAnschrift1", "Firma", "Anschrift1"}, {"txtAnschrift2", "Strasse", "Anschrift2"},
        {"txtPLZ_Ort", "PLZ", "PLZ_Ort"},          {"txtOrt", "Ort", "Ort"},
        {"Text6", "PLZ", "PLZ_Postfach"},          {"txtPostfach", "Postfach", "Postfach"},
        {"txtHomepage", "Internet  Homepage", "HomepageURL"}};
    int row = 0;
    for (const auto& f : fields) {
        QLineEdit* box = edit(QString::fromLatin1(f.name));
        g->addWidget(caption(f.label), row, 0);
        g->addWidget(box, row, 1);
        m_datPando->bind(box, QString::fromLatin1(f.field));
        lineFields << box;
        ++row;
    }
    txtHomepage = lineFields.last();
    cmdTextverarbeitung = button(QStringLiteral("cmdTextverarbeitung"), "Text&verarbeitung starten ...");
    cmdLaunchInternetBrowser = button(QStringLiteral("cmdLaunchInternetBrowser"), "Internet &Browser starten ...");
    auto* hintWord = named(caption("Die aktuelle Adresse kann in der Textverarbeitung über das \"Bearbeiten\"  "
                                   "Menü eingefügt werden."),
                           QStringLiteral("lblTextverarbeitung"));
    auto* hintBrowser = named(caption("Diese Homepage im Internet-Browser aufrufen"), QStringLiteral("lblBrowser"));
    hintWord->setWordWrap(true);
    auto* buttons = new QGridLayout;
    buttons->addWidget(cmdTextverarbeitung, 0, 0);
    buttons->addWidget(hintWord, 0, 1);
    buttons->addWidget(cmdLaunchInternetBrowser, 1, 0);
    buttons->addWidget(hintBrowser, 1, 1);
    buttons->setColumnStretch(1, 1);
    g->addLayout(buttons, row++, 0, 1, 2);
    auto* notes = named(new QGroupBox(QStringLiteral("Notizen")), QStringLiteral("fraNotiz2"));
    auto* n = new QVBoxLayout(notes);
    txtNotiz2 = named(new QPlainTextEdit, QStringLiteral("txtNotiz2"));
    n->addWidget(txtNotiz2);
    m_datPando->bind(txtNotiz2, QStringLiteral("Notiz2"));
    g->addWidget(notes, row, 0, 1, 2);
    g->setRowStretch(row, 1);
    g->setColumnStretch(1, 1);
    return page;
}

QWidget* frmAddress::buildTasksPage()
{
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    auto* frame = named(new QGroupBox(QStringLiteral("Tätigkeiten")), QStringLiteral("fraTasks"));
    outer->addWidget(frame);
    auto* g = new QGridLayout(frame);
    const char* const views[] = {"&Alle Tätigkeiten", "Nur &Tätigkeiten zu dieser Adresse", "&Wiedervorlage"};
    auto* viewRow = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        optTasks << option(QStringLiteral("optTasks_%1").arg(i), views[i]);
        viewRow->addWidget(optTasks.last());
    }
    optTasks[1]->setChecked(true);
    viewRow->addStretch();
    g->addLayout(viewRow, 0, 0, 1, 4);
    lblTasksAddressFirstName = named(caption("Vorname"), QStringLiteral("lblTasksAddressFirstName"));
    lblTasksAddressLastName = named(caption("Nachname"), QStringLiteral("lblTasksAddressLastName"));
    txtTasksAddressFirstName = readOnly(QStringLiteral("txtTasksAddressFirstName"));
    txtTasksAddressLastName = readOnly(QStringLiteral("txtTasksAddressLastName"));
    m_datPando->bind(txtTasksAddressFirstName, QStringLiteral("Vorname"));
    m_datPando->bind(txtTasksAddressLastName, QStringLiteral("Nachname"));
    g->addWidget(lblTasksAddressFirstName, 1, 0);
    g->addWidget(txtTasksAddressFirstName, 1, 1);
    g->addWidget(lblTasksAddressLastName, 1, 2);
    g->addWidget(txtTasksAddressLastName, 1, 3);
    cmdNewTask = button(QStringLiteral("cmdNewTask"), "Neue Tätigkeit");
    cmdDeleteTask = button(QStringLiteral("cmdDeleteTask"), "Tätigkeit löschen");
    cmdErledigt = button(QStringLiteral("cmdErledigt"), "Als 'Erledigt' markieren");
    cmdTaskNotes = button(QStringLiteral("cmdTaskNotes"), "&Notizen");
    cmdKillTasksRecordset = button(QStringLiteral("cmdKillTasksRecordset"), "Löschen");
    cmdExportTasksRecordset = button(QStringLiteral("cmdExportTasksRecordset"), "Exportieren");
    cmdExportTasksRecordset->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdNewTask, cmdDeleteTask})
        buttons->addWidget(b);
    buttons->addStretch();
    g->addLayout(buttons, 2, 0, 1, 4);
    dbgrdTasks = named(new DBGrid, QStringLiteral("dbgrdTasks"));
    dbgrdTasks->setDataSource(datTasks);
    dbgrdTasks->setAllowUpdate(true);
    const char* const columns[][2] = {{"Tätigkeit", "TaskName"},
                                      {"Beschreibung", "TaskDescription"},
                                      {"Datum", "TaskDate"},
                                      {"Wiedervorlage", "TaskReminder"},
                                      {"Nachname", "Nachname"}};
    for (int i = 0; i < 5; ++i) {
        DBGridColumn& c = dbgrdTasks->Columns().Add(i);
        c.setCaption(QString::fromUtf8(columns[i][0]));
        c.setDataField(QString::fromLatin1(columns[i][1]));
    }
    // The address's name is shown from the address, not stored with the task.
    dbgrdTasks->Columns()[4].setLocked(true);
    dbgrdTasks->setRecordSelectors(true);
    dbgrdTasks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    g->addWidget(dbgrdTasks, 3, 0, 1, 4);
    auto* after = new QHBoxLayout;
    after->addWidget(cmdErledigt);
    after->addWidget(cmdTaskNotes);
    after->addStretch();
    g->addLayout(after, 4, 0, 1, 4);
    chkRemindOnStartup = named(new QCheckBox(QStringLiteral("Wiedervorlage beim Start prüfen")),
                               QStringLiteral("chkRemindOnStartup"));
    auto* last = new QHBoxLayout;
    last->addWidget(chkRemindOnStartup);
    last->addStretch();
    last->addWidget(cmdKillTasksRecordset);
    last->addWidget(cmdExportTasksRecordset);
    g->addLayout(last, 5, 0, 1, 4);
    g->setRowStretch(3, 1);
    return page;
}

QWidget* frmAddress::buildTablesPage()
{
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    auto* frame = named(new QGroupBox(QStringLiteral("Tabellenverwaltung")), QStringLiteral("fraTabellen"));
    auto* v = new QVBoxLayout(frame);
    optTabellenVerwaltung << option(QStringLiteral("optTabellenVerwaltung_0"), "Anrede")
                          << option(QStringLiteral("optTabellenVerwaltung_1"), "Titel");
    optTabellenVerwaltung[0]->setChecked(true);
    for (QRadioButton* o : optTabellenVerwaltung)
        v->addWidget(o);
    cmdTabellenEditor = button(QStringLiteral("cmdTabellenEditor"), "Tabelle &verwalten...");
    v->addWidget(cmdTabellenEditor, 0, Qt::AlignLeft);
    outer->addWidget(frame);
    outer->addStretch();
    return page;
}

QWidget* frmAddress::buildMediaPage()
{
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    auto* chosen = named(new QGroupBox(QStringLiteral("Ausgewählte Adresse")), QStringLiteral("fraMultiMedia"));
    auto* g = new QGridLayout(chosen);
    txtName2 = readOnly(QStringLiteral("txtName2"));
    txtName2->setFocusPolicy(Qt::StrongFocus);
    Text8 = readOnly(QStringLiteral("Text8"));
    m_datPando->bind(txtName2, QStringLiteral("Vorname"));
    m_datPando->bind(Text8, QStringLiteral("Nachname"));
    g->addWidget(caption("Vorname"), 0, 0);
    g->addWidget(txtName2, 0, 1);
    g->addWidget(caption("Nachname"), 1, 0);
    g->addWidget(Text8, 1, 1);
    txtPfadZumBild = edit(QStringLiteral("txtPfadZumBild"));
    txtPfadZurWav = edit(QStringLiteral("txtPfadZurWav"));
    for (QLineEdit* hidden : {txtPfadZumBild, txtPfadZurWav})
        hidden->hide();
    m_datPando->bind(txtPfadZumBild, QStringLiteral("PfadZumBild"));
    m_datPando->bind(txtPfadZurWav, QStringLiteral("PfadZurWav"));
    cmdBildarchiv = button(QStringLiteral("cmdBildarchiv"), "Bildarchiv ...");
    auto* pictures = new QHBoxLayout;
    pictures->addWidget(cmdBildarchiv);
    pictures->addStretch();
    g->addLayout(pictures, 2, 0, 1, 2);
    cmdAddMultiplePictures = named(new QPushButton(QStringLiteral("Mehrere Bilder einlesen.."), chosen),
                                   QStringLiteral("cmdAddMultiplePictures"));
    cmdAddMultiplePictures->hide();
    auto* comment = named(new QGroupBox(QStringLiteral("Mein Kommentar")), QStringLiteral("fraSound"));
    auto* c = new QVBoxLayout(comment);
    cmdKlangVonPlatte = button(QStringLiteral("cmdKlangVonPlatte"), "Spra&cheingabe von Datei übernehmen...");
    cmdKlangAufnehmen = button(QStringLiteral("cmdKlangAufnehmen"), "Spracheingabe auf&nehmen ...");
    cmdKlangAbspielen = button(QStringLiteral("cmdKlangAbspielen"), "Spracheingabe abs&pielen ...");
    cmdKlangAbspielen->setEnabled(false);
    for (QPushButton* b : {cmdKlangVonPlatte, cmdKlangAufnehmen, cmdKlangAbspielen})
        c->addWidget(b);
    g->addWidget(comment, 3, 0, 1, 2);
    g->setColumnStretch(1, 1);
    outer->addWidget(chosen);
    outer->addStretch();
    return page;
}

QWidget* frmAddress::buildReportsPage()
{
    auto* page = new QWidget;
    auto* outer = new QHBoxLayout(page);
    auto* lists = named(new QGroupBox(QStringLiteral("Wählen Sie die gewünschte Liste aus")),
                        QStringLiteral("fraListen"));
    auto* v = new QVBoxLayout(lists);
    const QStringList captions = basAdressenReports::ReportCaptions();
    for (int i = 0; i < captions.size(); ++i) {
        optListeNummer << named(new QRadioButton(captions.at(i)), QStringLiteral("optListeNummer_%1").arg(i));
        v->addWidget(optListeNummer.last());
    }
    optListeNummer[0]->setChecked(true);
    outer->addWidget(lists, 1);
    auto* output = named(new QGroupBox(QStringLiteral("Ausgabe")), QStringLiteral("fraAusgabe"));
    auto* o = new QVBoxLayout(output);
    cmdDruckVorschau = button(QStringLiteral("cmdDruckVorschau"), "Druck&vorschau ...");
    o->addWidget(cmdDruckVorschau);
    o->addStretch();
    outer->addWidget(output);
    return page;
}

QWidget* frmAddress::buildExportPage()
{
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    auto* frame = named(new QGroupBox(QStringLiteral("Export")), QStringLiteral("fraExport"));
    auto* v = new QVBoxLayout(frame);
    cmdExport = button(QStringLiteral("cmdExport"), "&Exportieren");
    cmdCreateNewMDB = button(QStringLiteral("cmdCreateNewMDB"), "Neue, leere MDB anlegen");
    v->addWidget(cmdExport, 0, Qt::AlignLeft);
    v->addWidget(cmdCreateNewMDB, 0, Qt::AlignLeft);
    outer->addWidget(frame);
    outer->addStretch();
    return page;
}
