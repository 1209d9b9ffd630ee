#pragma once
// The life cycle every module form shares: placing and binding on load,
// pending actions and the sort text on activation, storing on unload, and
// the handlers of the move, new and close buttons. The base builds the
// frame (BuildFrame) and answers every data control's Error. A form fills
// in the hooks for what is its own. Its area and the overview it works on
// are handed in by the factory that makes it. Kept small: what other files
// need without the base is in ModuleFrame.h and ShownRecord.h.

#include "services/kit/ModuleCatalogue.h"
#include "services/records/ModuleForm.h"
#include "services/records/basVelunda.h"

#include "platform/ui/Form.h"

#include <QString>
#include <QVariant>

#include <initializer_list>

class QBoxLayout;
class QLineEdit;
class QPushButton;

namespace moduleframe {
struct Frame;
struct Parts;
}

class ModuleFormBase : public Form, public ModuleForm {
public:
    ModuleFormBase(modules::Area area, OverviewSource& overview, QWidget* parent = nullptr);

    FormLifecycle& form() override { return *this; }
    DataControl* datPando() override { return m_datPando; }
    SSTab* SSTab1() override { return m_tabs; }
    QLineEdit* txtDefaultFeld(int = 0) override { return m_txtDefaultFeld; }
    OverviewSource* overview() override { return m_overview; }
    modules::Area area() const { return m_area; }

    // The record buttons every module form carries, connected to their
    // handlers; the form places them.
    QPushButton* sftBtnMovePrev;
    QPushButton* sftBtnMoveNext;
    QPushButton* sftBtnNew;
    QPushButton* cmdEscape;

    void sftBtnMoveNext_Click();
    void sftBtnMovePrev_Click();
    virtual void sftBtnNew_Click();
    void cmdEscape_Click();
    // Connected by the base when the form loads, before its first record is
    // shown: the form's records moved (datPando), and another tab page came
    // to the front (previous: the page shown before).
    virtual void datPando_Reposition() {}
    virtual void SSTab1_Click(int previous) {}

    // The form's records and its title field (none: nullptr), set by the
    // form; the tab control, set by BuildFrame.
    DataControl* m_datPando = nullptr;
    QLineEdit* m_txtDefaultFeld = nullptr;
    SSTab* m_tabs = nullptr;

    // See ShownRecord.h. The base connects every data control of the form
    // to AnswerDataError when the form loads; a form's own Error handler
    // that answers (sets Response to 0) comes first and is left alone.
    static void AnswerDataError(int DataErr, int& Response);
    static bool StoreShownRecord(DataControl* data);

    // For a reposition handler: past either end of the form's records it
    // moves back onto the first or last one (which repositions again) and
    // says so; the handler then stops.
    bool StepBackOntoRecords();
    // Whether the form's records hold any row, and a field of the current
    // one (invalid when none is current); failures are recorded, not raised.
    bool HasRecords() const;
    QVariant CurrentValue(const QString& field) const;
    // The form's frame in one call: layout, title bar with the record
    // buttons, logo and "Zurueck", and the styled tab control (SSTab1);
    // see ModuleFrame.h.
    moduleframe::Parts BuildFrame(const moduleframe::Frame& frame);
    // The record buttons as the flat "+", "◀", "▶" of the form's title bar,
    // added to bar in that order; each widthTwips by heightTwips.
    void PlaceRecordButtons(QBoxLayout* bar, int widthTwips = 420, int heightTwips = 360);
    // A data control of the form, named and reading query (none: the form
    // sets its source later).
    DataControl* AddDataControl(const char* name, const char* query = nullptr);
    // The form's data controls in one table, made in its order: where each
    // goes, its name and query as AddDataControl takes them.
    struct Data {
        DataControl*& into;
        const char* name;
        const char* query = nullptr;
    };
    void AddDataControls(std::initializer_list<Data> controls);
    // The tab pages in one table, added in its order: a page and its caption
    // (UTF-8).
    struct Page {
        QWidget* page;
        const char* caption;
    };
    void AddPages(std::initializer_list<Page> pages);
    // Puts the focus on the control named for the page shown (a name per
    // page, nullptr for none) when that control is visible.
    void FocusPageControl(std::initializer_list<const char*> byPage);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& Cancel) override;

    // Hooks, in the order the life cycle calls them.
    virtual int StartPage() const { return modules::Describe(m_area).startPage; }
    virtual QObject* imgLOGO() { return m_frameLogo; }   // the form's logo image, if any
    // Puts the form on its first record: the overview's current one.
    virtual void BindRecord() { basVelunda::BindToOverviewRecord(*this); }
    virtual void LocalizeForm() {}
    virtual void SetUpForm() {}
    qint16 ModuleNumber() const { return modules::Number(m_area); }
    virtual void RefreshLists() {}
    // The print preview asked for from the main window: what the button of
    // the form's report page does (nothing without one report page).
    virtual void PrintPreview();

private:
    void answerDataErrors();

    modules::Area m_area;
    OverviewSource* m_overview;
    QObject* m_frameLogo = nullptr;
};
