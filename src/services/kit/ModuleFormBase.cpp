#include "services/settings/RecentModule.h"
#include "services/records/AmountInput.h"
#include "services/kit/ModuleFormBase.h"

#include "services/kit/ActivationCommand.h"
#include "services/kit/BoxWidths.h"
#include "services/dialogs/Logo.h"
#include "services/kit/ModuleFrame.h"
#include "services/records/NumberFields.h"
#include "services/kit/ReportPage.h"
#include "services/records/ResumeNext.h"
#include "services/records/ShownRecord.h"
#include "services/records/basVelunda.h"

#include "services/settings/basConstants.h"
#include "platform/db/Database.h"
#include "platform/db/RecordsetRows.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FormWork.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/HiddenPageKeys.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/SSTab.h"
#include "platform/ui/Twips.h"

#include <QCoreApplication>
#include <QBoxLayout>
#include <QFont>
#include <QLabel>
#include <QPushButton>

using namespace basVelunda;

ModuleFormBase::ModuleFormBase(modules::Area area, OverviewSource& overview, QWidget* parent)
    : Form(parent), m_area(area), m_overview(&overview)
{
    // A fixed dialog border: FitModuleForm gives every module form its size.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    auto button = [this](const char* name, void (ModuleFormBase::*handler)()) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
        return b;
    };
    sftBtnMovePrev = button("sftBtnMovePrev", &ModuleFormBase::sftBtnMovePrev_Click);
    sftBtnMoveNext = button("sftBtnMoveNext", &ModuleFormBase::sftBtnMoveNext_Click);
    sftBtnNew = button("sftBtnNew", &ModuleFormBase::sftBtnNew_Click);
    // A click on "Zurueck" leaves the focus in the box; closing names a text
    // the box cannot hold once and keeps its stored value (Form_Unload).
    cmdEscape = button("cmdEscape", &ModuleFormBase::cmdEscape_Click);
    SetCloseButton(cmdEscape);
}

void ModuleFormBase::Form_Load()
{
    // Before the events below polish the form's controls.
    if (m_tabs)
        moduleframe::KeepBoxHeights(m_tabs);
    QCoreApplication::processEvents();
    FitModuleForm(*this, &m_overview->MainWindow());
    for (DataControl* data : findChildren<DataControl*>())
        data->setDatabaseName(basConstants::gsDBPath);
    answerDataErrors();
    if (DataControl* data = datPando())
        connect(data, &DataControl::Reposition, this, [this] { datPando_Reposition(); });
    if (SSTab* tabs = SSTab1())
        connect(tabs, &SSTab::Click, this, [this](int previous) { SSTab1_Click(previous); });
    BindRecord();
    if (SSTab* tabs = SSTab1()) {
        ResumeNext([&] { tabs->setTabVisible(0, false); });
        hiddenpagekeys::Keep(tabs, 0);
        ResumeNext([&] { tabs->setTab(StartPage()); });
    }
    amountinput::textOnEntry.clear();
    if (QObject* logo = imgLOGO())
        SetLogoPicture(logo);
    LocalizeForm();
    SetUpForm();
    // Every bound text box, built by a field table or by hand, refuses a
    // number its column cannot hold before the record is stored.
    numberfields::WatchBoundBoxes(*this);
    // The size the form has now holds on every page and after every dialog:
    // at least the module size, and room for the widest page.
    // Lists are measured by characters first (a page keeps its width whatever
    // they hold), then take room for their texts within the size.
    boxwidths::FitAll(*this);
    if (QLayout* top = layout())
        top->activate();
    setFixedSize(size().expandedTo(minimumSizeHint()));
    boxwidths::FitAll(*this);
    if (recentmodule::number != 0) {
        recentmodule::number = ModuleNumber();
        settings::SaveSetting(QStringLiteral("VELUNDA"), QStringLiteral("InternalKeys"),
                              QStringLiteral("Open Recent Modul on AppStart"),
                              QString::number(recentmodule::number));
    }
}

void ModuleFormBase::Form_Activate()
{
    DoEvents(this);
    RefreshLists();
    MousePointer::Set(MousePointer::Default);
    // The request is taken before it runs: a dialog it opens activates the
    // form again when it closes, and that activation must not repeat it.
    const PendingAction pending = TakePendingAction();
    if (pending == PendingAction::NewRecord)
        sftBtnNew_Click();
    else if (pending == PendingAction::PrintPreview)
        PrintPreview();
    // Taken before it runs, like the pending action.
    if (const std::function<void(QWidget&)> command = TakeActivationCommand())
        command(*this);
    MousePointer::Set(MousePointer::Default);
}

void ModuleFormBase::Form_Unload(int& Cancel)
{
    // A typed text a number field cannot hold does not keep the form open:
    // it is named in one message and goes, the field keeps its stored value
    // and the other edits are stored (the shown record here, the records of
    // the other data controls when the form goes).
    for (DataControl* control : findChildren<DataControl*>())
        if (control->isDirty())
            numberfields::DropUnstorable(*control);
    DataControl* data = HasRecords() ? datPando() : nullptr;
    // A database that refuses the store keeps the form open with what was
    // typed: closing would throw the input away.
    if (data && !StoreShownRecord(data)) {
        Cancel = 1;
        return;
    }
    QCoreApplication::processEvents();
    m_overview->AfterModuleUnload();
}

void ModuleFormBase::answerDataErrors()
{
    // Connected after the form's own handlers: one that answered already
    // (Response 0) keeps its answer, and no second box follows it.
    for (DataControl* data : findChildren<DataControl*>()) {
        connect(data, &DataControl::Error, this, [](int DataErr, int& Response) {
            if (Response != 0)
                AnswerDataError(DataErr, Response);
        });
    }
}

void ModuleFormBase::AnswerDataError(int DataErr, int& Response)
{
    shownrecord::AnswerDataError(DataErr, Response);
}

bool ModuleFormBase::StoreShownRecord(DataControl* data)
{
    return shownrecord::Store(data);
}

bool ModuleFormBase::StepBackOntoRecords()
{
    DataControl* data = datPando();
    if (!data)
        return false;
    const db::Recordset rs = data->Recordset();
    if (!rs)
        return false;
    if (rs.IsBOF()) {
        ResumeNext([&] { data->MoveFirst(); });
        return true;
    }
    if (rs.IsEOF()) {
        ResumeNext([&] { data->MoveLast(); });
        return true;
    }
    return false;
}

void ModuleFormBase::sftBtnMoveNext_Click()
{
    MoveNextRecord(*this);
}

void ModuleFormBase::sftBtnMovePrev_Click()
{
    MovePreviousRecord(*this);
}

void ModuleFormBase::sftBtnNew_Click()
{
    NewModuleRecord(*this);
}

void ModuleFormBase::PrintPreview()
{
    const QList<ReportPage*> reports = findChildren<ReportPage*>();
    if (reports.size() == 1)
        reports.first()->run();
}

void ModuleFormBase::cmdEscape_Click()
{
    CloseModuleForm(*this);
}

namespace {

// The recordset of a form's data control; a null one when the form has none.
db::Recordset recordsOf(const ModuleFormBase& form)
{
    // datPando() hands out the control for changes too; reading needs no
    // second, const accessor on every form.
    DataControl* data = const_cast<ModuleFormBase&>(form).datPando();
    return data ? data->Recordset() : db::Recordset();
}

} // namespace

bool ModuleFormBase::HasRecords() const
{
    return db::HasRows(recordsOf(*this));
}

QVariant ModuleFormBase::CurrentValue(const QString& field) const
{
    QVariant v;
    ResumeNext([&] {
        const db::Recordset rs = recordsOf(*this);
        if (rs && !rs.IsBOF() && !rs.IsEOF())
            v = rs.value(field);
    });
    return v;
}

DataControl* ModuleFormBase::AddDataControl(const char* name, const char* query)
{
    auto* data = new DataControl(QString::fromLatin1(name), this);
    if (query)
        data->setRecordSource(QString::fromLatin1(query));
    return data;
}

moduleframe::Parts ModuleFormBase::BuildFrame(const moduleframe::Frame& frame)
{
    moduleframe::Parts parts;
    parts.layout = new QVBoxLayout(this);
    parts.layout->setContentsMargins(frame.margins);
    parts.layout->setSpacing(2);

    parts.bar = new QHBoxLayout;
    parts.bar->setSpacing(2);
    parts.title = new QLabel(QString::fromUtf8(frame.title), this);
    parts.title->setObjectName(QStringLiteral("lblFormTitle"));
    if (frame.showTitle) {
        QFont big = parts.title->font();
        big.setBold(true);
        big.setPointSizeF(big.pointSizeF() * 1.3);
        parts.title->setFont(big);
        parts.bar->addWidget(parts.title);
    } else {
        parts.title->hide();
    }
    if (frame.buttonsRight)
        parts.bar->addStretch();
    PlaceRecordButtons(parts.bar, frame.buttonWidth, frame.buttonHeight);
    sftBtnNew->setVisible(frame.newButton && frame.recordButtons);
    sftBtnMovePrev->setVisible(frame.recordButtons);
    sftBtnMoveNext->setVisible(frame.recordButtons);
    parts.own = new QHBoxLayout;
    parts.own->setSpacing(2);
    parts.bar->addLayout(parts.own);
    if (!frame.buttonsRight)
        parts.bar->addStretch();

    parts.logo = new QLabel(this);
    parts.logo->setObjectName(QStringLiteral("imgLOGO"));
    if (frame.logoSize > 0) {
        parts.logo->setFixedSize(twips(frame.logoSize), twips(frame.logoSize));
        parts.logo->setScaledContents(true);
        parts.bar->addWidget(parts.logo);
    } else {
        parts.logo->hide();
    }
    cmdEscape->setText(QStringLiteral("Zurueck"));
    SetCancelButton(cmdEscape);
    if (frame.escape == moduleframe::Escape::InBar)
        parts.bar->addWidget(cmdEscape);
    else
        cmdEscape->move(-400, -400);
    parts.layout->addLayout(parts.bar);

    parts.tabs = new SSTab(this);
    parts.tabs->setObjectName(QStringLiteral("SSTab1"));
    moduleframe::StyleTabs(parts.tabs, frame.tabPadding);
    parts.layout->addWidget(parts.tabs, 1);
    m_tabs = parts.tabs;
    m_frameLogo = parts.logo;
    return parts;
}

void ModuleFormBase::PlaceRecordButtons(QBoxLayout* bar, int widthTwips, int heightTwips)
{
    bar->addWidget(moduleframe::FlatButton(sftBtnNew, "+", "Neueintrag", widthTwips, heightTwips));
    bar->addWidget(moduleframe::FlatButton(sftBtnMovePrev, "◀", "Zum vorigen Eintrag", widthTwips, heightTwips));
    bar->addWidget(moduleframe::FlatButton(sftBtnMoveNext, "▶", "Zum nächsten Eintrag", widthTwips, heightTwips));
}

void ModuleFormBase::AddDataControls(std::initializer_list<Data> controls)
{
    for (const Data& d : controls)
        d.into = AddDataControl(d.name, d.query);
}

void ModuleFormBase::AddPages(std::initializer_list<Page> pages)
{
    for (const Page& p : pages)
        m_tabs->addTab(p.page, QString::fromUtf8(p.caption));
}

void ModuleFormBase::FocusPageControl(std::initializer_list<const char*> byPage)
{
    const int page = m_tabs->Tab();
    const char* name = page >= 0 && page < int(byPage.size()) ? byPage.begin()[page] : nullptr;
    QWidget* target = name ? findChild<QWidget*>(QString::fromLatin1(name)) : nullptr;
    if (target && target->isVisible())
        target->setFocus(Qt::OtherFocusReason);
}
