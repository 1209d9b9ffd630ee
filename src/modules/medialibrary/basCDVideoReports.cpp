/*
 * Turns the choices on the report page into a report launch: a template picked by list and kind,
 * plus a selection formula that narrows the rows. Preview reads the controls into a Choices value,
 * RequestOf maps that to a request without touching the form, and ReportLaunch runs it.
 * WireChoices keeps the controls in step with the chosen list. Both functions look the controls up
 * by object name, so a renamed control must change in both. The list numbers 1 (category), 4
 * (lendings) and 5 (titles) mean the same in the template table, RequestOf and WireChoices.
 */
#include "modules/medialibrary/basCDVideoReports.h"

#include "modules/medialibrary/frmCDVideo.h"

#include "services/kit/ReportPage.h"
#include "services/records/basVelunda.h"

#include "platform/report/SelectionFormula.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Msg.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QRadioButton>

namespace basCDVideoReports {

namespace {

// The row is the list and the column the kind, so list 1 of kind 4 is BuchKat.rpt. The last two
// rows name one file for all kinds; there the formula alone does the narrowing.
const char* const kTemplates[6][5] = {
    {"CDAlle.rpt", "VidAlle.rpt", "MCAlle.rpt", "MEDAlle.rpt", "BuchAlle.rpt"},
    {"CDKateg.rpt", "VidKateg.rpt", "MCKateg.rpt", "MEDKateg.rpt", "BuchKat.rpt"},
    {"CDInter.rpt", "VidRegie.rpt", "MCInter.rpt", "MedAutor.rpt", "BuchVerl.rpt"},
    {"CDHerst.rpt", "VidHaupt.rpt", "MCKompon.rpt", "MedTyp.rpt", "BuchAuto.rpt"},
    {"Verleih.rpt", "Verleih.rpt", "Verleih.rpt", "Verleih.rpt", "Verleih.rpt"},
    {"CDTitel.rpt", "CDTitel.rpt", "CDTitel.rpt", "CDTitel.rpt", "CDTitel.rpt"},
};

// Indexed by kind in the same order as the columns of kTemplates; reordering one means reordering
// the other.
const char* const kCategoryFields[5] = {"CDKategorien", "VideoKategorie2", "MCKategorie", "MediaKategorien",
                                        "BUCHKategorien"};

// Yields null when no child has that name and type. Preview uses the result directly, so the names
// passed in must match the controls on the form.
template <class T>
T* child(frmCDVideo& form, const char* name)
{
    return form.findChild<T*>(QString::fromLatin1(name));
}

} // namespace

QString TemplateOf(int list, int kind)
{
    // Guards the table access below. Preview takes the empty name as the sign that there is
    // nothing to run.
    if (list < 0 || list > 5 || kind < 0 || kind > 4)
        return {};
    return QString::fromLatin1(kTemplates[list][kind]);
}

// Expects a kind of 0 to 4, since the field table is read without a check. Kind 1 compares the
// field VideoKategorie2. The category is appended after arg() has run, so a "%1" inside a category
// name is not taken for a placeholder.
QString CategoryFormula(int kind, const QString& category)
{
    // The name goes in as a quoted literal: an apostrophe in it stays text.
    return QStringLiteral("{qryCDAV_PandoComplettiOneParameter.%1}=").arg(QString::fromLatin1(kCategoryFields[kind]))
           + report::QuoteFormulaText(category);
}

// The kind is a number and stays unquoted: kind 2 gives
// "{qryVerleihDatenNurVerliehene.EintragTypNummer}=2".
QString KindFormula(int kind)
{
    return QStringLiteral("{qryVerleihDatenNurVerliehene.EintragTypNummer}=") + QString::number(kind);
}

QString TitleFormula(const QString& title)
{
    return QStringLiteral("{qryCDTitelListe.TitelDerCD}=") + report::QuoteFormulaText(title);
}

ReportLaunch::Request RequestOf(const Choices& c, bool* missingCategory)
{
    ReportLaunch::Request request;
    request.templateFile = TemplateOf(c.list, c.kind);
    if (missingCategory)
        *missingCategory = false;
    // Lists 0, 2 and 3 match no branch and keep an empty formula, as do the other lists when their
    // "all" choice is on. A missing category also leaves the formula empty, so the caller has to
    // look at missingCategory to tell the two cases apart.
    if (c.list == 1 && !c.allCategories) {
        if (c.category.isEmpty()) {
            if (missingCategory)
                *missingCategory = true;
        } else {
            request.formula = CategoryFormula(c.kind, c.category);
        }
    } else if (c.list == 4 && !c.allLendings) {
        request.formula = KindFormula(c.kind);
    } else if (c.list == 5 && !c.allTitles) {
        request.formula = TitleFormula(c.title);
    }
    return request;
}

void Preview(frmCDVideo& form, int list)
{
    // Runs before the choices are read, so that the title index and text taken below come from the
    // list as it stands after the call.
    form.fillTitleList();
    Choices c;
    c.list = list;
    c.kind = form.kind();
    c.allCategories = child<QCheckBox>(form, "chkCDAVListeAlleKategorien")->isChecked();
    // An index below 0 means no entry is selected; whatever text the box shows is then dropped,
    // and RequestOf sees an empty category.
    c.category = form.cboDruckKategorie->ListIndex() >= 0 ? form.cboDruckKategorie->currentText() : QString();
    c.allLendings = child<QRadioButton>(form, "optDieseVerleihliste_0")->isChecked();
    c.allTitles = child<QCheckBox>(form, "chkCDAVListeTitelliste")->isChecked();
    c.title = form.cboDruckCDs->ListIndex() >= 0 ? form.cboDruckCDs->currentText() : QString();
    bool missing = false;
    const ReportLaunch::Request request = RequestOf(c, &missing);
    // A list or kind outside the template table ends here, before the report control is touched.
    if (request.templateFile.isEmpty())
        return;
    report::ReportControl& rep = ReportLaunch::MainControl();
    // Begin has already run when the missing category is reported; that path skips Run alone.
    ReportLaunch::Begin(rep, &form);
    QCoreApplication::processEvents();
    if (missing) {
        // Without a category the list would print every category: it does not run.
        Dialogs::MsgBox(QStringLiteral("Keine Kategorie gewählt."), Msg::Information, basVelunda::MainCaption());
        return;
    }
    ReportLaunch::Run(rep, ReportLaunch::ProgramFolder(), request);
}

void WireChoices(frmCDVideo& form, QWidget& pageWidget, ReportPage& page)
{
    auto* allCategories = pageWidget.findChild<QCheckBox*>(QStringLiteral("chkCDAVListeAlleKategorien"));
    auto* allLendings = pageWidget.findChild<QRadioButton*>(QStringLiteral("optDieseVerleihliste_0"));
    auto* kindLendings = pageWidget.findChild<QRadioButton*>(QStringLiteral("optDieseVerleihliste_1"));
    auto* allTitles = pageWidget.findChild<QCheckBox*>(QStringLiteral("chkCDAVListeTitelliste"));
    ComboBox* categories = form.cboDruckKategorie;
    ComboBox* titles = form.cboDruckCDs;
    // Captures by value, because copies of this lambda live on in the connections after
    // WireChoices has returned.
    auto follow = [=](int list) {
        allCategories->setEnabled(list == 1);
        categories->setEnabled(list == 1);
        // The category choice is dropped on each change of list, also when list 1 is chosen again,
        // so a category has to be picked after the list.
        categories->setListIndex(-1);
        allLendings->setEnabled(list == 4);
        kindLendings->setEnabled(list == 4);
        // Entering list 4 starts from all lendings; narrowing to the kind is a fresh decision each
        // time.
        if (list == 4)
            allLendings->setChecked(true);
        allTitles->setEnabled(list == 5);
        titles->setEnabled(list == 5);
    };
    // Sets the starting state for list 0, in which all the narrowing controls are disabled.
    follow(0);
    for (int i = 0; i < 6; ++i)
        if (QRadioButton* option = page.option(i))
            QObject::connect(option, &QRadioButton::clicked, &form, [follow, i] { follow(i); });
    // Choosing a category or a title unticks its "Alle"; ticking "Alle" forgets the choice.
    QObject::connect(categories, &ComboBox::Click, &form, [allCategories] { allCategories->setChecked(false); });
    // Uses clicked, which Qt emits for the user's click but not for setChecked. The untick made by
    // the combo box therefore does not come back here and wipe the choice just made.
    QObject::connect(allCategories, &QCheckBox::clicked, &form, [categories](bool on) {
        if (on)
            categories->setListIndex(-1);
    });
    QObject::connect(titles, &ComboBox::Click, &form, [allTitles] { allTitles->setChecked(false); });
    QObject::connect(allTitles, &QCheckBox::clicked, &form, [titles](bool on) {
        if (on)
            titles->setListIndex(-1);
    });
}

} // namespace basCDVideoReports
