/*
 * Turns a table of field rows into named controls in a grid, and widens read-only boxes to the
 * values they will show. build takes each row through makeControl and place, binds the control,
 * applies its key rules and sets the form's pointer; the focus order follows once the controls are
 * all placed. Size limits may have to wait for a recordset, so applyRules also listens to the data
 * control. FitShownValues is a separate, later step: it looks for bound boxes and does nothing
 * until data has rows.
 */
#include "services/kit/FieldPage.h"

#include "services/kit/AmountBox.h"
#include "services/kit/ModuleFormControls.h"
#include "services/records/NumberFields.h"

#include "platform/db/FieldTypes.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DBCombo.h"
#include "platform/ui/DTPicker.h"
#include "platform/ui/DataControl.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace fieldpage {

namespace {

// Makes the bare control for the row's kind. Layout, binding and key rules are added by build's
// later steps.
QWidget* makeControl(const Field& f)
{
    const QString name = QString::fromLatin1(f.name);
    switch (f.kind) {
    case Kind::Text: {
        QLineEdit* box = formcontrols::edit(name);
        box->setReadOnly(f.readOnly);
        return box;
    }
    case Kind::Amount: {
        auto* box = formcontrols::named(new AmountBox, name);
        box->setAlignment(Qt::AlignRight);
        box->setReadOnly(f.readOnly);
        return box;
    }
    case Kind::Date: {
        auto* date = formcontrols::named(new DTPicker, name);
        date->setCheckBox(f.optionalDate);
        date->setReadOnly(f.readOnly);
        return date;
    }
    case Kind::Lookup: {
        // The row's column names may be null; the combo gets empty texts in their place.
        DBCombo* combo = formcontrols::lookupCombo(name, f.lookup.rows, f.lookup.shown ? f.lookup.shown : "",
                                                   f.lookup.bound ? f.lookup.bound : "");
        if (!f.lookup.bound)
            combo->setBoundColumn(QString());
        if (f.lookup.typed)
            combo->setComboStyle(DBCombo::DropdownCombo);
        return combo;
    }
    case Kind::Memo: {
        auto* box = formcontrols::named(new QPlainTextEdit, name);
        box->setTabChangesFocus(true);
        box->setReadOnly(f.readOnly);
        return box;
    }
    case Kind::Check:
        return formcontrols::named(new QCheckBox(QString::fromUtf8(f.caption)), name);
    case Kind::Heading: {
        auto* label = formcontrols::named(new QLabel(QString::fromUtf8(f.caption)), name);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        return label;
    }
    }
    return nullptr;
}

// True when the row needs a separate label. A check box and a heading carry the caption as their
// own text, and a null or empty caption gives no label.
bool hasCaptionLabel(const Field& f)
{
    return f.kind != Kind::Check && f.kind != Kind::Heading && f.caption && *f.caption;
}

// Turns field positions into grid cells. With captions at the left, a field in column 1 with span
// 2 has its label in grid column 2 and its control in columns 3 to 5 (2 * 2 - 1 = 3 cells), so the
// next field starts at column 6.
void place(QGridLayout* grid, const Field& f, QWidget* control, Captions captions)
{
    if (f.kind == Kind::Heading || f.kind == Kind::Check) {
        // No caption of its own: it takes the caption's cell as well.
        if (captions == Captions::Left)
            grid->addWidget(control, f.row, f.column * 2, 1, f.span * 2);
        else
            grid->addWidget(control, f.row * 2 + 1, f.column, 1, f.span, Qt::AlignBottom);
        return;
    }
    QLabel* label = hasCaptionLabel(f) ? formcontrols::caption(f.caption) : nullptr;
    if (label && f.hidden)
        label->hide();
    // The control's name in messages, wherever its caption stands.
    if (label && control->accessibleName().isEmpty()) {
        // "&Betrag :" becomes "Betrag": the shortcut mark goes, then the colon, and the second
        // trim takes the blank that stood before the colon. A name the control already has is
        // kept.
        QString name = QString::fromUtf8(f.caption).remove(QLatin1Char('&')).trimmed();
        if (name.endsWith(QLatin1Char(':')))
            name.chop(1);
        control->setAccessibleName(name.trimmed());
    }
    if (captions == Captions::Left) {
        if (label)
            grid->addWidget(label, f.row, f.column * 2);
        grid->addWidget(control, f.row, f.column * 2 + 1, 1, f.span * 2 - 1);
    } else {
        if (label) {
            label->setFixedHeight(label->fontMetrics().height());   // dense pages: no room above the text
            grid->addWidget(label, f.row * 2, f.column, 1, f.span);
        }
        // A memo in the row makes it tall: the row's other fields stay at its
        // top, under their captions.
        grid->addWidget(control, f.row * 2 + 1, f.column, 1, f.span, f.kind == Kind::Memo ? Qt::Alignment() : Qt::AlignTop);
    }
}

// The declared size of a text field of the control's rows; 0 when it is no
// text field or the rows do not carry it.
int textSize(DataControl* data, const QString& field)
{
    const db::Recordset rs = data->Recordset();
    if (!rs)
        return 0;
    // The first column of that name decides, whatever the case of its letters. The 0 given for
    // other types, unknown names and errors adds no limit in applyKeys.
    try {
        for (int i = 0; i < rs.FieldCount(); ++i) {
            const db::Field column = rs.Fields(i);
            if (column.Name().compare(field, Qt::CaseInsensitive) == 0)
                return column.Type() == db::dbText ? column.Size() : 0;
        }
    } catch (const AppError&) {
        // A set that cannot describe its columns sets no limit.
    }
    return 0;
}

// Applies the row's own rules plus a typing limit. Only a positive maxLength adds one, so
// applyRules can pass -1 (size not known yet) and 0 (no limit) straight through.
void applyKeys(QWidget* control, const QList<KeyRule::Rule>& keys, int maxLength)
{
    QList<KeyRule::Rule> rules = keys;
    if (maxLength > 0)
        rules.append(KeyRule::MaxTyped{maxLength});
    if (!rules.isEmpty())
        KeyRules::apply(control, rules);
}

bool takesText(Kind kind)
{
    return kind == Kind::Text || kind == Kind::Memo;
}

// The field's key rules now, its size limit again whenever the control
// gets another recordset (the size is known only then).
void applyRules(QWidget* control, DataControl* data, const Field& f)
{
    applyKeys(control, f.keys, f.maxLength);
    // Goes on only for a bound text or memo field that leaves its limit at -1; an explicit limit,
    // 0 included, is settled by the call above.
    if (f.maxLength != -1 || !data || !f.field || !takesText(f.kind))
        return;
    // Copies for the handler below, which runs long after the reference to the row has gone.
    const QString field = QString::fromLatin1(f.field);
    const QList<KeyRule::Rule> keys = f.keys;
    // With the control as context the connection ends when the control is destroyed, so the
    // handler cannot reach a dead widget.
    QObject::connect(data, &DataControl::RecordsetChanged, control,
                     [control, data, field, keys] { applyKeys(control, keys, textSize(data, field)); });
    // A recordset that is there already was set before the connection and sends no signal for it,
    // so its size is taken here.
    if (data->Recordset())
        applyKeys(control, keys, textSize(data, field));
}

// Links the controls in table order and passes over those that take no focus: box, heading, box
// links the two boxes directly. QWidget::setTabOrder needs both widgets in the same window, so
// this comes after they are placed.
void chainFocus(const QList<QWidget*>& controls)
{
    QWidget* previous = nullptr;
    for (QWidget* w : controls) {
        if (w->focusPolicy() == Qt::NoFocus)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

} // namespace

// When two rows share a name, the lookup by name gives the later control, while the ordered list
// keeps both.
void Controls::add(const QString& name, QWidget* control)
{
    m_byName.insert(name, control);
    m_order.append(control);
}

QGridLayout* gridOf(QWidget* page)
{
    if (auto* grid = qobject_cast<QGridLayout*>(page->layout()))
        return grid;
    // The new grid installs itself as the page's layout and is owned by the page, so a later call
    // finds it again.
    return new QGridLayout(page);
}

Controls build(QGridLayout* grid, DataControl* data, const QList<Field>& fields, Captions captions)
{
    Controls made;
    for (const Field& f : fields) {
        QWidget* control = makeControl(f);
        place(grid, f, control, captions);
        // Hidden explicitly, the control stays hidden when its page is shown.
        if (f.hidden)
            control->hide();
        if (data && f.field && f.kind != Kind::Heading) {
            data->bind(control, QString::fromLatin1(f.field));
            // The cast holds because makeControl gives a Text row a QLineEdit.
            if (f.kind == Kind::Text)
                numberfields::Watch(*data, static_cast<QLineEdit*>(control), QString::fromLatin1(f.field));
        }
        applyRules(control, data, f);
        f.into(control);
        made.add(control->objectName(), control);
    }
    chainFocus(made.inOrder());
    return made;
}

Controls build(QWidget* page, DataControl* data, const QList<Field>& fields, Captions captions)
{
    return build(gridOf(page), data, fields, captions);
}

// Measures the bound read-only boxes against all rows in one pass, then raises their minimum
// widths. Without a recordset or rows the page stays as it is.
void FitShownValues(QWidget* page, DataControl* data)
{
    const db::Recordset rows = data->Recordset();
    if (!rows || rows.RecordCount() == 0)
        return;
    QList<std::pair<QLineEdit*, QString>> boxes;
    for (QLineEdit* box : page->findChildren<QLineEdit*>())
        if (box->isReadOnly() && !data->boundField(box).isEmpty())
            boxes.append({box, data->boundField(box)});
    QList<int> widest(boxes.size(), 0);
    // The walk moves a clone, so no move is made on the recordset that data shows from.
    db::Recordset rs = rows.Clone();
    // Each value is measured in the font of its own box, since boxes may differ in font.
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
        for (qsizetype i = 0; i < boxes.size(); ++i)
            widest[i] = std::max(widest[i], boxes[i].first->fontMetrics().horizontalAdvance(
                                                rs.value(boxes[i].second).toString()));
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        QLineEdit* box = boxes[i].first;
        QStyleOptionFrame opt;
        opt.initFrom(box);
        const QRect room = box->style()->subElementRect(QStyle::SE_LineEditContents, &opt, box)
                               .marginsRemoved(box->textMargins());
        // The box keeps two pixels either side of its text.
        const int needs = widest[i] + 4 + box->width() - room.width();
        // A larger minimum set before is kept; this step only raises it.
        box->setMinimumWidth(std::max(box->minimumWidth(), needs));
    }
    // The layouts around the page learn the new widths now, not when the
    // window next lays itself out, so its size can follow before it shows.
    for (QWidget* w = page; w && !w->isWindow(); w = w->parentWidget())
        w->updateGeometry();
}

} // namespace fieldpage
