#include "services/kit/ReportPage.h"

#include "services/kit/ModuleFormControls.h"
#include "services/records/basVelunda.h"

#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyRules.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace formcontrols;

ReportPage::ReportPage(QWidget* page, const reportpage::Table& table)
    : QObject(page), m_entries(table.entries), m_run(table.run), m_records(table.records)
{
    auto* outer = new QHBoxLayout(page);
    auto* frame = new QGroupBox(QStringLiteral("Wählen Sie die gewünschte Liste aus"));
    m_lists = new QGridLayout(frame);
    m_lists->setVerticalSpacing(0);
    // The entries are one group of their own: options a form adds to the
    // frame (a list's sub-options, a frame of further choices) neither take
    // the choice from them nor let a click on the chosen entry untick it.
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    for (int i = 0; i < m_entries.size(); ++i) {
        auto* option = named(new QRadioButton(QString::fromUtf8(m_entries[i].caption)),
                             QStringLiteral("optListeNummer_%1").arg(i));
        group->addButton(option, i);
        m_options.append(option);
        m_lists->addWidget(option, i, 0, 1, 2);
    }
    if (table.chosenAtStart >= 0 && table.chosenAtStart < m_options.size())
        m_options[table.chosenAtStart]->setChecked(true);
    outer->addWidget(frame, 3);

    m_right = new QVBoxLayout;
    if (table.period) {
        auto* span = caption("Abfrage auf folgende Zeitspanne beschränken");
        span->setWordWrap(true);
        m_right->addWidget(span);
        auto* dates = new QHBoxLayout;
        m_from = edit(QString::fromLatin1(table.fromName));
        m_to = edit(QString::fromLatin1(table.toName));
        for (QLineEdit* box : {m_from, m_to})
            KeyRules::apply(box, {KeyRule::Chars{44, 57, {8}}});   // date characters only
        dates->addWidget(m_from);
        dates->addWidget(caption("bis"));
        dates->addWidget(m_to);
        m_right->addLayout(dates);
    }
    auto* output = new QGroupBox(QStringLiteral("Ausgabe"));
    auto* o = new QVBoxLayout(output);
    QPushButton* previewButton = button(QStringLiteral("cmdDruckVorschau"), table.previewText);
    o->addWidget(previewButton);
    m_right->addWidget(output);
    m_right->addStretch();
    outer->addLayout(m_right, 2);
    connect(previewButton, &QPushButton::clicked, this, &ReportPage::run);
}

void ReportPage::run()
{
    if (m_run)
        m_run(chosen());
    else
        preview();
}

int ReportPage::chosen() const
{
    for (int i = 0; i < m_options.size(); ++i) {
        if (m_options[i]->isChecked())
            return i;
    }
    return 0;
}

int ReportPage::preview()
{
    // The choice is read first: the print hint activates the form again,
    // and a form may refill its lists then.
    reportpage::Choice choice;
    choice.index = chosen();
    if (choice.index >= m_entries.size())
        return -1;
    const reportpage::Entry& entry = m_entries[choice.index];
    report::ReportControl& rep = ReportLaunch::MainControl();
    // The form, not the page, opens the hint: the form is activated again
    // when the hint closes.
    auto* page = qobject_cast<QWidget*>(parent());
    ReportLaunch::Begin(rep, page ? page->window() : nullptr);
    if (m_records && !basVelunda::HasEntries(m_records))
        return -1;
    if (entry.refuse) {
        const QString missing = entry.refuse();
        if (!missing.isEmpty()) {
            Dialogs::MsgBox(missing, Msg::Information, basVelunda::MainCaption());
            return -1;
        }
    }
    if (m_from) {
        periodinput::Period period;
        const periodinput::Reading reading = periodinput::Read(m_from, m_to, period);
        if (reading == periodinput::Reading::Refused)
            return -1;
        if (reading == periodinput::Reading::Valid)
            choice.period = period;
    }
    return ReportLaunch::Run(rep, ReportLaunch::ProgramFolder(), entry.request(choice));
}
