#pragma once
// The choices of the overview reports on the travel forms' report page:
// option i picks a list to narrow the overview by (option 0: everything);
// its "Alle" box, ticked, leaves the list empty and off, unticked turns the
// list on. The kind of costs: business costs offer only the deductible
// ones, private costs all three.

#include "platform/ui/ControlArray.h"

#include <QList>

#include <functional>

class ComboBox;
class QCheckBox;
class QRadioButton;

namespace travelcost {

class OverviewChoices {
public:
    // lists[i] belongs to option i; lists[0] is none. eventsOn is the
    // form's flag, off while the choices are reset.
    OverviewChoices(const ControlArray<QRadioButton>& options, const ControlArray<QCheckBox>& all,
                    QList<ComboBox*> lists, bool* eventsOn)
        : m_options(options), m_all(all), m_lists(std::move(lists)), m_eventsOn(eventsOn)
    {
    }

    void optionClicked(int index);
    // beforeOn runs before a list is turned on (a list read afresh each time).
    void allClicked(int index, const std::function<void(ComboBox*)>& beforeOn = {});

private:
    const ControlArray<QRadioButton>& m_options;
    const ControlArray<QCheckBox>& m_all;
    QList<ComboBox*> m_lists;
    bool* m_eventsOn;
};

// The kinds of costs offered for business (0) or private (1) costs.
void OfferCostKinds(int businessOrPrivate, const ControlArray<QRadioButton>& kinds);

} // namespace travelcost
