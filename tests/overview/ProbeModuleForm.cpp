#include "ProbeModuleForm.h"

#include "services/kit/FormRegistry.h"
#include "services/kit/ModuleFormBase.h"

#include "platform/ui/DataControl.h"
#include "platform/ui/SSTab.h"

#include <QCoreApplication>
#include <QPushButton>

namespace {

class frmProbe : public ModuleFormBase {
public:
    frmProbe(modules::Area area, OverviewSource& overview, ProbeLog& log)
        : ModuleFormBase(area, overview), m_log(log)
    {
        setObjectName(QStringLiteral("frmProbe"));
        m_tabs = new SSTab(this);
        m_tabs->setObjectName(QStringLiteral("SSTab1"));
        m_tabs->move(0, cmdEscape->geometry().bottom() + 1); // below "Zurueck", which the user clicks
        for (int page = 0; page < 5; ++page)
            m_tabs->addTab(new QWidget, QStringLiteral("Seite %1").arg(page));
        m_data = new DataControl(QStringLiteral("datPando"), this);
        m_data->setRecordSource(QString::fromLatin1(modules::Describe(area).overview.query));
    }

    DataControl* datPando() override { return m_data; }
    SSTab* SSTab1() override { return m_tabs; }

protected:
    void Form_Activate() override
    {
        ModuleFormBase::Form_Activate();
        ++m_log.opened;
        m_log.page = m_tabs->Tab();
        m_log.overview = overview();
        try {
            m_log.firstField = m_data->Recordset().Fields(0).Value();
        } catch (const std::exception&) {
            m_log.firstField = QVariant();
        }
    }

    void PrintPreview() override { m_log.previewRequested = true; }

    // Two events are queued, the first queueing the second: both have run
    // when the unload ends only if the overview's last step lets pending
    // events run again after the form's own yield.
    void Form_Unload(int& Cancel) override
    {
        bool second = false;
        QMetaObject::invokeMethod(
            qApp, [&second] { QMetaObject::invokeMethod(qApp, [&second] { second = true; }, Qt::QueuedConnection); },
            Qt::QueuedConnection);
        ModuleFormBase::Form_Unload(Cancel);
        m_log.eventsRanInUnload = second;
        // A second event still pending would outlive the flag it points to.
        QCoreApplication::processEvents();
    }

private:
    ProbeLog& m_log;
    SSTab* m_tabs;
    DataControl* m_data;
};

} // namespace

void RegisterProbeForm(modules::Area area, ProbeLog& log)
{
    basVelunda::RegisterForm(modules::FormName(area), [area, &log](OverviewSource& overview) {
        return new frmProbe(area, overview, log);
    });
}
