/*
 * Keeps the report options, their boxes and their lists in step. optionClicked empties and
 * disables everything, then ticks the chosen option's box; allClicked later turns that option's
 * list on or off. Both return at once while the form's flag is off.
 */
#include "travel/OverviewChoices.h"

#include "platform/ui/ComboBox.h"

#include <QCheckBox>
#include <QRadioButton>

namespace travelcost {

void OverviewChoices::optionClicked(int index)
{
    if (!*m_eventsOn)
        return;
    *m_eventsOn = false;
    for (ComboBox* list : m_lists) {
        if (!list)
            continue;
        list->setListIndex(-1);
        list->setEnabled(false);
    }
    for (int i = 0; i < m_lists.size(); ++i) {
        m_all(i)->setChecked(false);
        m_all(i)->setEnabled(false);
    }
    m_all(index)->setEnabled(true);
    m_all(index)->setChecked(true);
    m_options(index)->setChecked(true);
    *m_eventsOn = true;
}

void OverviewChoices::allClicked(int index, const std::function<void(ComboBox*)>& beforeOn)
{
    if (!*m_eventsOn || index == 0)
        return;
    ComboBox* list = m_lists[index];
    if (m_all(index)->isChecked()) {
        list->setEnabled(false);
        list->setListIndex(-1);
        return;
    }
    if (beforeOn)
        beforeOn(list);
    list->setEnabled(true);
}

// Button 1 is chosen before the others are disabled, so business costs leave no disabled kind
// selected; private costs keep the present choice.
void OfferCostKinds(int businessOrPrivate, const ControlArray<QRadioButton>& kinds)
{
    if (businessOrPrivate == 0) {
        kinds(1)->setChecked(true);
        kinds(1)->setEnabled(true);
        kinds(0)->setEnabled(false);
        kinds(2)->setEnabled(false);
    } else {
        kinds(0)->setEnabled(true);
        kinds(2)->setEnabled(true);
    }
}

} // namespace travelcost
