#pragma once
// Opening the literature form as the main window does, and small steps on it.

#include "LitFixture.h"
#include "OverviewMain.h"
#include "UiDriver.h"

#include "modules/literature/LiteratureRegistration.h"

#include "launch/FormOpeners.h"
#include "services/records/ModuleForm.h"
#include "services/records/basVelunda.h"

#include "platform/ui/DataControl.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/settings/Settings.h"
#include "platform/ui/SSTab.h"

#include <QTabBar>
#include <QTest>

#include <functional>
#include <source_location>

namespace litform {

// The form's control of that object name; a missing one fails the test.
template <class T = QWidget>
T* ctl(QWidget& form, const char* name, std::source_location where = std::source_location::current())
{
    return findControl<T>(&form, QString::fromLatin1(name), where);
}

// What every module form shares: its data control, tabs and title field.
inline ModuleForm& module(QWidget& form)
{
    return dynamic_cast<ModuleForm&>(form);
}

// The title box of "Stammdaten": several lines.
inline QPlainTextEdit* titleBox(QWidget& form)
{
    return findControl<QPlainTextEdit>(&form, QStringLiteral("txtDefaultFeld"));
}

inline void showPage(QWidget& form, int page)
{
    auto* tabs = findControl<SSTab>(&form, QStringLiteral("SSTab1"));
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(page).center());
}

inline QStringList shownTitles(QWidget& form)
{
    QStringList titles;
    db::Recordset rs = module(form).datPando()->Recordset().Clone();
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
        titles << rs.value(QStringLiteral("Titel")).toString();
    return titles;
}

// Opens the form on page of the overview of every title and runs the steps
// on it; every dialog the steps open must have been scripted.
inline void onForm(LitFixture& fx, int page, const std::function<void(QWidget&)>& steps)
{
    literature::RegisterForms();
    settings::SaveSetting(QStringLiteral("VELUNDA"), QStringLiteral("InternalKeys"),
                          QStringLiteral("DoNotShowPrintHintHint"), QStringLiteral("1"));
    OverviewMain main(fx.dbPath(), QStringLiteral("VELUNDA - Literatur"), QStringLiteral("qryLiteratur"));
    main.datPando->Refresh();
    fx.dialogs().handleForm(QStringLiteral("frmLiteratur"), [&](QWidget& form) {
        steps(form);
        if (form.isVisible())
            click(ctl<QPushButton>(form, "cmdEscape"));
    });
    basVelunda::OpenModuleForm(modules::Area::Literatur, page, main);
    fx.dialogs().verifyDone();
}

} // namespace litform
