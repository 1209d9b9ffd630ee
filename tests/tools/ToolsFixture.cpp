/*
 * Gives the tool window tests a database copy, a main window to open over and helpers that open a
 * window, act on it and close it. The helpers queue their form handler first, because it runs
 * while the opener shows the window.
 */
#include "ToolsFixture.h"

#include "DbTestHelpers.h"
#include "ProgramDatabase.h"

#include "launch/FormOpeners.h"
#include "services/settings/basConstants.h"
#include "tools/ToolsRegistration.h"
#include "tools/frmLinkManager.h"
#include "tools/frmTabellenEditor.h"

#include <QTest>

ToolsMainWindow::ToolsMainWindow()
{
    bar.AddPanel();
    bar.AddPanel();
    window.resize(1000, 700);
}

ToolsFixture::ToolsFixture()
{
    m_ready = CopyProgramDatabase(dbPath());
    // The path is a global of the program, so each new fixture points it at its own copy.
    basConstants::gsDBPath = dbPath();
    tools::RegisterForms();
}

QVariant ToolsFixture::scalar(const QString& sql) const
{
    return SqlScalar(database(), sql);
}

void WithTableEditor(ToolsFixture& fx, const QString& key, const std::function<void(frmTabellenEditor&)>& action)
{
    fx.dialogs().handleForm(QStringLiteral("frmTabellenEditor"), [&](QWidget& form) {
        action(static_cast<frmTabellenEditor&>(form));
        form.close();
    });
    basVelunda::OpenTabellenEditor(fx.main, {key});
}

void WithLinkManager(ToolsFixture& fx, int area, const std::function<void(frmLinkManager&)>& action)
{
    fx.dialogs().handleForm(QStringLiteral("frmLinkManager"), [&](QWidget& form) {
        action(static_cast<frmLinkManager&>(form));
        // The action may already have closed the window.
        if (form.isVisible())
            form.close();
    });
    basVelunda::OpenLinkManager(fx.main, {qint16(area)});
}
