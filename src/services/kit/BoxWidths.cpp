#include "services/kit/BoxWidths.h"

#include "platform/ui/FormLoadedRule.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>

namespace boxwidths {

namespace {

// Room kept between a grown box and the control to its right or the edge.
constexpr int kGap = 4;
// A little more than the text: rounding of the font's advances.
constexpr int kSlack = 2;
constexpr const char* kFitted = "boxwidths.fitted";
constexpr const char* kKeep = "boxwidths.keep";
constexpr const char* kDropDownFitted = "boxwidths.dropDownFitted";
constexpr const char* kWidest = "boxwidths.widest";
constexpr const char* kWidestEntry = "boxwidths.widestEntry";
constexpr const char* kPlacedWidth = "boxwidths.placedWidth";
constexpr const char* kWish = "boxwidths.wish";
constexpr const char* kEntriesWish = "boxwidths.entriesWish";
constexpr const char* kBase = "boxwidths.base";
constexpr const char* kPending = "boxwidths.pending";
constexpr const char* kWindowFitted = "boxwidths.windowFitted";
constexpr const char* kPlacedWish = "boxwidths.placedWish";

// The rule keeps its values in dynamic properties. Most controls of a window
// have none, and asking a control for a property by name first looks through
// every declared property of its classes: the rounds over all controls of a
// large form spent most of their time there. A value the control was never
// given is answered from its list of dynamic names alone.
QVariant stored(const QObject* object, const char* name)
{
    const QList<QByteArray> names = object->dynamicPropertyNames();
    for (const QByteArray& n : names) {
        if (n == name)
            return object->property(name);
    }
    return QVariant();
}

bool inLayout(QLayout* layout, const QWidget* box)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == box)
            return true;
        if (QLayout* inner = item->layout(); inner && inLayout(inner, box))
            return true;
    }
    return false;
}

void growIntoFreeRoom(QWidget* box, int wanted, int parentWidth);

bool placedByLayout(const QWidget* box)
{
    const QWidget* parent = box->parentWidget();
    return parent && parent->layout() && inLayout(parent->layout(), box);
}

// The widget whose size no layout gives: the room the box's layouts share.
// A tab control's pages count as laid out by the tab control.
QWidget* roomOf(QWidget* box)
{
    QWidget* w = box;
    while (w->parentWidget() && !w->isWindow()
           && (placedByLayout(w) || qobject_cast<QTabWidget*>(w->parentWidget())))
        w = w->parentWidget();
    return w;
}

// A room takes wishes once its size is settled: a window a layout sizes
// once its size is fixed.
bool settled(const QWidget* room)
{
    return !room->isWindow() || room->minimumWidth() == room->maximumWidth();
}

// A layout and the layouts nested in it measure afresh.
void invalidateAll(QLayout* layout)
{
    layout->invalidate();
    for (int i = 0; i < layout->count(); ++i) {
        if (QLayout* inner = layout->itemAt(i)->layout())
            invalidateAll(inner);
    }
}

// The room still holds the minimum of everything in it, no taller than
// `height` (a room already too low for its contents gets no lower). Each
// layout between the box and the room is told first, so none answers from
// its cache.
bool holds(QWidget* box, QWidget* room, int height)
{
    for (QWidget* w = box; w && w != room; w = w->parentWidget()) {
        w->updateGeometry();
        if (QLayout* layout = w->parentWidget() ? w->parentWidget()->layout() : nullptr)
            invalidateAll(layout);
    }
    if (QLayout* layout = room->layout())
        layout->invalidate();
    const QSize minimum = room->minimumSizeHint();
    return !minimum.isValid() || (minimum.width() <= room->width() && minimum.height() <= height);
}

// A box in a layout: its wish as its minimum, as far as the room holds it.
void takeInLayout(QWidget* box, int wish)
{
    const int before = box->minimumWidth();
    if (wish <= qMax(before, box->minimumSizeHint().width()))
        return;
    QWidget* room = roomOf(box);
    if (room == box || !settled(room))
        return;
    const int height = qMax(room->height(), room->minimumSizeHint().height());
    box->setMinimumWidth(wish);
    if (holds(box, room, height))
        return;
    int fits = before;
    int fitsNot = wish;
    while (fitsNot - fits > 1) {
        const int middle = (fits + fitsNot) / 2;
        box->setMinimumWidth(middle);
        (holds(box, room, height) ? fits : fitsNot) = middle;
    }
    box->setMinimumWidth(fits);
    holds(box, room, height);
}

// The layouts from the room down to the box place their controls now: a box
// tried wider than it got is not left over its neighbours until the next
// round of events.
void placeNow(QWidget* box)
{
    QList<QWidget*> chain;
    const QWidget* room = roomOf(box);
    for (QWidget* w = box->parentWidget(); w; w = w->parentWidget()) {
        chain.prepend(w);
        if (w == room)
            break;
    }
    for (QWidget* w : std::as_const(chain)) {
        if (QLayout* layout = w->layout())
            layout->activate();
    }
}

// What a box wishes: to show its text whole (`kWish`) and, a short list's
// box, any of its entries whole (`kEntriesWish`). Only the first is a must.
int wishOf(const QWidget* box, bool entries)
{
    const int shown = stored(box, kWish).toInt();
    return entries ? qMax(shown, stored(box, kEntriesWish).toInt()) : shown;
}

bool wishes(const QWidget* box)
{
    return (stored(box, kWish).isValid() || stored(box, kEntriesWish).isValid()) && !box->isHidden()
           && placedByLayout(box);
}

// The boxes of the window share its room in the order of what they lack,
// the least first: as many texts as the room holds are whole, and a box
// whose text is far too long for the page takes what is left, not the room
// of the others. The texts shown come first, then the entries of short
// lists. Each share starts again from the minimums the boxes had.
void share(QWidget* window)
{
    struct Wish {
        QWidget* box;
        int wish;
        int lacks;
    };
    QList<QWidget*> boxes;
    for (QWidget* box : window->findChildren<QWidget*>()) {
        if (!wishes(box))
            continue;
        box->setMinimumWidth(stored(box, kBase).toInt());
        boxes.append(box);
    }
    for (const bool entries : {false, true}) {
        QList<Wish> round;
        for (QWidget* box : std::as_const(boxes)) {
            const int wish = wishOf(box, entries);
            if (wish > 0)
                round.append({box, wish, wish - qMax(box->minimumWidth(), box->minimumSizeHint().width())});
        }
        std::stable_sort(round.begin(), round.end(), [](const Wish& a, const Wish& b) { return a.lacks < b.lacks; });
        for (const Wish& w : std::as_const(round))
            takeInLayout(w.box, w.wish);
    }
    for (QWidget* box : std::as_const(boxes))
        placeNow(box);
}

// What the boxes of the window in layouts lack of their wishes, together,
// after sharing.
int stillLacks(QWidget* window)
{
    int lacks = 0;
    for (QWidget* box : window->findChildren<QWidget*>()) {
        if (wishes(box))
            lacks += qMax(0, wishOf(box, true) - qMax(box->minimumWidth(), box->minimumSizeHint().width()));
    }
    return lacks;
}

// A control at a fixed place of its parent to the right of the box, on its
// line.
bool neighbourToTheRight(const QWidget* box)
{
    const QRect at = box->geometry();
    for (QObject* child : box->parentWidget()->children()) {
        auto* other = qobject_cast<QWidget*>(child);
        if (!other || other == box || other->isWindow())
            continue;
        const QRect r = other->geometry();
        if (r.bottom() >= at.top() && r.top() <= at.bottom() && r.left() > at.left() + stored(box, kPlacedWidth).toInt() - 1)
            return true;
    }
    return false;
}

// The boxes placed at fixed places of the window that the window's edge
// stops: what the one that lacks most lacks.
int placedLack(QWidget* window, QList<QWidget*>* boxes = nullptr)
{
    int lack = 0;
    for (QWidget* box : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const int wish = stored(box, kPlacedWish).toInt();
        if (wish <= box->width() || box->isHidden() || placedByLayout(box) || neighbourToTheRight(box))
            continue;
        lack = qMax(lack, wish - box->width());
        if (boxes)
            boxes->append(box);
    }
    return lack;
}

// Before it is first shown, a window whose boxes still lack room grows by
// what they lack, up to the screen's width, and they take it; it keeps that
// size. Shown, it grows once more for what its first activation filled in,
// before the user works in it (`shown`); later it never grows: a window does
// not move under the hand.
void growForWishes(QWidget* window, bool shown = false)
{
    if (!window->isWindow() || (window->isVisible() && !shown) || !settled(window))
        return;
    if (!window->layout()) {
        QList<QWidget*> boxes;
        const int lack = placedLack(window, &boxes);
        int width = window->width() + lack;
        if (const QScreen* screen = window->screen())
            width = qMin(width, screen->availableGeometry().width() - (window->frameGeometry().width() - window->width()));
        if (lack <= 0 || width <= window->width())
            return;
        window->setFixedWidth(width);
        for (QWidget* box : std::as_const(boxes))
            growIntoFreeRoom(box, stored(box, kPlacedWish).toInt(), width);
        return;
    }
    const int lacks = stillLacks(window);
    if (lacks <= 0)
        return;
    const int from = window->width();
    int most = from + lacks;
    if (const QScreen* screen = window->screen())
        most = qMin(most, screen->availableGeometry().width() - (window->frameGeometry().width() - from));
    if (most <= from)
        return;
    window->setFixedWidth(most);
    share(window);
    // The boxes hold what they could take at the widest: the window needs no
    // more than the minimum of its layout with them.
    window->layout()->activate();
    const int needs = qBound(from, window->minimumSizeHint().width(), most);
    if (needs < most) {
        window->setFixedWidth(needs);
        share(window);
    }
}

// Wishes that change together (a list filled row by row, the fields of a
// record shown) are shared out once.
void shareSoon(QWidget* box)
{
    QWidget* window = box->window();
    if (stored(window, kPending).toBool())
        return;
    window->setProperty(kPending, true);
    QTimer::singleShot(0, window, [window] {
        window->setProperty(kPending, false);
        share(window);
    });
}

void take(QWidget* box, int wish)
{
    // A width the form fixes stays.
    if (box->maximumWidth() < QWIDGETSIZE_MAX || !box->parentWidget() || stored(box, kKeep).toBool())
        return;
    if (!placedByLayout(box)) {
        // A shorter text later keeps the room a longer one took.
        if (wish > stored(box, kPlacedWish).toInt())
            box->setProperty(kPlacedWish, wish);
        GrowIntoFreeRoom(box, stored(box, kPlacedWish).toInt());
        return;
    }
    if (!stored(box, kBase).isValid())
        box->setProperty(kBase, box->minimumWidth());
    if (wish <= stored(box, kWish).toInt())
        return;
    box->setProperty(kWish, wish);
    shareSoon(box);
}

// A short list's box wishes its longest entry, after what the boxes show.
void takeForEntries(QComboBox* box, int wish)
{
    if (!placedByLayout(box)) {
        take(box, wish);
        return;
    }
    if (box->maximumWidth() < QWIDGETSIZE_MAX || !box->parentWidget() || wish <= stored(box, kEntriesWish).toInt())
        return;
    if (!stored(box, kBase).isValid())
        box->setProperty(kBase, box->minimumWidth());
    box->setProperty(kEntriesWish, wish);
    shareSoon(box);
}

// The width of the box that shows a text of `text` px whole in its field.
int listWish(QComboBox* combo, int text)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    const QRect field =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    return text + kSlack + combo->width() - field.width();
}

int shownWish(QLineEdit* box, int text)
{
    QStyleOptionFrame option;
    option.initFrom(box);
    const QMargins margins = box->textMargins();
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    // The box keeps 2 px free at either side of its text.
    return text + 4 + kSlack + margins.left() + margins.right() + box->width() - contents.width();
}

// The list drops down as wide as its longest entry. The widest entry so far
// is kept: entries added or changed are measured once each, so filling a
// list of thousands stays linear.
void fitEntries(QComboBox* combo, int first, int last)
{
    QAbstractItemView* list = combo->view();
    const QFontMetrics metrics(list->font());
    int widest = stored(combo, kWidestEntry).toInt();
    if (first == 0 && last == combo->count() - 1)
        widest = 0;
    for (int i = qMax(first, 0); i <= last && i < combo->count(); ++i)
        widest = qMax(widest, metrics.horizontalAdvance(combo->itemText(i)));
    combo->setProperty(kWidestEntry, widest);
    int entries = widest;
    if (entries > 0)
        entries += 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    // The scroll bar as the style gives it; its own size hint can be a
    // pixel less.
    const int bar = combo->count() > combo->maxVisibleItems()
                        ? qMax(list->verticalScrollBar()->sizeHint().width(),
                               combo->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, combo))
                        : 0;
    list->setMinimumWidth(entries > 0 ? entries + bar + 2 * list->frameWidth() : 0);
    // A short list's box shows any of its entries whole, whichever record
    // comes next; a long one grows with what it shows.
    if (stored(combo, kFitted).toBool() && combo->count() <= kShortList && widest > 0)
        takeForEntries(combo, listWish(combo, widest));
}

// The box wishes the widest entry it has shown. Text being typed scrolls in
// its box: the page does not move under the typing hand.
void fitChosen(QComboBox* combo, const QString& text)
{
    if (combo->isEditable() && combo->hasFocus())
        return;
    const int width = combo->fontMetrics().horizontalAdvance(text);
    if (width <= stored(combo, kWidest).toInt())
        return;
    combo->setProperty(kWidest, width);
    take(combo, listWish(combo, width));
}

void fitAllEntries(QComboBox* combo)
{
    fitEntries(combo, 0, combo->count() - 1);
}

void fitText(QLineEdit* box, const QString& text)
{
    const int width = box->fontMetrics().horizontalAdvance(text);
    if (width <= stored(box, kWidest).toInt())
        return;
    box->setProperty(kWidest, width);
    take(box, shownWish(box, width));
}

// Parts of other controls (a date's or a spin box's text, a typing list's
// line) are sized by their control.
bool ownBox(const QLineEdit* box)
{
    const QWidget* parent = box->parentWidget();
    return !qobject_cast<const QAbstractSpinBox*>(parent) && !qobject_cast<const QComboBox*>(parent);
}

// The list drops down as wide as its longest entry, however its entries
// come and go.
void fitDropDown(QComboBox* list)
{
    if (stored(list, kDropDownFitted).toBool()) {
        fitAllEntries(list);
        return;
    }
    list->setProperty(kDropDownFitted, true);
    QAbstractItemModel* model = list->model();
    QObject::connect(model, &QAbstractItemModel::rowsInserted, list,
                     [list](const QModelIndex&, int first, int last) { fitEntries(list, first, last); });
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, list, [list] { fitAllEntries(list); });
    QObject::connect(model, &QAbstractItemModel::modelReset, list, [list] { fitAllEntries(list); });
    QObject::connect(model, &QAbstractItemModel::dataChanged, list,
                     [list](const QModelIndex& from, const QModelIndex& to) { fitEntries(list, from.row(), to.row()); });
    fitAllEntries(list);
}

// What a box shows that must be read whole: any text of a read-only box;
// in a box that can be typed into, a value whose every character counts (a
// number, an amount, a date, a code of digits and separators such as
// "2007/00003"), which cut would read as another value. Other typed text
// scrolls, and the box being typed into keeps its width.
bool readWhole(const QLineEdit* box, const QString& text)
{
    if (box->isReadOnly())
        return true;
    if (box->echoMode() != QLineEdit::Normal || box->hasFocus())
        return false;
    static const QRegularExpression value(QStringLiteral("^[-+]?[0-9][0-9.,/:\\-]*( ?(€|EUR|%|km|l))?$"));
    return value.match(text.trimmed()).hasMatch();
}

} // namespace

void FitList(QComboBox* list)
{
    if (stored(list, kFitted).toBool()) {
        fitDropDown(list);
        fitChosen(list, list->currentText());
        return;
    }
    list->setProperty(kFitted, true);
    // Measured by characters, never by its entries: a box sized to its
    // contents would resize itself over the place its layout gives it.
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    if (list->minimumContentsLength() == 0)
        list->setMinimumContentsLength(6);
    QObject::connect(list, &QComboBox::currentTextChanged, list, [list](const QString& text) { fitChosen(list, text); });
    fitDropDown(list);
    fitChosen(list, list->currentText());
}

void KeepWidth(QWidget* box)
{
    box->setProperty(kKeep, true);
    box->setProperty(kWish, QVariant());
    box->setProperty(kEntriesWish, QVariant());
}

void FitShown(QLineEdit* box)
{
    if (!stored(box, kFitted).toBool()) {
        box->setProperty(kFitted, true);
        QObject::connect(box, &QLineEdit::textChanged, box, [box](const QString& text) {
            if (readWhole(box, text))
                fitText(box, text);
        });
    }
    box->setProperty(kWidest, 0);
    if (readWhole(box, box->text()))
        fitText(box, box->text());
}

void FitAll(QWidget& window)
{
    for (QComboBox* list : window.findChildren<QComboBox*>())
        FitList(list);
    for (QLineEdit* box : window.findChildren<QLineEdit*>()) {
        if (ownBox(box) && box->echoMode() == QLineEdit::Normal)
            FitShown(box);
    }
    share(&window);
    growForWishes(&window);
    window.setProperty(kWindowFitted, true);
}

void FitLoaded(QWidget& window)
{
    if (!window.isWindow() || stored(&window, kWindowFitted).toBool())
        return;
    // A window its layout sizes at will shows its boxes as they ask
    // already; their lists still drop down whole.
    if (settled(&window)) {
        FitAll(window);
        return;
    }
    for (QComboBox* list : window.findChildren<QComboBox*>())
        fitDropDown(list);
}

void GrowIntoFreeRoom(QWidget* box, int wanted)
{
    growIntoFreeRoom(box, wanted, -1);
}

namespace {

void growIntoFreeRoom(QWidget* box, int wanted, int parentWidth)
{
    QWidget* parent = box->parentWidget();
    if (!parent || box->isWindow() || placedByLayout(box))
        return;
    bool known = false;
    int placed = stored(box, kPlacedWidth).toInt(&known);
    if (!known) {
        placed = box->width();
        box->setProperty(kPlacedWidth, placed);
    }
    const QRect at(box->pos(), QSize(placed, box->height()));
    // A window just grown may not have its new width yet: the caller says it.
    QRect inside = parent->contentsRect();
    if (parentWidth >= 0)
        inside.setRight(inside.right() + parentWidth - parent->width());
    int right = inside.right() + 1 - kGap;
    for (QObject* child : parent->children()) {
        auto* other = qobject_cast<QWidget*>(child);
        if (!other || other == box || other->isWindow())
            continue;
        const QRect r = other->geometry();
        // Controls above or below its line, left of its end, or sharing its
        // place (a twin shown instead of it) leave its way free.
        if (r.bottom() < at.top() || r.top() > at.bottom() || r.left() <= at.right())
            continue;
        right = qMin(right, r.left() - kGap);
    }
    const int width = qMax(placed, qMin(wanted, right - at.left()));
    if (width != box->width())
        box->resize(width, box->height());
}

} // namespace

void FitFirstActivated(QWidget& window)
{
    if (!stored(&window, kWindowFitted).toBool())
        return;
    window.setProperty(kPending, false);
    share(&window);
    growForWishes(&window, true);
}

// Every form takes the rule once its load handler has filled it, and again
// once its first activation has run.
[[maybe_unused]] const bool kOnEveryForm =
    (SetFormLoadedRule(&FitLoaded), SetFormFirstActivatedRule(&FitFirstActivated), true);

} // namespace boxwidths
