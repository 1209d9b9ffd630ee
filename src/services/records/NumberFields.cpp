/*
 * Checks the text typed into number boxes against the type of the field it is bound for, before
 * the record is stored. Watch gives each data control one Watcher, which runs check() when the
 * control signals Validate or a type error. check() stops at the first bad box and keeps the user
 * there, while dropUnstorable() puts the stored values back and goes on. Both rely on Storable for
 * the verdict.
 */
#include "services/records/NumberFields.h"

#include "services/records/AmountInput.h"
#include "services/records/basVelunda.h"

#include "platform/AppError.h"
#include "platform/db/FieldTypes.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/QuotedInput.h"
#include "platform/vb/Vb.h"

#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>

#include <cmath>

namespace numberfields {

namespace {

bool isWhole(int type)
{
    return type == db::dbByte || type == db::dbInteger || type == db::dbLong;
}

bool isNumber(int type)
{
    return isWhole(type) || type == db::dbCurrency || type == db::dbSingle || type == db::dbDouble;
}

// The type of a field of data's rows; text when the rows do not say.
int typeOf(DataControl& data, const QString& field)
{
    // Looked up at each check from the rows then present. A field not found counts as text, which
    // Storable lets through, so the store has the last word.
    const db::Recordset rs = data.Recordset();
    if (!rs)
        return db::dbText;
    try {
        for (int i = 0; i < rs.FieldCount(); ++i) {
            if (rs.Fields(i).Name().compare(field, Qt::CaseInsensitive) == 0)
                return rs.Fields(i).Type();
        }
    } catch (const AppError&) {
        // Rows that cannot describe their columns are checked by the store.
    }
    return db::dbText;
}

// Every tab page the box lies on comes to the front.
void bringPageForward(QWidget* box)
{
    // QTabWidget keeps its pages in an inner QStackedWidget, so a page is recognised by its parent
    // and grandparent. The walk goes on to the top, which turns the outer pages of nested tabs
    // too.
    for (QWidget* w = box; w && w->parentWidget(); w = w->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
        auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
        if (!tabs)
            continue;
        const int page = tabs->indexOf(w);
        if (page >= 0 && tabs->isTabVisible(page) && tabs->currentIndex() != page)
            tabs->setCurrentIndex(page);
    }
}

// The boxes of one data control, kept by the control itself.
class Watcher : public QObject {
public:
    // As a child of the data control, the watcher is deleted along with it.
    explicit Watcher(DataControl& data) : QObject(&data), m_data(data)
    {
        // watcherOf finds the watcher by this name; the two must stay the same.
        setObjectName(QStringLiteral("numberFieldWatcher"));
        // Before the record is stored by a move, a new record or Update.
        connect(&data, &DataControl::Validate, this, [this](int& Action, int& Save) {
            // In these cases no typed value is about to be stored, so a bad one need not hold the
            // user up.
            if (Save == 0 || Action == DataControl::ActionCancel || Action == DataControl::ActionDelete)
                return;
            if (!check())
                Action = DataControl::ActionCancel;
        });
        // A form that stores without Validate meets the store's own refusal
        // (type mismatch, overflow): the box is named instead of the number.
        connect(&data, &DataControl::Error, this, [this](int DataErr, int& Response) {
            // Response is cleared only when check() has shown its own message; if it finds nothing
            // wrong, the control's error report stands.
            if (Response != 0 && (DataErr == 13 || DataErr == 6) && !check())
                Response = 0;
        });
    }

    void add(QLineEdit* box, const QString& field)
    {
        // A box is entered once; a second call with another field leaves the first field in force.
        for (const Box& b : std::as_const(m_boxes))
            if (b.box == box)
                return;
        m_boxes.append({box, field});
    }

    bool check()
    {
        for (const Box& b : std::as_const(m_boxes)) {
            // The pointer is null once the box is deleted. Qt sets the modified flag on typing and
            // clears it on setText, so values put in by code are not checked.
            if (!b.box || !b.box->isModified())
                continue;
            const int type = typeOf(m_data, b.field);
            if (Storable(b.box->text(), type))
                continue;
            Dialogs::MsgBox(refusal(b.box, type), Msg::Information, basVelunda::MainCaption());
            // A box on a hidden page cannot take the focus, so its page is turned first.
            bringPageForward(b.box);
            b.box->setFocus(Qt::OtherFocusReason);
            return false;
        }
        return true;
    }

    int dropUnstorable()
    {
        int dropped = 0;
        // Unlike check(), this goes through all boxes, with one message for each value dropped.
        for (const Box& b : std::as_const(m_boxes)) {
            if (!b.box || !b.box->isModified())
                continue;
            const int type = typeOf(m_data, b.field);
            if (Storable(b.box->text(), type))
                continue;
            // The stored value is back before the message box takes the
            // focus, so the box's own check on leaving finds nothing to say.
            const QString message = refusal(b.box, type) + QStringLiteral("\rDer gespeicherte Wert bleibt erhalten.");
            // Replaces the typed text, which refusal() quotes; the message therefore has to be
            // built beforehand.
            m_data.ShowStoredValue(b.box);
            Dialogs::MsgBox(message, Msg::Information, basVelunda::MainCaption());
            ++dropped;
        }
        return dropped;
    }

private:
    struct Box {
        QPointer<QLineEdit> box;
        QString field;
    };
    // The box named, with what to type instead.
    static QString refusal(QLineEdit* box, int type)
    {
        const QString caption = basVelunda::FieldCaption(box);
        // A currency box gets the same wording as the amount check on leaving a box, with a text
        // of its own for amounts too large.
        if (type == db::dbCurrency)
            return amountinput::OutOfRange(box->text()) ? basVelunda::OutOfRangeText(box, box->text())
                                                        : basVelunda::InvalidAmountText(box, box->text());
        return RefusalText(caption, box->text(), isWhole(type));
    }

    DataControl& m_data;
    QList<Box> m_boxes;
};

Watcher* watcherOf(DataControl& data)
{
    return data.findChild<Watcher*>(QStringLiteral("numberFieldWatcher"), Qt::FindDirectChildrenOnly);
}

} // namespace

bool Storable(const QString& text, int fieldType)
{
    if (!isNumber(fieldType))
        return true;
    const QString t = text.trimmed();
    // An empty box passes for every number type.
    if (t.isEmpty())
        return true;
    if (!vb::IsNumeric(t))
        return false;
    const double d = vb::CDbl(t);
    if (!std::isfinite(d))
        return false;
    // For a dbLong field 2.5 is refused, while 3.0 equals its floor and passes.
    if (isWhole(fieldType) && d != std::floor(d))
        return false;
    if (fieldType == db::dbCurrency && amountinput::OutOfRange(t))
        return false;
    try {
        // Only whether this throws matters; the converted value is discarded. 300 for a dbByte
        // field passes the tests above and is left to this step.
        db::ToStorage(t, db::FieldType(fieldType));   // the column's range
    } catch (const AppError&) {
        return false;
    }
    return true;
}

QString RefusalText(const QString& caption, const QString& text, bool whole)
{
    return QStringLiteral("Ungültige Zahl eingegeben: ") + ui::QuotedInput(text) + QStringLiteral("\rGeben Sie ")
        + (caption.isEmpty() ? QStringLiteral("hier") : QStringLiteral("im Feld „%1“").arg(caption))
        + (whole ? QStringLiteral(" eine ganze Zahl ein, z.B. 3.") : QStringLiteral(" eine Zahl ein, z.B. 2,5."));
}

void Watch(DataControl& data, QLineEdit* box, const QString& field)
{
    Watcher* watcher = watcherOf(data);
    // The first box of a control creates the watcher; later ones join it, so its signals are
    // connected once.
    if (!watcher)
        watcher = new Watcher(data);
    watcher->add(box, field);
}

bool CheckTyped(DataControl& data)
{
    Watcher* watcher = watcherOf(data);
    // Without a watcher there is nothing to check, which counts as passed.
    return !watcher || watcher->check();
}

bool DropUnstorable(DataControl& data)
{
    Watcher* watcher = watcherOf(data);
    return watcher && watcher->dropUnstorable() > 0;
}

void WatchBoundBoxes(QWidget& form)
{
    const QList<QLineEdit*> boxes = form.findChildren<QLineEdit*>();
    for (DataControl* data : form.findChildren<DataControl*>()) {
        // Each control is asked about each box, and an empty field name means the box is not bound
        // to it. Boxes created after this call need a Watch of their own.
        for (QLineEdit* box : boxes) {
            const QString field = data->boundField(box);
            if (!field.isEmpty())
                Watch(*data, box, field);
        }
    }
}

} // namespace numberfields
