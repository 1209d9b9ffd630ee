#pragma once
// Opening the literature form as the main window does, and small steps on it.

#include "LitFixture.h"
#include "OverviewMain.h"
#include "UiDriver.h"

#include "modules/literature/LiteratureRegistration.h"
#include "modules/literature/frmLiteratur.h"

#include "launch/FormOpeners.h"
#include "services/basVelunda.h"

#include "platform/ui/DataControl.h"

#include <QPushButton>

#include "platform/settings/Settings.h"
#include "platform/ui/SSTab.h"

#include <QTabBar>
#include <QTest>

#include <functional>

namespace litform {

inline void showPage(QWidget& form, int page)
{
    auto* tabs = findControl<SSTab>(&form, QStringLiteral("SSTab1"));
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(page).center());
}

inline QStringList shownTitles(frmLiteratur& form)
{
    QStringList titles;
    db::Recordset rs = form.datPando()->Recordset().Clone();
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
        titles << rs.value(QStringLiteral("Titel")).toString();
    return titles;
}

// Opens the form on page of the overview of every title and runs the steps
// on it; every dialog the steps open must have been scripted.
inline void onForm(LitFixture& fx, int page, const std::function<void(frmLiteratur&)>& steps)
{
    literature::RegisterForms();
    settings::SaveSetting(QStringLiteral("VELUNDA"), QStringLiteral("InternalKeys"),
                          QStringLiteral("DoNotShowPrintHintHint"), QStringLiteral("1"));
    OverviewMain main(fx.dbPath(), QStringLiteral("VELUNDA - Literatur"), QStringLiteral("qryLiteratur"));
    main.datPando->Refresh();
    fx.dialogs().handleForm(QStringLiteral("frmLiteratur"), [&](QWidget& shown) {
        auto& form = dynamic_cast<frmLiteratur&>(shown);
        steps(form);
        if (form.isVisible())
            click(form.cmdEscape);
    });
    basVelunda::OpenModuleForm(modules::Area::Literatur, page, main);
    fx.dialogs().verifyDone();
}

} // namespace litform
