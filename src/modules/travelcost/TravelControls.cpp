/*
 * Places captions and edit boxes by twips and moves keys and values between recordsets, combo
 * boxes and text. FillCombo stores each row's key as the entry's item data; ChooseByKey searches
 * those keys to select an entry and ChosenKey hands the selected one back, so a list's key column
 * has to be numeric.
 */
#include "modules/travelcost/TravelControls.h"

#include "modules/travelcost/basTravelCost.h"

#include "platform/ErrorTrace.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Vb.h"

#include <QLabel>
#include <QLineEdit>

namespace travelcost {

QLabel* Label(QWidget* parent, const QString& text, int left, int top, int width, int height)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(twips(left), twips(top), twips(width), twips(height));
    return l;
}

QLineEdit* Box(QWidget* parent, const QString& name, int left, int top, int width, int height)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    b->setGeometry(twips(left), twips(top), twips(width), twips(height));
    return b;
}

void FillCombo(ComboBox* combo, const db::Database& database, const QString& query, const QString& textField,
               const QString& keyField)
{
    // Rows are appended to what the combo already holds, so a list that is to be refilled must be
    // cleared beforehand.
    errortrace::Skip(lcDb(), [&] {
        db::Recordset rs = database.OpenRecordset(query, db::dbOpenSnapshot);
        while (!rs.IsEOF()) {
            combo->AddItem(rs.value(textField).toString());
            combo->setItemData(combo->ListCount() - 1, vb::CLng(rs.value(keyField)));
            rs.MoveNext();
        }
    }, "fill list");
}

void ChooseByKey(ComboBox* combo, const QVariant& key)
{
    // -1 selects nothing: a null, non-numeric or unknown key clears the choice, and among
    // duplicate keys the first entry wins.
    int index = -1;
    if (key.isValid() && !key.isNull() && vb::IsNumeric(key)) {
        const qint32 id = vb::CLng(key);
        for (int i = 0; i < combo->ListCount() && index < 0; ++i)
            if (combo->ItemData(i) == id)
                index = i;
    }
    combo->setListIndex(index);
}

QVariant ChosenKey(const ComboBox* combo)
{
    // An invalid QVariant stands for no choice, which keeps it apart from a real key of 0.
    return combo->ListIndex() >= 0 ? QVariant(combo->ItemData(combo->ListIndex())) : QVariant();
}

QString CountryFactorText(const db::Database& database, const QVariant& landId)
{
    QString text;
    errortrace::Skip(lcDb(), [&] {
        if (!landId.isValid() || landId.isNull())
            return;
        db::Recordset rs = database.OpenRecordset(
            QStringLiteral("SELECT Faktor FROM tblLaender WHERE LandID = %1").arg(vb::CLng(landId)), db::dbOpenSnapshot);
        // No row or no readable number leaves the text empty, not "0".
        if (!rs.IsEOF())
            if (const std::optional<double> f = basTravelCost::ReadNumber(rs.value(0)))
                text = vb::CStr(*f);
    }, "currency factor");
    return text;
}

} // namespace travelcost
