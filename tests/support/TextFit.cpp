/*
 * Measures the widgets of a live window and returns one text line for each place where a text is
 * cut, a control is covered or a frame, column or window runs past its bounds; an empty list means
 * no finding. CutTexts hands visible widgets to a check for their kind, which compares the pixels
 * a text needs with those it has. Widgets on a tab page not in front are invisible and skipped, so
 * the page-walking functions click through the tabs of SSTab1 and return to the start page. Two of
 * them raise gridNumbersOnly, which limits grid cells to numbers, for the length of the call.
 */
#include "TextFit.h"

#include "platform/ui/SSTab.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QScrollArea>
#include <QTextEdit>
#include <QPlainTextEdit>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QScreen>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTest>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeView>

#include <functional>

namespace textfit {

namespace {

// An unnamed widget is reported by its nearest named ancestor and its own class, as in
// "fraDates/QLabel"; with no named ancestor the class name stands alone.
QString nameOf(const QWidget* w)
{
    QString name = w->objectName();
    const QWidget* p = w->parentWidget();
    while (name.isEmpty() && p) {
        if (!p->objectName().isEmpty())
            name = p->objectName() + QStringLiteral("/") + QString::fromLatin1(w->metaObject()->className());
        p = p->parentWidget();
    }
    return name.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : name;
}

// A mnemonic '&' is not drawn; "&&" draws one.
QString shownText(QString text)
{
    // The doubled sign is parked as a control character first, or removing the single ones would
    // take it too: "Save && &Close" becomes "Save & Close".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// Line breaks start new lines, so the widest line counts and not the sum; an empty text gives 0.
int widest(const QFontMetrics& fm, const QString& text)
{
    int w = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        w = qMax(w, fm.horizontalAdvance(line));
    return w;
}

// A text that needs exactly the room it has fits; one pixel more is a finding.
void note(QStringList& out, const QWidget* w, const QString& text, int needs, int has)
{
    if (needs > has)
        out << QStringLiteral("%1: '%2' needs %3 px, has %4 px").arg(nameOf(w), text).arg(needs).arg(has);
}

void checkLabel(QStringList& out, const QLabel* label)
{
    // A label that holds a picture is not measured as text.
    if (label->text().isEmpty() || !label->pixmap().isNull())
        return;
    // contentsRect already leaves out the label's frame, but not its margin, which is taken off on
    // all four sides here.
    const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    QString text = label->text();
    // Mirrors how QLabel picks its format: auto text counts as rich when it looks like markup. It
    // is then measured by its plain text, as the tags would otherwise add width that is not drawn.
    if (label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
        QTextDocument doc;
        doc.setDefaultFont(label->font());
        doc.setHtml(text);
        text = doc.toPlainText();
    } else if (label->buddy()) {
        // QLabel treats '&' as a mnemonic only when it has a buddy; without one the sign is drawn
        // and must be measured.
        text = shownText(text);
    }
    const QFontMetrics fm(label->font());
    if (label->wordWrap()) {
        // Wrapped at the room's width, the rectangle grows downwards as far as the text needs, so
        // its height can be held against the room's height.
        const QRect needed = fm.boundingRect(room, Qt::TextWordWrap | int(label->alignment()), text);
        // A single word longer than the line cannot wrap.
        int longestWord = 0;
        for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            longestWord = qMax(longestWord, fm.horizontalAdvance(word));
        note(out, label, text, longestWord, room.width());
        if (needed.height() > room.height())
            out << QStringLiteral("%1: '%2' needs %3 px in height, has %4 px")
                       .arg(nameOf(label), text).arg(needed.height()).arg(room.height());
        // The single-line measure below would report a wrapped text that fits well on several
        // lines.
        return;
    }
    note(out, label, text, widest(fm, text), room.width());
}

// Adds up what the button draws side by side (text, icon, indicator). A push button is held
// against the contents area its style gives it, the other kinds against their full width.
void checkButton(QStringList& out, QAbstractButton* button)
{
    const QString text = shownText(button->text());
    if (text.isEmpty())
        return;
    const QFontMetrics fm(button->font());
    int needs = widest(fm, text);
    // The icon stands beside the text and takes its own width and a gap of 4 px.
    if (!button->icon().isNull())
        needs += button->iconSize().width() + 4;
    QStyle* style = button->style();
    if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button)) {
        const bool check = qobject_cast<QCheckBox*>(button);
        // The indicator and its spacing come from the style, and differ between check boxes and
        // radio buttons: a text of 60 px with a 13 px indicator and 6 px spacing needs 79 px.
        needs += style->pixelMetric(check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth, nullptr, button)
                 + style->pixelMetric(check ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing,
                                      nullptr, button);
    } else if (qobject_cast<QPushButton*>(button)) {
        // The style works out the contents area from the button's current state, so the option
        // must be filled from the button before it is asked.
        QStyleOptionButton opt;
        opt.initFrom(button);
        opt.text = button->text();
        const QRect room = style->subElementRect(QStyle::SE_PushButtonContents, &opt, button);
        note(out, button, text, needs, room.width());
        return;
    } else if (auto* tool = qobject_cast<QToolButton*>(button)) {
        // An icon-only tool button keeps its text without drawing it, so there is nothing to cut.
        if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return;
    }
    note(out, button, text, needs, button->width());
}

// Lists of at most this many entries are short.
constexpr int kShortList = 40;

// Searches nested layouts too. Spacers and sub-layouts have no widget of their own, so they cannot
// match w by accident.
bool inLayout(QLayout* layout, const QWidget* w)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w || (item->layout() && inLayout(item->layout(), w)))
            return true;
    }
    return false;
}

// Widgets placed by nested layouts still have the outer layout's widget as parent, so starting
// from the parent's layout finds them.
bool inLayout(const QWidget* w)
{
    return w->parentWidget() && w->parentWidget()->layout() && inLayout(w->parentWidget()->layout(), w);
}

// Checks two places separately: the closed box, whose text field is narrower than the widget, and
// the opened list.
void checkCombo(QStringList& out, QComboBox* combo)
{
    const QFontMetrics fm(combo->font());
    QStyleOptionComboBox opt;
    opt.initFrom(combo);
    opt.editable = combo->isEditable();
    // The style's edit field leaves out the arrow and the border; it depends on whether the box is
    // editable, so that is set in the option first.
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
    if (!combo->currentText().isEmpty())
        note(out, combo, combo->currentText(), fm.horizontalAdvance(combo->currentText()), field.width());
    // The drop-down list opens at least as wide as the box; an entry wider
    // than the list it opens with is cut there.
    QAbstractItemView* list = combo->view();
    // The scroll bar takes room once there are more entries than the list shows at a time. A box
    // 120 px wide with a list frame of 1 px and a 16 px scroll bar then leaves 120 - 2 - 16 = 102
    // px for an entry.
    const int listWidth = qMax(combo->width(), list->minimumWidth()) - 2 * list->frameWidth()
                          - (combo->count() > combo->maxVisibleItems()
                                 ? combo->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, combo)
                                 : 0);
    // Item views draw an entry's text inset by the focus margin and one pixel; this is the inset
    // of one side, so it is counted twice below.
    const int margin = combo->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, combo) + 1;
    // A short pick list in a layout shows any of its entries whole in its
    // box, whichever record comes next; a box at a fixed place or of a fixed
    // width keeps the width it was given.
    const bool shortPickList = combo->count() <= kShortList && !combo->isEditable() && inLayout(combo)
                               && combo->maximumWidth() == QWIDGETSIZE_MAX;
    // Stops after 200 entries, which bounds the work on long lists; later entries are not
    // measured.
    for (int i = 0; i < combo->count() && i < 200; ++i) {
        const QString text = combo->itemText(i);
        note(out, combo, QStringLiteral("[Liste] ") + text, fm.horizontalAdvance(text) + 2 * margin, listWidth);
        // The current entry was measured against the field above, and leaving it out keeps it from
        // being reported twice.
        if (shortPickList && text != combo->currentText())
            note(out, combo, QStringLiteral("[Eintrag] ") + text, fm.horizontalAdvance(text), field.width());
    }
}

// Takes boxes that are read-only or disabled and show plain text; checkTypedValue takes the ones
// open for typing, so no box is measured by both.
void checkLineEdit(QStringList& out, QLineEdit* edit)
{
    // A box being typed into scrolls; what the program shows for reading
    // must fit.
    if (edit->text().isEmpty() || !(edit->isReadOnly() || !edit->isEnabled()) || edit->echoMode() != QLineEdit::Normal)
        return;
    // The room is the style's contents area less the box's own text margins, and the text is given
    // 4 px on top of its width.
    const QFontMetrics fm(edit->font());
    QStyleOptionFrame opt;
    opt.initFrom(edit);
    const QRect room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &opt, edit)
                           .marginsRemoved(edit->textMargins());
    note(out, edit, edit->text(), fm.horizontalAdvance(edit->text()) + 4, room.width());
}

// A value whose every character counts: a number, an amount, a date, a
// time, a code of digits and separators.
bool isValue(const QString& text)
{
    // Accepts "12.05.2024", "08:15" and "-3,50 €"; refuses an empty text, "A12" and "12b", since a
    // value starts with a digit after its sign and may end only in one of the listed units.
    static const QRegularExpression value(
        QStringLiteral("^[-+]?[0-9][0-9.,/:\\-]*( ?(€|EUR|%|km|l))?$"));
    return value.match(text.trimmed()).hasMatch();
}

// The counterpart of checkLineEdit for boxes open for typing: ordinary text may scroll there, but
// a value must be readable whole. An empty box is no value and passes.
void checkTypedValue(QStringList& out, QLineEdit* edit)
{
    if (edit->isReadOnly() || !edit->isEnabled() || edit->echoMode() != QLineEdit::Normal || !isValue(edit->text()))
        return;
    const QFontMetrics fm(edit->font());
    QStyleOptionFrame opt;
    opt.initFrom(edit);
    const QRect room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &opt, edit)
                           .marginsRemoved(edit->textMargins());
    note(out, edit, edit->text(), fm.horizontalAdvance(edit->text()) + 4, room.width());
}

// The captions of a grid's or tree's column headers at their shown width.
void checkHeader(QStringList& out, QAbstractItemView* view, QHeaderView* header)
{
    // A view without a header, or a header without a model, has no captions to measure.
    if (!header || header->isHidden() || !header->model())
        return;
    const QFontMetrics fm(header->font());
    // The style's header margin lies on both sides of the caption.
    const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int section = 0; section < header->count(); ++section) {
        // A section dragged or set to zero width shows no caption at all and is no finding.
        if (header->isSectionHidden(section) || header->sectionSize(section) <= 0)
            continue;
        const QString text = header->model()->headerData(section, header->orientation()).toString();
        if (text.isEmpty())
            continue;
        int needs = widest(fm, text) + margin;
        // The sort arrow takes room in the one section it marks, so the same caption may fit until
        // its column is sorted.
        if (header->isSortIndicatorShown() && header->sortIndicatorSection() == section)
            needs += header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header) + margin / 2;
        QString where = nameOf(view) + QStringLiteral("[Spalte]");
        // Written out here rather than through note, because the name carries the added column
        // mark; the threshold is the same.
        if (needs > header->sectionSize(section))
            out << QStringLiteral("%1: '%2' needs %3 px, has %4 px").arg(where, text).arg(needs).arg(header->sectionSize(section));
    }
}

// In the layout check a grid's cells are the household's own texts, which a
// column may cut; a number or amount cut there reads as another value.
bool gridNumbersOnly = false;

// Narrower than isValue: "1.250,00 €" passes, and so does a date with dots, but "08:15" and
// "2024-05-12" do not.
bool isNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^[-+]?[0-9][0-9.,]*( ?(€|EUR|%|km|l))?$"));
    return number.match(text.trimmed()).hasMatch();
}

// Measures the header captions and then up to maxRows rows. Tables, trees and lists differ in
// which cells are hidden and in how much room a cell has, hence the three casts.
void checkItems(QStringList& out, QAbstractItemView* view, int maxRows)
{
    const QAbstractItemModel* model = view->model();
    if (!model)
        return;
    if (auto* t = qobject_cast<QTableView*>(view))
        checkHeader(out, view, t->horizontalHeader());
    else if (auto* t = qobject_cast<QTreeView*>(view))
        checkHeader(out, view, t->header());
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    auto* table = qobject_cast<QTableView*>(view);
    auto* tree = qobject_cast<QTreeView*>(view);
    auto* list = qobject_cast<QListView*>(view);
    const int viewportWidth = view->viewport()->width();
    // A std::function so that it can call itself for child rows. The counter is passed by
    // reference and shared by all levels, so maxRows limits the whole walk and not each branch;
    // hidden rows count towards it too.
    std::function<void(const QModelIndex&, int&)> walk = [&](const QModelIndex& parent, int& rows) {
        for (int r = 0; r < model->rowCount(parent) && rows < maxRows; ++r, ++rows) {
            if (table && table->isRowHidden(r))
                continue;
            if (tree && tree->isRowHidden(r, parent))
                continue;
            for (int c = 0; c < model->columnCount(parent); ++c) {
                // A list view draws a single column of its model; the others would be measured
                // although nobody sees them.
                if ((table && table->isColumnHidden(c)) || (tree && tree->isColumnHidden(c)) || (list && c != list->modelColumn()))
                    continue;
                const QModelIndex index = model->index(r, c, parent);
                const QString text = index.data(Qt::DisplayRole).toString();
                // The number filter applies to tables alone; trees and lists are measured in full
                // even in the layout check.
                if (text.isEmpty() || (table && gridNumbersOnly && !isNumber(text)))
                    continue;
                QFont font = view->font();
                // A model may give a cell its own font, and a bold one needs more room than the
                // view's.
                if (const QVariant f = index.data(Qt::FontRole); f.isValid())
                    font = f.value<QFont>();
                int needs = QFontMetrics(font).horizontalAdvance(text) + 2 * margin;
                // In icon mode the picture stands above the text, not beside it.
                const bool iconAbove = list && list->viewMode() == QListView::IconMode;
                // A view without an icon size of its own draws at the style's small size, so that
                // is used instead of an invalid width.
                if (!index.data(Qt::DecorationRole).isNull() && !iconAbove)
                    needs += view->iconSize().isValid() ? view->iconSize().width() + margin
                                                        : view->style()->pixelMetric(QStyle::PM_SmallIconSize) + margin;
                // A valid check state, even an unchecked one, makes the view draw a check box
                // beside the text.
                if (index.data(Qt::CheckStateRole).isValid())
                    needs += view->style()->pixelMetric(QStyle::PM_IndicatorWidth) + margin;
                int has = 0;
                if (table) {
                    // The column's full width counts, scrolled into view or not, so the result
                    // does not depend on the scroll position.
                    has = table->columnWidth(c);
                } else if (tree) {
                    // The room of the item's column; a column wider than the
                    // view gets a scroll bar and shows the whole text.
                    has = tree->visualRect(index).width();
                } else {
                    // An entry has the room from its left edge to the viewport's: at 60 px in a
                    // viewport of 200 px it has 140 px. A negative left edge, when scrolled
                    // sideways, counts as 0.
                    has = viewportWidth - qMax(0, view->visualRect(index).left());
                    // A list of one column scrolls sideways to an entry wider
                    // than the view: its row is as wide as the entry.
                    if (list && !list->isWrapping() && list->viewMode() == QListView::ListMode
                        && list->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
                        has = qMax(has, view->visualRect(index).width());
                }
                note(out, view, text, needs, has);
            }
            // A collapsed node's children are not shown.
            if (tree && model->hasChildren(model->index(r, 0, parent)) && tree->isExpanded(model->index(r, 0, parent)))
                walk(model->index(r, 0, parent), rows);
        }
    };
    // Starts from the invalid index, which is the model's root.
    int rows = 0;
    walk(QModelIndex(), rows);
}

// A control a user reads or works: what must neither overlap nor hide.
bool isControl(const QWidget* w)
{
    // Scroll areas cover tables, trees, lists and text boxes, which all derive from
    // QAbstractScrollArea.
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w)
        || qobject_cast<const QComboBox*>(w) || qobject_cast<const QLineEdit*>(w)
        || qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
        || qobject_cast<const QGroupBox*>(w) || qobject_cast<const QTabBar*>(w);
}

// Inside a control (a combo's box, a grid's viewport): checked as the control.
bool insideControl(const QWidget* w)
{
    // Climbs to the window. Group boxes and QScrollArea are passed over because they hold controls
    // of their own, while the line edit in a spin box counts as part of the spin box.
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        if (isControl(p) && !qobject_cast<const QGroupBox*>(p) && !qobject_cast<const QScrollArea*>(p))
            return true;
    }
    return false;
}

// An empty label or an image without a picture draws nothing to overlap.
bool drawsNothing(const QWidget* w)
{
    // A frame is drawn even around an empty label, so such a label can still overlap.
    if (auto* label = qobject_cast<const QLabel*>(w))
        return label->text().isEmpty() && label->pixmap().isNull() && !label->frameWidth();
    return false;
}

} // namespace

// Puts each visible control through three tests: cut by its parent's edge, overlapping a sibling,
// and, for buttons, out of reach of a click.
QStringList Misplaced(QWidget* window)
{
    QStringList out;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        if (!w->isVisible() || w->isWindow() || !isControl(w) || insideControl(w) || drawsNothing(w))
            continue;
        QWidget* parent = w->parentWidget();
        if (!parent)
            continue;
        // Outside the parent: cut off where the parent ends. Scrolled
        // contents are meant to reach past their viewport.
        const bool scrolled = parent->parentWidget() && qobject_cast<QAbstractScrollArea*>(parent->parentWidget());
        if (!scrolled) {
            const QRect g = w->geometry();
            // The largest overhang of the four sides, negative when the control lies well inside.
            // In a parent 200 px wide the last pixel is 199; a control at 150 with a width of 60
            // ends at 209 and lies 10 px outside. One pixel is tolerated.
            const int outside = qMax(qMax(-g.left(), -g.top()),
                                     qMax(g.right() - parent->rect().right(), g.bottom() - parent->rect().bottom()));
            // A control placed wholly outside is kept off view on purpose
            // (a cancel key's button); one cut by the edge is not.
            if (outside > 1 && g.intersects(parent->rect()))
                out << QStringLiteral("%1: lies %2 px outside %3").arg(nameOf(w)).arg(outside).arg(nameOf(parent));
        }
        // Overlapping a sibling control drawn after it.
        const QObjectList& siblings = parent->children();
        // Starting behind w reports a pair once, under the control drawn first.
        for (qsizetype i = siblings.indexOf(w) + 1; i < siblings.size(); ++i) {
            auto* other = qobject_cast<QWidget*>(siblings.at(i));
            if (!other || !other->isVisible() || other->isWindow() || !isControl(other) || drawsNothing(other))
                continue;
            // Siblings share their parent's coordinates, so the geometries can be compared
            // directly.
            const QRect both = w->geometry().intersected(other->geometry());
            // A frame drawn around controls placed over it holds them.
            if (qobject_cast<QGroupBox*>(w) && w->geometry().contains(other->geometry()))
                continue;
            // The same exception with the frame as the later sibling; the order of creation does
            // not matter for a frame and what it holds.
            if (qobject_cast<QGroupBox*>(other) && other->geometry().contains(w->geometry()))
                continue;
            // An overlap must exceed one pixel both ways, so controls whose borders merely touch
            // are left alone.
            if (both.width() > 1 && both.height() > 1)
                out << QStringLiteral("%1: overlaps %2 by %3 x %4 px")
                           .arg(nameOf(w), nameOf(other)).arg(both.width()).arg(both.height());
        }
        // A button must be what a click on its middle reaches.
        if (qobject_cast<QAbstractButton*>(w) && !qobject_cast<QTabBar*>(parent)) {
            // childAt works in window coordinates and finds the deepest visible child there. A hit
            // inside the button is fine, and no hit at all is no finding here. Buttons on a tab
            // bar, such as its scroll arrows, are left out.
            QWidget* top = w->window();
            const QPoint middle = w->mapTo(top, w->rect().center());
            QWidget* hit = top->childAt(middle);
            if (hit && hit != w && !w->isAncestorOf(hit))
                out << QStringLiteral("%1: hidden behind %2").arg(nameOf(w), nameOf(hit));
        }
    }
    return out;
}

// Runs the text, placement and frame checks on each page that can be opened, with the page's
// caption before each finding. A form without SSTab1 is checked once as it stands.
QStringList LayoutFindingsOnEveryPage(QWidget* form, int maxRows)
{
    // The old value comes back on each way out, so a later plain CutTexts call measures all grid
    // texts again.
    QScopedValueRollback<bool> numbersOnly(gridNumbersOnly, true);
    auto* tabs = form->findChild<SSTab*>(QStringLiteral("SSTab1"));
    if (!tabs)
        return CutTexts(form, maxRows) + Misplaced(form) + FrameFindings(form, 0);
    QTabBar* bar = tabs->tabBar();
    const int start = tabs->currentIndex();
    QStringList out;
    for (int page = 0; page < tabs->count(); ++page) {
        // A hidden or disabled tab cannot be opened by a click, and the page before it would be
        // checked a second time under the wrong caption.
        if (!tabs->isTabVisible(page) || !tabs->isTabEnabled(page))
            continue;
        // The click takes the user's way to the page, with the signals that come with it; the
        // events are then run so that the page is laid out before it is measured.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
        QCoreApplication::processEvents();
        // With a margin of 0 a frame may touch the window's edge but not pass it.
        for (const QString& found : CutTexts(form, maxRows) + Misplaced(form) + FrameFindings(form, 0))
            out << tabs->tabText(page) + QStringLiteral(": ") + found;
    }
    // Puts the form back on its first page for the caller. Page handling may have hidden that tab
    // meanwhile, and then there is nothing to click.
    if (tabs->isTabVisible(start))
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(start).center());
    return out;
}

QStringList CutTexts(QWidget* window, int maxRows)
{
    QStringList out;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    // findChildren leaves out the window itself, which may be a label or a list on its own.
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        if (!w->isVisible() || w->width() <= 0)
            continue;
        // Parts of composite controls are checked through their owner.
        if (qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QAbstractItemView*>(w->parentWidget()))
            continue;
        if (auto* label = qobject_cast<QLabel*>(w))
            checkLabel(out, label);
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            checkButton(out, button);
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            checkCombo(out, combo);
        else if (auto* edit = qobject_cast<QLineEdit*>(w))
            checkLineEdit(out, edit);
        else if (auto* view = qobject_cast<QAbstractItemView*>(w))
            checkItems(out, view, maxRows);
        else if (auto* bar = qobject_cast<QTabBar*>(w)) {
            // Each tab needs its caption without the mnemonic sign and the style's horizontal
            // space; hidden tabs have no place on the bar.
            for (int i = 0; i < bar->count(); ++i) {
                if (bar->isTabVisible(i))
                    note(out, bar, bar->tabText(i),
                         QFontMetrics(bar->font()).horizontalAdvance(shownText(bar->tabText(i)))
                             + bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar),
                         bar->tabRect(i).width());
            }
        }
        if (auto* group = qobject_cast<QGroupBox*>(w); group && !group->title().isEmpty()) {
            // The title shares its line with the check box of a checkable frame: a title of 50 px
            // with a 13 px indicator needs 50 + 13 + 4 + 8 = 75 px.
            const int needs = QFontMetrics(group->font()).horizontalAdvance(shownText(group->title()))
                              + (group->isCheckable() ? group->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 4 : 0) + 8;
            note(out, group, group->title(), needs, group->width());
        }
    }
    return out;
}

// Complements CutTexts, which passes over boxes open for typing: here those boxes alone are
// measured, and only where they hold a value.
QStringList CutValues(QWidget* window)
{
    QStringList out;
    for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
        // Parts of composite controls (a combo's or a date picker's box) are
        // checked through their owner.
        if (!edit->isVisible() || edit->width() <= 0 || qobject_cast<QComboBox*>(edit->parentWidget())
            || qobject_cast<QAbstractSpinBox*>(edit->parentWidget()))
            continue;
        checkTypedValue(out, edit);
    }
    return out;
}

// Walks the pages as LayoutFindingsOnEveryPage does, since a box on a page behind is not visible
// and would be skipped.
QStringList CutValuesOnEveryPage(QWidget* form)
{
    auto* tabs = form->findChild<SSTab*>(QStringLiteral("SSTab1"));
    if (!tabs)
        return CutValues(form);
    QTabBar* bar = tabs->tabBar();
    const int start = tabs->currentIndex();
    QStringList out;
    for (int page = 0; page < tabs->count(); ++page) {
        if (!tabs->isTabVisible(page) || !tabs->isTabEnabled(page))
            continue;
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
        // Without running the events the new page's boxes could still have their old sizes.
        QCoreApplication::processEvents();
        for (const QString& found : CutValues(form))
            out << tabs->tabText(page) + QStringLiteral(": ") + found;
    }
    if (tabs->isTabVisible(start))
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(start).center());
    return out;
}

// Covers the first page of forms that keep it hidden, which the page walks skip. Where it is
// visible, the walks reach it and nothing is returned here.
QStringList ListPageFindings(QWidget* form, int maxRows)
{
    auto* tabs = form->findChild<SSTab*>(QStringLiteral("SSTab1"));
    if (!tabs || tabs->count() == 0 || tabs->isTabVisible(0))
        return {};
    QScopedValueRollback<bool> numbersOnly(gridNumbersOnly, true);
    // Remembered before the tab is shown, so that the page in front can be restored whatever the
    // click changes.
    const int start = tabs->currentIndex();
    tabs->setTabVisible(0, true);
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    QCoreApplication::processEvents();
    QStringList out;
    // Frames are not checked on this page, only texts and placement.
    for (const QString& found : CutTexts(form, maxRows) + Misplaced(form))
        out << tabs->tabText(0) + QStringLiteral(": ") + found;
    // The start page comes to the front before the first tab is hidden again; hiding the current
    // tab would leave the choice of the next page to the tab widget.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(start).center());
    tabs->setTabVisible(0, false);
    QCoreApplication::processEvents();
    return out;
}

// Leaves gridNumbersOnly alone, so grid cells are measured whatever text they hold, unlike in
// LayoutFindingsOnEveryPage.
QStringList CutTextsOnEveryPage(QWidget* form, int maxRows)
{
    auto* tabs = form->findChild<SSTab*>(QStringLiteral("SSTab1"));
    if (!tabs)
        return CutTexts(form, maxRows);
    QTabBar* bar = tabs->tabBar();
    const int start = tabs->currentIndex();
    QStringList out;
    for (int page = 0; page < tabs->count(); ++page) {
        if (!tabs->isTabVisible(page) || !tabs->isTabEnabled(page))
            continue;
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
        QCoreApplication::processEvents();
        for (const QString& found : CutTexts(form, maxRows))
            out << tabs->tabText(page) + QStringLiteral(": ") + found;
    }
    if (tabs->isTabVisible(start))
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(start).center());
    return out;
}

// Checks each frame for contents lying on its title or border, for neighbouring frames it meets,
// and for its distance to the window's edges, which must be at least margin.
QStringList FrameFindings(QWidget* window, int margin)
{
    QStringList out;
    const QList<QGroupBox*> frames = window->findChildren<QGroupBox*>();
    for (QGroupBox* frame : frames) {
        // Asks whether the frame would show if the window did, so the window itself need not be on
        // screen.
        if (!frame->isVisibleTo(window))
            continue;
        // The style gives the frame's contents the room inside its title
        // and border: what reaches past it lies on them.
        const QRect room = frame->contentsRect();
        // Direct children share the frame's coordinates; what lies deeper, as in a nested frame,
        // is checked against its own frame.
        for (QWidget* w : frame->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (w->isWindow() || w->isHidden() || room.contains(w->geometry()))
                continue;
            const QRect g = w->geometry();
            // The largest overhang of the four sides: with the room starting at 18 px, a control
            // at 12 px lies 6 px over the title.
            const int over = qMax(qMax(room.top() - g.top(), g.bottom() - room.bottom()),
                                  qMax(room.left() - g.left(), g.right() - room.right()));
            out << QStringLiteral("%1: %2 px over the title or border of %3").arg(nameOf(w)).arg(over).arg(nameOf(frame));
        }
        // The loop runs over all frames from both sides, so two that meet are reported twice, once
        // under each name.
        for (QGroupBox* other : frames) {
            if (other != frame && other->parentWidget() == frame->parentWidget() && other->isVisibleTo(window)
                && frame->geometry().intersects(other->geometry()))
                out << QStringLiteral("%1: runs into %2").arg(nameOf(frame), nameOf(other));
        }
        // Geometry is relative to the parent, so the distances below hold only for frames placed
        // directly on the window.
        if (frame->parentWidget() != window)
            continue;
        const QRect g = frame->geometry();
        // The last pixel is width - 1: in a window 400 px wide, a frame at 8 px with a width of
        // 384 ends at 391, which leaves 400 - 1 - 391 = 8 px on the right.
        const std::pair<const char*, int> edges[] = {{"left", g.left()},
                                                     {"top", g.top()},
                                                     {"right", window->width() - 1 - g.right()},
                                                     {"bottom", window->height() - 1 - g.bottom()}};
        for (const auto& [edge, distance] : edges) {
            if (distance < margin)
                out << QStringLiteral("%1: %2 px from the window's %3 edge, needs %4")
                           .arg(nameOf(frame)).arg(distance).arg(QLatin1String(edge)).arg(margin);
        }
    }
    return out;
}

// Compares the window with its title bar and borders to the screen area left free by task bars and
// the like, and returns one line or none.
QStringList OutsideScreen(const QWidget* window)
{
    const QScreen* screen = window->screen();
    if (!screen)
        return {};
    const QRect frame = window->frameGeometry();
    const QRect room = screen->availableGeometry();
    if (room.contains(frame))
        return {};
    return {QStringLiteral("past the screen: frame (%1, %2) %3 x %4, screen (%5, %6) %7 x %8")
                .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
                .arg(room.x()).arg(room.y()).arg(room.width()).arg(room.height())};
}

// Reports columns a user would have to scroll to, even when their captions and cells fit the
// column width.
QStringList ColumnsPastTheEdge(QWidget* window)
{
    QStringList out;
    for (QTableView* grid : window->findChildren<QTableView*>()) {
        if (!grid->isVisible() || !grid->model())
            continue;
        const QHeaderView* header = grid->horizontalHeader();
        for (int c = 0; c < grid->model()->columnCount(); ++c) {
            if (grid->isColumnHidden(c) || header->isHidden())
                continue;
            // The position is relative to the viewport and moves with sideways scrolling. A column
            // at 250 px with a width of 80 in a viewport of 300 px is 30 px past the edge; ending
            // exactly on it is no finding.
            const int past = grid->columnViewportPosition(c) + grid->columnWidth(c) - grid->viewport()->width();
            if (past > 0)
                out << QStringLiteral("%1[Spalte]: '%2' past the list's edge by %3 px")
                           .arg(grid->objectName(), grid->model()->headerData(c, Qt::Horizontal).toString())
                           .arg(past);
        }
    }
    return out;
}

} // namespace textfit
