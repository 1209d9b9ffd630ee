#include "travel/TravelForm.h"

#include "travel/ReceiptList.h"
#include "travel/TravelListSelection.h"

#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/SSTab.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QPushButton>
#include <QRadioButton>

namespace travelcost {

TravelForm::~TravelForm() = default;

void TravelForm::connectCommon()
{
    connect(m_datPando, &DataControl::Reposition, this, [this] { datPando_Reposition(); });
    connect(m_datPando, &DataControl::Validate, this, [this](int& Action, int& Save) { datPando_Validate(Action, Save); });
    connect(m_datPando, &DataControl::Deleted, this, [this](bool deleted) { m_deleteTransaction.Finish(deleted); });
    connect(m_tabs, &SSTab::Click, this, [this](int previous) { SSTab1_Click(previous); });
    connect(m_tabs, &SSTab::OLEDragDrop, this, [this](const QStringList& files) { SSTab1_OLEDragDrop(files); });
    connect(dbgrdUebersicht, &DBGrid::DblClick, this, [this] { dbgrdUebersicht_DblClick(); });
    optKostenGeschaeftlich.onClicked([this](int index) { optKostenGeschaeftlich_Click(index); });
    const std::pair<QAbstractButton*, void (TravelForm::*)()> clicks[] = {
        {cmdLinkMananger, &TravelForm::cmdLinkMananger_Click},
        {cmdKillRecordset, &TravelForm::cmdKillRecordset_Click},
        {cmdExportRecordset, &TravelForm::cmdExportRecordset_Click},
        {cmdDetailsKfzDaten, &TravelForm::cmdDetailsKfzDaten_Click},
        {cmdKostenVerpflegungsPausch, &TravelForm::cmdKostenVerpflegungsPausch_Click},
        {cmdBildarchiv, &TravelForm::cmdBildarchiv_Click},
        {cmdVideoArchiv, &TravelForm::cmdVideoArchiv_Click},
        {cmdDruckvorschau, &TravelForm::cmdDruckVorschau_Click},
        {cmdDruckvorschauKosten, &TravelForm::cmdDruckvorschauKosten_Click},
        {cmdChart, &TravelForm::cmdChart_Click}};
    for (const auto& [button, handler] : clicks)
        connect(button, &QAbstractButton::clicked, this, [this, handler] { (this->*handler)(); });
}

DBGrid* TravelForm::buildReceipts(const char* name, DataControl* receipts, const std::array<int, 4>& widths,
                                  QBoxLayout* buttons)
{
    auto* grid = new DBGrid;
    grid->setObjectName(QString::fromLatin1(name));
    grid->setDataSource(receipts);
    AddReceiptColumns(grid, widths);
    const std::array<QPushButton*, 5> made = ReceiptButtons();
    cmdKostenNeu = made[0];
    cmdKostenLoeschen = made[1];
    cmdKostenBeleg = made[2];
    cmdKostenSummen = made[3];
    cmdKostenBuchen = made[4];
    for (QPushButton* b : made)
        buttons->addWidget(b);
    return grid;
}

} // namespace travelcost
