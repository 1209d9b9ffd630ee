/*
 * Builds the radio buttons, check boxes and group boxes of a report page and hands them to the
 * form through control arrays and the CostOverview struct. BuildOverviewOptions fills a grid the
 * caller supplies, while BuildCostOverview makes its own frame and leaves the groups and the
 * button for the caller to place. No signals are connected here, so switching lists and boxes on
 * when another option is chosen is up to the form.
 */
#include "travel/ReportChoices.h"

#include "services/kit/ModuleFormControls.h"

#include "platform/ui/ComboBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace travelcost {

using formcontrols::named;

void BuildOverviewOptions(QGridLayout* grid, QWidget* frame, const OverviewOptions& setup,
                          ControlArray<QRadioButton>& options, ControlArray<QCheckBox>& all)
{
    for (int i = 0; i < setup.captions.size(); ++i) {
        auto* option = named(new QRadioButton(QString::fromUtf8(setup.captions[i])),
                             QStringLiteral("%1_%2").arg(QString::fromLatin1(setup.optionName)).arg(i));
        options.set(i, option);
        // The box gets frame as its parent at once, because with firstAcross it may stay out of
        // the grid and would then belong to nobody.
        auto* box = named(new QCheckBox(QStringLiteral("Alle"), frame),
                          QStringLiteral("%1_%2").arg(QString::fromLatin1(setup.allName)).arg(i));
        all.set(i, box);
        // value(i) gives null past the end of lists, so trailing options without a list need no
        // entry.
        ComboBox* list = setup.lists.value(i);
        const int row = setup.firstRow + i;
        if (!list && setup.firstAcross) {
            grid->addWidget(option, row, 0, 1, 3);
            box->setVisible(false);
            continue;
        }
        grid->addWidget(option, row, 0);
        grid->addWidget(box, row, 1);
        if (list) {
            grid->addWidget(list, row, 2);
            list->setEnabled(false);
            box->setEnabled(false);
        } else {
            box->setVisible(false);
        }
    }
    // Needs at least one caption, or there is no option 0 to check.
    options(0)->setChecked(true);
}

namespace {

// Each group has a holder of its own because radio buttons exclude one another within the same
// parent: choosing "Privat" must not clear the chosen layout.
QWidget* optionGroup(QWidget* parent, const char* name)
{
    QWidget* holder = name ? named(new QGroupBox(parent), QString::fromLatin1(name)) : new QWidget(parent);
    auto* h = new QVBoxLayout(holder);
    if (name)
        h->setContentsMargins(4, 0, 4, 0);
    else
        h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    return holder;
}

QRadioButton* addOption(QWidget* group, const char* name, int index, const char* text,
                        ControlArray<QRadioButton>& options)
{
    auto* option = named(new QRadioButton(QString::fromUtf8(text)),
                         QStringLiteral("%1_%2").arg(QString::fromLatin1(name)).arg(index));
    options.set(index, option);
    // Entering the layout makes the holder the option's parent and so puts it into that group's
    // choice. group must already have a layout, as optionGroup gives it.
    group->layout()->addWidget(option);
    return option;
}

} // namespace

CostOverview BuildCostOverview(const CostOverviewSetup& setup, ControlArray<QRadioButton>& layouts,
                               ControlArray<QRadioButton>& kinds, ControlArray<QRadioButton>& costKinds)
{
    CostOverview made;
    made.frame = named(new QGroupBox(QStringLiteral("Kostenübersichten")), QStringLiteral("fraKostenUebersichten"));
    made.grid = new QGridLayout(made.frame);
    made.grid->setVerticalSpacing(1);
    if (setup.top) {
        made.grid->addWidget(setup.top, 0, 0, 1, 2);
        made.firstRow = 1;
    }
    made.layouts = optionGroup(made.frame, setup.groupNames[0]);
    made.kinds = optionGroup(made.frame, setup.groupNames[1]);
    made.costs = optionGroup(made.frame, setup.groupNames[2]);
    // Made in pairs, so the focus goes from layout to kind as it always did.
    const char* kindTexts[2] = {"Geschäftlich", "Privat"};
    for (int i = 0; i < 2; ++i) {
        addOption(made.layouts, "optStationen", i, setup.layouts[i], layouts);
        addOption(made.kinds, "optKostenGeschaeftlich", i, kindTexts[i], kinds);
    }
    // The positions equal the values of ReportCosts, just as kindTexts follows ReportKind, so
    // reordering the texts would change what a chosen index means.
    const char* costTexts[3] = {"Alle Kosten", "Nur absetzbare Kosten", "Nur nichtabsetzbare Kosten"};
    for (int i = 0; i < 3; ++i)
        addOption(made.costs, "optKostenart", i, costTexts[i], costKinds);
    layouts(setup.layoutChosen)->setChecked(true);
    kinds(0)->setChecked(true);
    costKinds(1)->setChecked(true);
    costKinds(0)->setEnabled(false);
    costKinds(2)->setEnabled(false);
    made.preview = formcontrols::button(QStringLiteral("cmdDruckvorschauKosten"), "Druck&vorschau ...");
    return made;
}

} // namespace travelcost
