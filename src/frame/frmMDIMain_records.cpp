// The frame's record commands and the list bar's dispatch.
#include "frame/frmMDIMain.h"

#include "frame/FrameHooks.h"
#include "frame/ListBar.h"
#include "frame/ListBarTable.h"

#include "launch/FormOpeners.h"
#include "services/records/ModuleForm.h"
#include "services/kit/ActivationCommand.h"
#include "services/settings/basConstants.h"

#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Msg.h"
#include "platform/ui/SSTab.h"
#include "platform/ui/StatusBar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>

namespace {

using namespace RecordCommands;

const QString UserData = QStringLiteral("frmUserData");

// The frame's commands work on the active form's own data control; a form
// without one cannot be navigated (438).
Operation onFormData(Operation op)
{
    return [op](const Context& c) {
        Context own = c;
        own.data = FormData(c.form);
        op(own);
    };
}

// The media kind chosen on the media library's form: 0 to 4, 5 for none.
int mediaKind(QWidget* form)
{
    for (int k = 0; k < 5; ++k) {
        auto* option = form->findChild<QAbstractButton*>(QStringLiteral("optCDAudioVideo%1").arg(k));
        if (option && option->isChecked())
            return k;
    }
    return 5;
}

void addMedium(const Context& c)
{
    static const char* titles[] = {"Neue CD", "Neue Videocassette", "Neue DVD", "Neuer Datenträger", "Neues Buch",
                                   "Neuer Eintrag"};
    const int kind = mediaKind(c.form);
    static_cast<SSTab*>(Member(c.form, "SSTab1"))->setTab(1);
    // Without a title box of its kind the first one takes the text.
    QLineEdit* title = nullptr;
    if (auto* moduleForm = dynamic_cast<ModuleForm*>(c.form))
        title = moduleForm->txtDefaultFeld(kind);
    if (!title)
        title = static_cast<QLineEdit*>(Member(c.form, "txtDefaultFeld"));
    c.data->AddNew();
    title->setText(QString::fromUtf8(titles[kind]));
    c.data->Recordset().Fields(QStringLiteral("EintragTypNummer")).setValue(kind);
    c.data->Update();
    c.data->MoveLast();
    title->setFocus();
    title->setSelection(0, int(title->text().length()));
}

void newEntry(const Context& c)
{
    SaveShown(c);
    const QString name = c.form->objectName();
    if (name == UserData) {
        Dialogs::MsgBox(QStringLiteral("Um einen neuen Benutzer einzugeben, wählen Sie bitte die Schaltfläche "
                                       "'Neuer Benutzer' auf dem Formular."),
                        Msg::Information, c.caption);
    } else if (name == QLatin1String("frmKasse") && frame::hooks().newEntryOnForm) {
        frame::hooks().newEntryOnForm(c.form);   // an income voucher in the cash book's own dialog
    } else if (name == QLatin1String("frmCDVideo")) {
        addMedium(c);
    } else if (name == QLatin1String("frmDriveBook")) {
        AddDrive(c.form);
    } else {
        AddTitledRecord(c.form, name == QLatin1String("frmLiteratur") ? 2 : 1);
    }
}

void deleteEntry(const Context& c)
{
    if (c.form->objectName() == UserData) {
        Dialogs::MsgBox(QStringLiteral("Bitte benutzen Sie zum Löschen von Benutzerdaten die Befehlsschaltfläche "
                                       "auf der ersten Übersicht."),
                        Msg::Information, c.caption);
        return;
    }
    if (RecordCount(c.data) == 0) {
        Dialogs::MsgBox(QStringLiteral("Keinen Eintrag gefunden."), Msg::Information, c.caption);
        return;
    }
    // The record's main page is in front while the question is asked.
    auto* tabs = static_cast<SSTab*>(Member(c.form, "SSTab1"));
    if (tabs->Tab() != 0 && tabs->Tab() != 1)
        tabs->setTab(1);
    AskAndDelete(c, QStringLiteral("Dieser Satz wird nicht gelöscht"));
}

} // namespace

const RecordCommands::Table& frmMDIMain::Commands()
{
    static const Table table = [] {
        Table t;
        for (const Command& command : MovesAndUpdate())
            t.append({command.word, onFormData(command.run)});
        t.append({QStringLiteral("NewEntry"), onFormData(newEntry)});
        t.append({QStringLiteral("Delete"), onFormData(deleteEntry)});
        return t;
    }();
    return table;
}

void frmMDIMain::MoveCurrentRecord(const QString& sDirection)
{
    // The frame alone: nothing to act on.
    QWidget* form = QApplication::activeModalWidget();
    if (!form || form == this)
        return;
    RecordCommands::Run(Commands(), sDirection, {form, nullptr, Caption()});
}

void frmMDIMain::SetSSListBarGroup(const QString& sKey)
{
    if (SSListBar1->OpenGroupKey() == sKey)
        return;
    SSListBar1->SetOpenGroup(sKey);
    if (Item(QStringLiteral("mnuOutlookSound"))->isChecked())
        SSListBar1->PlaySoundFile(frame::ProgramFolder() + QStringLiteral("/wav/whoosh.wav"));
}

void frmMDIMain::UnloadForms()
{
    if (frame::hooks().unloadModuleForms)
        frame::hooks().unloadModuleForms();
}

void frmMDIMain::SSListBar1_ListItemClick(const QString& itemKey)
{
    MousePointer::Set(MousePointer::Hourglass);
    if (Item(QStringLiteral("mnuOutlookSound"))->isChecked())
        SSListBar1->PlaySoundFile(frame::ProgramFolder() + QStringLiteral("/wav/type.wav"));
    if (const std::optional<frame::ListItem> item = frame::FindListItem(itemKey)) {
        if (item->tool != frame::Tool::None)
            toolAction(int(item->tool));
        else
            pageAction(frame::FormOfArea(item->area), int(item->area), item->page, item->thenPress);
    }
    stsStatusBar->Panels(1).setText(QStringLiteral("Bereit."));
    MousePointer::Set(MousePointer::Default);
}

void frmMDIMain::pageAction(const QString& formName, int area, int page, const QString& thenPress)
{
    // The item's button, pressed once its page is in front (the keyword
    // dialog of the literature form waits until it is closed).
    auto press = [thenPress](QWidget& form) {
        if (thenPress.isEmpty())
            return;
        if (auto* button = form.findChild<QAbstractButton*>(thenPress))
            button->click();
    };
    QWidget* active = QApplication::activeModalWidget();
    if (!active || active->objectName() != formName)
        UnloadForms();
    else if (auto* form = dynamic_cast<ModuleForm*>(active)) {
        // Its window is in front already: only the page changes.
        if (SSTab* tabs = form->SSTab1())
            tabs->setTab(page);
        press(*active);
        return;
    }
    // The module forms are modal over the main window: the item opens the
    // form on its page, and the frame waits until it is closed.
    OverviewSource* o = frame::hooks().overview ? frame::hooks().overview() : nullptr;
    if (!o)
        return;
    if (!thenPress.isEmpty()) {
        basVelunda::RunOnNextActivation([formName, press](QWidget& form) {
            if (form.objectName() == formName)
                press(form);
        });
    }
    basVelunda::OpenModuleForm(modules::Area(area), page, *o, true);
    // A form that did not open leaves no command behind for another one.
    basVelunda::RunOnNextActivation({});
}

void frmMDIMain::toolAction(int tool)
{
    OverviewSource* o = frame::hooks().overview ? frame::hooks().overview() : nullptr;
    if (!o)
        return;
    using namespace basVelunda;
    switch (frame::Tool(tool)) {
    case frame::Tool::TableEditor:
        UnloadForms();
        OpenTabellenEditor(*o);
        break;
    case frame::Tool::ExternalApps: UnloadForms(); OpenExternalApps(*o); break;
    case frame::Tool::TravellerData: UnloadForms(); OpenTravelCostUserData(*o); break;
    case frame::Tool::Currency: UnloadForms(); OpenTravelCostCurrency(*o); break;
    case frame::Tool::LinkManager:
        OpenLinkManager(*o);
        break;
    case frame::Tool::Import: UnloadForms(); OpenImportDialog(*o); break;
    case frame::Tool::Today:
        UnloadForms();
        if (frame::hooks().showTodayPage)
            frame::hooks().showTodayPage();
        break;
    case frame::Tool::None: break;
    }
}
