#pragma once
// The controls of the travel forms' report page that the travel expenses and
// the drive book share: the overview options with their "Alle" boxes and
// lists, and the frame "Kostenübersichten" (layout, business or private,
// kind of costs, "Druck&vorschau ..."). Each form places them in its page.

#include "platform/ui/ControlArray.h"

#include <QList>

#include <array>

class ComboBox;
class QCheckBox;
class QGridLayout;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QWidget;

namespace travelcost {

// Option i (optionName_i, captions[i]) in row firstRow + i of grid, its "Alle"
// box (allName_i) and lists[i] beside it. lists[0] is none (everything): its
// box stays hidden. The lists and their boxes start off; option 0 is chosen.
struct OverviewOptions {
    const char* optionName = "";
    const char* allName = "";
    QList<const char*> captions;   // UTF-8
    QList<ComboBox*> lists;
    int firstRow = 0;
    // Option 0 takes the whole row; its hidden box stays out of the grid.
    bool firstAcross = false;
};
void BuildOverviewOptions(QGridLayout* grid, QWidget* frame, const OverviewOptions& setup,
                          ControlArray<QRadioButton>& options, ControlArray<QCheckBox>& all);

struct CostOverviewSetup {
    std::array<const char*, 2> layouts;   // optStationen_0, _1 (UTF-8)
    int layoutChosen = 0;
    // Object names of the three option groups (layout, kind, costs): named
    // group boxes; none: plain holders without a frame.
    std::array<const char*, 3> groupNames = {nullptr, nullptr, nullptr};
    // A control above the groups, first in the focus order, across row 0.
    QWidget* top = nullptr;
};

// "Kostenübersichten" (fraKostenUebersichten): the option groups are made
// but not placed; the form puts them and the button into grid from firstRow.
struct CostOverview {
    QGroupBox* frame = nullptr;
    QGridLayout* grid = nullptr;
    int firstRow = 0;
    QWidget* layouts = nullptr;
    QWidget* kinds = nullptr;     // optKostenGeschaeftlich_0 "Geschäftlich" (chosen), _1 "Privat"
    QWidget* costs = nullptr;     // optKostenart_0..2, only the deductible ones chosen and on
    QPushButton* preview = nullptr;   // cmdDruckvorschauKosten
};
CostOverview BuildCostOverview(const CostOverviewSetup& setup, ControlArray<QRadioButton>& layouts,
                               ControlArray<QRadioButton>& kinds, ControlArray<QRadioButton>& costKinds);

} // namespace travelcost
