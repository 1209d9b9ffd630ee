#include "exchange/frmQuery.h"

#include "exchange/FitText.h"
#include "exchange/QueryBuilder.h"
#include "exchange/TargetWriter.h"

#include "platform/AppError.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ImageBox.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"
#include "services/dialogs/DialogPlacement.h"
#include "services/dialogs/Logo.h"
#include "services/settings/basConstants.h"

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QHeaderView>

using namespace exchange;

namespace {

template <class W>
W* Placed(W* widget, const QString& name, int left, int top, int width, int height)
{
    widget->setObjectName(name);
    widget->setGeometry(twips(left), twips(top), twips(width), twips(height));
    return widget;
}

constexpr int TableRole = Qt::UserRole;
constexpr int FieldRole = Qt::UserRole + 1;

// The field entries of every list take the table and the field along, so
// that no name is ever read back out of an entry's text.
void AddFieldEntry(QComboBox* combo, const QString& table, const QString& field)
{
    combo->addItem(FieldEntry(table, field));
    combo->setItemData(combo->count() - 1, table, TableRole);
    combo->setItemData(combo->count() - 1, field, FieldRole);
}

db::Database ProgramDatabase()
{
    return db::OpenDatabase(basConstants::gsDBPath);
}

} // namespace

frmQuery::frmQuery(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmQuery"));
    SetCaption(QStringLiteral("Meta Suche / Export / Archiv"));
    resize(twips(11400), twips(7545));
    UseDialogFont(this);
    lblFormTitle = Placed(new QLabel(QStringLiteral("Meta- Suche / Export / Archivierung"), this), QStringLiteral("lblFormTitle"),
                          240, 120, 5295, 375);
    QFont bold = lblFormTitle->font();
    bold.setBold(true);
    bold.setPointSize(12);
    lblFormTitle->setFont(bold);
    lblFormTitle->setAutoFillBackground(true);
    QPalette teal = lblFormTitle->palette();
    teal.setColor(QPalette::Window, QColor(0, 128, 128));
    teal.setColor(QPalette::WindowText, Qt::white);
    lblFormTitle->setPalette(teal);
    imgLOGO = Placed(new ImageBox(this), QStringLiteral("imgLOGO"), 10200, 120, 975, 495);
    imgLOGO->setStretch(true);

    struct LabelSpec {
        const char* text;
        int left, top, width;
    };
    static const LabelSpec specs[] = {{"Feldname", 240, 2760, 2895},  {"Vergleich", 3240, 2760, 1335},
                                      {"Wert", 4680, 2760, 2775},      {"Tabellen", 240, 720, 1815},
                                      {"Anzuzeigende Felder", 2160, 720, 2295}, {"Gruppierung", 4680, 720, 2775},
                                      {"Sortierung", 4680, 1320, 1095}, {"Top [N] Wert", 5760, 240, 1215},
                                      {"Kriterium", 7680, 720, 3375},  {"Ergebisliste", 240, 4800, 2895}};
    for (int i = 0; i < 10; ++i)
        lblLabels << Placed(new QLabel(QString::fromUtf8(specs[i].text), this), QStringLiteral("lblLabels_%1").arg(i), specs[i].left,
                            specs[i].top, specs[i].width, 255);
    txtTopNValue = Placed(new QLineEdit(this), QStringLiteral("txtTopNValue"), 7080, 240, 735, 285);
    chkTopPercent = Placed(new QCheckBox(QStringLiteral("Top Prozent"), this), QStringLiteral("chkTopPercent"), 7920, 240, 1455, 270);
    lblLabels[7]->hide();
    txtTopNValue->hide();
    chkTopPercent->hide();

    lstTables = Placed(new QListWidget(this), QStringLiteral("lstTables"), 240, 960, 1815, 1425);
    lstTables->setSelectionMode(QAbstractItemView::MultiSelection);
    lstShowFields = Placed(new QListWidget(this), QStringLiteral("lstShowFields"), 2160, 960, 2295, 1425);
    lstShowFields->setSelectionMode(QAbstractItemView::MultiSelection);
    cboGroupByField = Placed(new QComboBox(this), QStringLiteral("cboGroupByField"), 4680, 960, 2775, 315);
    optOrder << Placed(new QRadioButton(QStringLiteral("Auf."), this), QStringLiteral("optOrder_0"), 5880, 1320, 675, 255)
             << Placed(new QRadioButton(QStringLiteral("Ab."), this), QStringLiteral("optOrder_1"), 6600, 1320, 675, 255);
    optOrder[0]->setChecked(true);
    cboOrderByField = Placed(new QComboBox(this), QStringLiteral("cboOrderByField"), 4680, 1560, 2775, 315);
    cmdJoin = Placed(new QPushButton(QStringLiteral("Tabellenverküpfung setzen"), this), QStringLiteral("cmdJoin"), 4680, 1920, 2775, 255);
    lstJoinFields = Placed(new QListWidget(this), QStringLiteral("lstJoinFields"), 4680, 2160, 2775, 255);
    txtCriteria = Placed(new QPlainTextEdit(this), QStringLiteral("txtCriteria"), 7680, 960, 3375, 2415);
    txtCriteria->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* line2 = Placed(new QFrame(this), QStringLiteral("Line2"), 240, 2640, 7200, 15);
    line2->setFrameShape(QFrame::HLine);
    cboField = Placed(new QComboBox(this), QStringLiteral("cboField"), 240, 3000, 2895, 315);
    cboOperator = Placed(new QComboBox(this), QStringLiteral("cboOperator"), 3240, 3000, 1335, 315);
    cboValue = Placed(new QComboBox(this), QStringLiteral("cboValue"), 4680, 3000, 2775, 315);
    cboValue->setEditable(true);
    cboValue->setInsertPolicy(QComboBox::NoInsert);
    cboValue->setEditText(QStringLiteral("cValue"));
    cmdAnd = Placed(new QPushButton(QStringLiteral("Hinzufügen als 'UND'"), this), QStringLiteral("cmdAnd"), 240, 3480, 2055, 315);
    cmdOr = Placed(new QPushButton(QStringLiteral("Hinzufügen als 'ODER'"), this), QStringLiteral("cmdOr"), 2400, 3480, 2175, 315);
    cmdGetValues = Placed(new QPushButton(QStringLiteral("Werte auflisten"), this), QStringLiteral("cmdGetValues"), 4680, 3480, 2775, 315);
    cmdCopyClipboard = Placed(new QPushButton(QStringLiteral("DEBUG In Zwischenablage"), this), QStringLiteral("cmdCopyClipboard"), 7680,
                              3480, 3375, 315);
    auto* line3 = Placed(new QFrame(this), QStringLiteral("Line3"), 240, 3960, 10935, 15);
    line3->setFrameShape(QFrame::HLine);
    auto* line1 = Placed(new QFrame(this), QStringLiteral("Line1"), 240, 4560, 10935, 15);
    line1->setFrameShape(QFrame::HLine);
    cmdExport = Placed(new QPushButton(QStringLiteral("Exportieren"), this), QStringLiteral("cmdExport"), 240, 4080, 1200, 375);
    cmdArchive = Placed(new QPushButton(QStringLiteral("Archivieren"), this), QStringLiteral("cmdArchive"), 1440, 4080, 1200, 375);
    cmdRunQuery = Placed(new QPushButton(QStringLiteral("Ausführen"), this), QStringLiteral("cmdRunQuery"), 4080, 4080, 1200, 375);
    cmdShowSQL = Placed(new QPushButton(QStringLiteral("Anzeigen"), this), QStringLiteral("cmdShowSQL"), 5280, 4080, 1200, 375);
    cmdCopySQL = Placed(new QPushButton(QStringLiteral("Kopieren"), this), QStringLiteral("cmdCopySQL"), 6480, 4080, 1200, 375);
    cmdSaveQDF = Placed(new QPushButton(QStringLiteral("Speichern"), this), QStringLiteral("cmdSaveQDF"), 7680, 4080, 1200, 375);
    cmdClear = Placed(new QPushButton(QStringLiteral("Leeren"), this), QStringLiteral("cmdClear"), 8880, 4080, 1200, 375);
    DBGrid1 = Placed(new QTableWidget(0, 9, this), QStringLiteral("DBGrid1"), 240, 5040, 10935, 1815);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cmdClose = Placed(new QPushButton(QStringLiteral("Beenden"), this), QStringLiteral("cmdClose"), 9960, 7080, 1200, 375);
    FitCaptions(this);
    SetCancelButton(cmdClose);

    connect(lstTables, &QListWidget::itemSelectionChanged, this, [this] { lstTables_Click(); });
    connect(cboField, qOverload<int>(&QComboBox::activated), this, [this](int) { cboField_Click(); });
    connect(cmdGetValues, &QPushButton::clicked, this, [this] { cmdGetValues_Click(); });
    connect(cmdAnd, &QPushButton::clicked, this, [this] { AddCriteria(false); });
    connect(cmdOr, &QPushButton::clicked, this, [this] { AddCriteria(true); });
    connect(cmdJoin, &QPushButton::clicked, this, [this] { cmdJoin_Click(); });
    connect(cmdClear, &QPushButton::clicked, this, [this] { cmdClear_Click(); });
    connect(cmdCopyClipboard, &QPushButton::clicked, this, [this] { cmdCopyClipboard_Click(); });
    const QString run = QStringLiteral(" DEBUG : Query ausfuehren - STOP ");
    connect(cmdRunQuery, &QPushButton::clicked, this, [run] { Dialogs::MsgBox(run, Msg::OKOnly); });
    connect(cmdShowSQL, &QPushButton::clicked, this, [run] { Dialogs::MsgBox(run, Msg::OKOnly); });
    connect(cmdExport, &QPushButton::clicked, this,
            [] { Dialogs::MsgBox(QStringLiteral(" DEBUG : SELECT INTO Query / ohne Löschen !"), Msg::OKOnly); });
    connect(cmdArchive, &QPushButton::clicked, this, [] {
        Dialogs::MsgBox(QStringLiteral(" DEBUG : SELECT INTO Query / mit Löschen !\rDELETE FROM * ... Query anfügen"), Msg::OKOnly);
    });
    connect(cmdClose, &QPushButton::clicked, this, [this] { Unload(); });
}

void frmQuery::Form_Load()
{
    DialogPlacement::PlaceOverMainWindow(*this);
    basVelunda::SetLogoPicture(imgLOGO);
    txtCriteria->clear();
    cboOperator->addItems({QStringLiteral("="), QStringLiteral("<>"), QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<"),
                           QStringLiteral("<="), QStringLiteral("Like")});
    cboOperator->setCurrentIndex(0);
}

void frmQuery::Form_Activate()
{
    // The list shows the tables as they are now, once each.
    const QSignalBlocker block(lstTables);
    lstTables->clear();
    try {
        for (const CatalogueObject& object : CatalogueObjects(ProgramDatabase(), false, false)) {
            auto* item = new QListWidgetItem(object.name, lstTables);
            item->setData(Qt::UserRole, object.query ? 1 : 0);
        }
    } catch (const AppError& e) {
        Dialogs::MsgBox(e.text(), Msg::Exclamation);
    }
    if (lstTables->count() > 0)
        lstTables->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    cboValue->clear();
    cboValue->setEditText(QString());
    MousePointer::Set(MousePointer::Default);
}

void frmQuery::lstTables_Click()
{
    MousePointer::Set(MousePointer::Hourglass);
    cboField->clear();
    lstShowFields->clear();
    cboGroupByField->clear();
    cboOrderByField->clear();
    cboValue->clear();
    cboValue->setEditText(QString());
    cboGroupByField->addItem(QStringLiteral("(none)"));
    cboOrderByField->addItem(QStringLiteral("(none)"));
    try {
        const db::Database database = ProgramDatabase();
        for (int i = 0; i < lstTables->count(); ++i) {
            QListWidgetItem* item = lstTables->item(i);
            if (!item->isSelected())
                continue;
            const QString table = TargetWriter::CatalogueTable(database, item->text());
            if (table.isEmpty())
                throw AppError(db::err::UnknownTable,
                               QStringLiteral("Die Tabelle „%1“ gibt es in der Datenbank nicht.").arg(item->text().left(64)));
            for (const QString& field : TargetWriter::CatalogueFields(database, table)) {
                AddFieldEntry(cboField, table, field);
                AddFieldEntry(cboGroupByField, table, field);
                AddFieldEntry(cboOrderByField, table, field);
                auto* entry = new QListWidgetItem(FieldEntry(table, field), lstShowFields);
                entry->setData(TableRole, table);
                entry->setData(FieldRole, field);
            }
        }
    } catch (const AppError& e) {
        MousePointer::Set(MousePointer::Default);
        Dialogs::MsgBox(e.text(), Msg::Exclamation);
        return;
    }
    if (cboField->count() > 0) {
        cboField->setCurrentIndex(0);
        cboGroupByField->setCurrentIndex(0);
        cboOrderByField->setCurrentIndex(0);
    }
    MousePointer::Set(MousePointer::Default);
}

void frmQuery::cboField_Click()
{
    cboValue->clear();
    cboValue->setEditText(QString());
}

void frmQuery::cmdGetValues_Click()
{
    if (cboField->currentIndex() < 0)
        return;
    MousePointer::Set(MousePointer::Hourglass);
    cboValue->clear();
    cboValue->setEditText(QString());
    QStringList values;
    try {
        values = DistinctValues(ProgramDatabase(), cboField->currentData(TableRole).toString(),
                                cboField->currentData(FieldRole).toString());
    } catch (const AppError& e) {
        MousePointer::Set(MousePointer::Default);
        Dialogs::MsgBox(e.text(), Msg::Exclamation);
        return;
    }
    cboValue->addItems(values);
    cboValue->setCurrentIndex(values.isEmpty() ? -1 : 0);
    if (values.isEmpty())
        cboValue->setEditText(QString());
    cboValue->setFocus();
    MousePointer::Set(MousePointer::Default);
}

void frmQuery::AddCriteria(bool orJoin)
{
    if (cboField->currentIndex() < 0 || cboField->currentText().isEmpty())
        return;
    const QString table = cboField->currentData(TableRole).toString();
    const QString field = cboField->currentData(FieldRole).toString();
    int type = -1;
    try {
        const db::Database database = ProgramDatabase();
        const QString own = TargetWriter::CatalogueTable(database, table);
        if (own.isEmpty())
            throw AppError(db::err::UnknownTable, QStringLiteral("Die Tabelle „%1“ gibt es in der Datenbank nicht.").arg(table.left(64)));
        for (const db::FieldDef& def : database.TableDefs(own).Fields()) {
            if (def.Name.compare(field, Qt::CaseInsensitive) == 0)
                type = int(def.Type);
        }
        if (type < 0)
            throw AppError(db::err::UnknownField,
                           QStringLiteral("Das Feld „%1“ gibt es in der Tabelle „%2“ nicht.").arg(field.left(64), own));
    } catch (const AppError& e) {
        Dialogs::MsgBox(e.text(), Msg::Exclamation);
        return;
    }
    QString why;
    const QString line = CriteriaLine(cboField->currentText(), cboOperator->currentText(), cboValue->currentText(), type, &why);
    if (line.isEmpty()) {
        Dialogs::MsgBox(why, Msg::Exclamation);
        cboValue->setFocus();
        return;
    }
    QString criteria = txtCriteria->toPlainText();
    if (!criteria.isEmpty())
        criteria += orJoin ? QStringLiteral("\n Or ") : QStringLiteral("\nAnd ");
    txtCriteria->setPlainText(criteria + line);
    cboField->setFocus();
}

void frmQuery::cmdJoin_Click()
{
    if (lstTables->selectedItems().size() < 2) {
        QApplication::beep();
        Dialogs::MsgBox(QStringLiteral("You Must Have at Least 2 Tables Selected!"), Msg::Exclamation);
    }
}

void frmQuery::cmdClear_Click()
{
    lstTables->clearSelection();
    txtCriteria->clear();
    txtTopNValue->clear();
}

void frmQuery::cmdCopyClipboard_Click()
{
    QApplication::clipboard()->clear();
    QApplication::clipboard()->setText(txtCriteria->toPlainText());
}
