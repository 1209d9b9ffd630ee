#include "app/frmMain.h"

#include "app/FormRegistrations.h"

#include "platform/AppError.h"
#include "services/kit/RecordCommands.h"
#include "services/settings/basConstants.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Msg.h"
#include "platform/ui/SSTab.h"
#include "platform/vb/Vb.h"

#include <QApplication>
#include <QDateTime>
#include <QLineEdit>

namespace {

// The window the command acts for: a modal module form that called it, else the main window.
QWidget* activeForm(QWidget* main)
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return main;
}

// The main window's commands work on its overview; a new entry goes to the
// module form that called it.
const RecordCommands::Table& mainCommands()
{
    using namespace RecordCommands;
    static const Table table = [] {
        Table t = MovesAndUpdate();
        t.append({QStringLiteral("NewEntry"), [](const Context& c) {
                      SaveShown(c);
                      if (basStartup::NewEntryOnForm(c.form))
                          return;   // the cash book books in its own dialog
                      if (c.form->objectName() == QLatin1String("frmDriveBook")) {
                          AddDrive(c.form);
                          return;
                      }
                      AddTitledRecord(c.form, 1);
                  }});
        t.append({QStringLiteral("Delete"), [](const Context& c) {
                      if (RecordCount(c.data) == 0) {
                          Dialogs::MsgBox(QStringLiteral("Keinen Eintrag gefunden."), Msg::Information, c.caption);
                          return;
                      }
                      AskAndDelete(c);
                  }});
        return t;
    }();
    return table;
}

} // namespace

void frmMain::MoveCurrentRecord(const QString& sDirection)
{
    RecordCommands::Run(mainCommands(), sDirection, {activeForm(this), datPando, Caption()});
}
