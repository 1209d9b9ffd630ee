/*
 * Shows the four meal allowance rates of a country, lets them be edited and returns the chosen one
 * as text. Choose runs the dialog modally; loading opens the database, activation fills the
 * country list, and a click in the list stores the boxes for the old country before showing the
 * new one. The shown country and the texts as loaded are remembered, so storing writes only when a
 * text differs. An event filter checks each amount when its box loses the focus, and closing
 * stores what is still unsaved.
 */
#include "travel/frmTravelCostVerpflegungPausch.h"

#include "travel/TravelControls.h"
#include "travel/basTravelCost.h"

#include "services/settings/basConstants.h"
#include "services/records/basVelunda.h"

#include "platform/ErrorTrace.h"
#include "platform/ui/FormWork.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Vb.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The order matches the options and boxes 0 to 3. Reading and storing both go by this index, so a
// change of order here must be made in the labels of the constructor as well.
const char* const kRateFields[] = {"VP_06_08", "VP_08_14", "VP_14_24", "VP_24_00"};

} // namespace

frmTravelCostVerpflegungPausch::frmTravelCostVerpflegungPausch(qint32 countryID, const QString& caption,
                                                               QWidget* parent)
    : Form(parent)
    , m_countryID(countryID)
    , m_caption(caption)
{
    setObjectName(QStringLiteral("frmTravelCostVerpflegungPausch"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetCaption(QStringLiteral("Reisekosten - Verpflegungspauschale"));
    setFixedSize(twips(5400), twips(3900));

    fraLaender = new QGroupBox(QStringLiteral("Länder - Pauschalen"), this);
    fraLaender->setObjectName(QStringLiteral("fraLaender"));
    fraLaender->setGeometry(twips(120), twips(120), twips(5160), twips(3660));

    lstLaender = new ListBox(fraLaender);
    lstLaender->setObjectName(QStringLiteral("lstLaender"));
    lstLaender->setGeometry(twips(120), twips(300), twips(2280), twips(3240));

    const char* const labels[] = {"6-8 h", "8-14 h", "14-24 h", "> 24 h"};
    auto* none = new QRadioButton(QStringLiteral("keine"), fraLaender);
    none->setObjectName(QStringLiteral("optSelect_4"));
    none->setGeometry(twips(2580), twips(300), twips(1200), twips(300));
    // Index 4 lies outside the loops over the four rates. cmdOK_Click does not look at it, and its
    // default answer then stands for this option.
    optSelect.set(4, none);
    for (int i = 0; i < 4; ++i) {
        // The rows start at 720, 1200, 1680 and 2160 twips, and each box sits 15 twips above its
        // option.
        const int top = 720 + i * 480;
        auto* opt = new QRadioButton(QString::fromLatin1(labels[i]), fraLaender);
        opt->setObjectName(QStringLiteral("optSelect_%1").arg(i));
        opt->setGeometry(twips(2580), twips(top), twips(1200), twips(300));
        optSelect.set(i, opt);
        QLineEdit* box = travelcost::Box(fraLaender, QStringLiteral("txtBetrag_%1").arg(i), 3840, top - 15, 1140);
        box->setAlignment(Qt::AlignRight);
        KeyRules::apply(box, {KeyRule::Chars{44, 57, {8}}});
        box->installEventFilter(this);
        txtBetrag.set(i, box);
    }
    // Rates arriving from the database are shown in the amount format.
    txtBetrag.connect(&QLineEdit::textChanged, [this](int index) { basVelunda::FormatAmountField(txtBetrag(index)); });

    cmdEdit = new QPushButton(QStringLiteral("Ändern"), fraLaender);
    cmdEdit->setObjectName(QStringLiteral("cmdEdit"));
    cmdEdit->setGeometry(twips(2580), twips(3060), twips(1140), twips(405));
    cmdOK = new QPushButton(QStringLiteral("OK"), fraLaender);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(twips(3840), twips(3060), twips(1140), twips(405));
    // This button covers the place of cmdEdit and cmdOK together, from 2580 to 4980 twips.
    // SetEditMode must therefore show either this one or the other two.
    cmdSelect = new QPushButton(QStringLiteral("Zurück zur Auswahl"), fraLaender);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdSelect->setGeometry(twips(2580), twips(3060), twips(2400), twips(405));
    cmdSelect->hide();

    connect(lstLaender, &ListBox::Click, this, [this] { lstLaender_Click(); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { SetEditMode(true); lstLaender->update(); });
    connect(cmdSelect, &QPushButton::clicked, this, [this] { SetEditMode(false); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

std::optional<QString> frmTravelCostVerpflegungPausch::Choose(qint32 countryID, const QString& caption,
                                                              QWidget* opener)
{
    QPointer<frmTravelCostVerpflegungPausch> form = new frmTravelCostVerpflegungPausch(countryID, caption);
    // The answer is kept outside the dialog: with an opener, the opener's
    // activation after closing may already have deleted it.
    std::optional<QString> answer;
    form->m_answerOut = &answer;
    Dialogs::ShowModal(form.data(), opener);
    // The pointer is null when the dialog has already been deleted. If it still exists, its link
    // to the local answer is cut, so that nothing can write there after this function returns.
    if (form)
        form->m_answerOut = nullptr;
    // The answer stays empty when the dialog was closed without OK, which differs from the "0.00"
    // of a confirmed choice without allowance.
    return answer;
}

void frmTravelCostVerpflegungPausch::Form_Load()
{
    m_editMode = false;
    optSelect(0)->setChecked(true);
    SetCaption(m_caption.isEmpty() ? QStringLiteral("Verpflegungspauschalen") : m_caption);
    errortrace::Skip(lcUi(), [&] { basVelunda::CenterFormOnScreen(*this); }, "placement");
    QCoreApplication::processEvents();
    errortrace::Skip(lcDb(), [&] { m_database = db::OpenDatabase(basConstants::gsDBPath); }, "open database");
}

void frmTravelCostVerpflegungPausch::Form_Activate()
{
    DoEvents(this);
    SetEditMode(false);
    // Filling the list leads to lstLaender_Click, so the rates are read again on activation and
    // changed texts are stored before that.
    FillCountryList();
    MousePointer::Set(MousePointer::Default);
}

void frmTravelCostVerpflegungPausch::SetEditMode(bool mode)
{
    m_editMode = mode;
    for (int i = 0; i < 4; ++i) {
        optSelect(i)->setVisible(!mode);
        // The boxes accept input only in edit mode, while the options are hidden; a rate is either
        // chosen or edited, not both at once.
        txtBetrag(i)->setEnabled(mode);
    }
    optSelect(4)->setVisible(!mode);
    cmdEdit->setVisible(!mode);
    cmdOK->setVisible(!mode);
    cmdSelect->setVisible(mode);
}

void frmTravelCostVerpflegungPausch::FillCountryList()
{
    // When m_countryID is not found, the second entry is selected. A list with fewer than two
    // entries has no such row and takes the direct call further down.
    int select = 1;
    lstLaender->Clear();
    errortrace::Skip(lcDb(), [&] {
        db::Recordset rs = m_database.OpenRecordset(QStringLiteral("qryLaenderAttribute_Laender"), db::dbOpenSnapshot);
        while (!rs.IsEOF()) {
            const QString land = rs.value(QStringLiteral("Land")).toString();
            // The entry "?" is left out, so list rows and records do not run in step. The row
            // number is therefore taken from ListCount() after adding.
            if (land != QLatin1String("?")) {
                const qint32 id = vb::CLng(rs.value(QStringLiteral("LandID")));
                lstLaender->AddItem(land);
                lstLaender->setItemData(lstLaender->ListCount() - 1, id);
                if (id == m_countryID)
                    select = lstLaender->ListCount() - 1;
            }
            rs.MoveNext();
        }
    }, "country list");
    // Setting the index is relied on to raise Click. Without a row to select the handler is called
    // directly, so that the boxes are still stored and refreshed.
    if (select < lstLaender->ListCount())
        lstLaender->setListIndex(select);
    else
        lstLaender_Click();
    lstLaender->update();
}

void frmTravelCostVerpflegungPausch::lstLaender_Click()
{
    const int index = lstLaender->ListIndex();
    // Storing has to come first: m_shownCountry and the boxes still belong to the previous
    // country, and showRates replaces both.
    storeRates();
    showRates(index >= 0 ? lstLaender->ItemData(index) : 0);
}

void frmTravelCostVerpflegungPausch::showRates(qint32 countryID)
{
    m_shownCountry = countryID;
    QVariant rates[4];
    errortrace::Skip(lcDb(), [&] {
        db::Recordset rs = m_database.OpenRecordset(QStringLiteral("qryLaenderAttribute_VerpflegungPausch"),
                                                    db::dbOpenDynaset);
        rs.FindFirst(QStringLiteral("LandID = %1").arg(countryID));
        if (rs.NoMatch()) {
            // An invalid key marks that the boxes belong to no record, and storeRates then returns
            // at once.
            m_shownCountry = QVariant();
            return;
        }
        for (int i = 0; i < 4; ++i)
            rates[i] = rs.value(QLatin1String(kRateFields[i]));
    }, "rates");
    // A country without rates shows empty boxes.
    for (int i = 0; i < 4; ++i) {
        // The loaded text is kept in the same amount format as the box, for example "24,00" for a
        // stored 24. An untouched box then compares equal in storeRates and causes no write.
        m_loaded[i] = rates[i].isNull() || !rates[i].isValid()
                          ? QString()
                          : basTravelCost::AmountText(vb::CCur(rates[i]));
        txtBetrag(i)->setText(m_loaded[i]);
    }
}

void frmTravelCostVerpflegungPausch::storeRates()
{
    if (!m_shownCountry.isValid())
        return;
    bool changed = false;
    for (int i = 0; i < 4; ++i)
        changed = changed || txtBetrag(i)->text() != m_loaded[i];
    if (!changed)
        return;
    const int failed = errortrace::Skip(lcDb(), [&] {
        db::Recordset rs = m_database.OpenRecordset(QStringLiteral("tblLaender"), db::dbOpenDynaset);
        rs.FindFirst(QStringLiteral("LandID = %1").arg(vb::CLng(m_shownCountry)));
        if (rs.NoMatch())
            return;
        rs.Edit();
        for (int i = 0; i < 4; ++i) {
            // A text that is no amount (its check was not reached) keeps the stored rate.
            const QString text = txtBetrag(i)->text();
            // An emptied box stores null and comes back as an empty box, whereas a stored 0 comes
            // back as an amount.
            if (text.isEmpty())
                rs.setValue(QLatin1String(kRateFields[i]), QVariant());
            else if (vb::IsNumeric(text))
                rs.setValue(QLatin1String(kRateFields[i]), vb::CCur(text).toDouble());
        }
        rs.Update();
    }, "store rates");
    // After a failure the old texts are kept, so the boxes still count as changed. After success
    // the current texts become the new base and the same change is not written twice.
    if (!failed)
        for (int i = 0; i < 4; ++i)
            m_loaded[i] = txtBetrag(i)->text();
}

void frmTravelCostVerpflegungPausch::cmdOK_Click()
{
    // This answer stands for "keine" and for a bracket with an empty box. Choosing the third
    // bracket with "24,00" in its box answers "24,00".
    QString answer = QStringLiteral("0.00");
    if (!m_editMode) {
        for (int i = 0; i < 4; ++i) {
            if (optSelect(i)->isChecked()) {
                // A bracket without a rate answers no allowance.
                if (!txtBetrag(i)->text().isEmpty())
                    answer = txtBetrag(i)->text();
                break;
            }
        }
    }
    m_answer = answer;
    // The answer is handed out before Unload, since the dialog may no longer exist once it has
    // closed.
    if (m_answerOut)
        *m_answerOut = answer;
    Unload();
}

void frmTravelCostVerpflegungPausch::Form_Unload(int&)
{
    // Closing takes the focus from a box, and the check could then show a message or turn an empty
    // text into "0". With the filters gone, the texts are stored as they stand.
    for (int i = 0; i < 4; ++i)
        txtBetrag(i)->removeEventFilter(this);
    storeRates();
}

bool frmTravelCostVerpflegungPausch::eventFilter(QObject* watched, QEvent* event)
{
    for (int i = 0; i < 4; ++i) {
        if (watched != txtBetrag(i))
            continue;
        if (event->type() == QEvent::FocusIn) {
            // The text on entry is what a refused input is set back to.
            m_before[i] = txtBetrag(i)->text();
        } else if (event->type() == QEvent::FocusOut && !m_checking) {
            // The message box of the check takes the focus itself and can cause another FocusOut.
            // The flag keeps that from starting a second check inside the first.
            m_checking = true;
            basTravelCost::CheckAndRefuseCurrencyTC(txtBetrag(i), m_before[i]);
            m_checking = false;
        }
    }
    // The event is only observed and still goes on to the base class, so the box handles its focus
    // change as usual.
    return Form::eventFilter(watched, event);
}
