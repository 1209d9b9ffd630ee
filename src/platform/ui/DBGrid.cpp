#include "platform/ui/DBGrid.h"

#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorEvent.h"
#include "platform/ui/ScopedCount.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QtMath>

#include <algorithm>

#include <optional>

namespace {
// Counts the user events being handled.
using UserEvent = ScopedCount;

// Paints a cell holding one line of text as the style paints it, with one
// text layout (two when the text is cut off) where the style makes several
// (to measure the cell, to elide, to draw). The grid's model gives text
// and alignment only; any other cell (focus, editing, a text of several
// lines) is painted by the style itself.
class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // A text cell's editor takes no more than its field holds, as a bound
    // box does; a longer text stored before is edited whole.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        auto* line = qobject_cast<QLineEdit*>(editor);
        const auto* model = qobject_cast<const RecordsetModel*>(index.model());
        if (line && model) {
            const int limit = model->textLimit(index.column());
            if (limit > 0)
                line->setMaxLength(qMax(limit, int(index.data(Qt::EditRole).toString().size())));
        }
        return editor;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (option.state & (QStyle::State_HasFocus | QStyle::State_Editing)) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const QVariant display = index.data(Qt::DisplayRole);
        if (display.isValid() && display.typeId() != QMetaType::QString) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const QString text = display.toString();
        if (text.contains(QLatin1Char('\n')) || text.contains(QChar::LineSeparator)) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem opt = option;
        opt.index = index;
        const QVariant alignment = index.data(Qt::TextAlignmentRole);
        if (alignment.isValid())
            opt.displayAlignment = Qt::Alignment(alignment.toInt());
        const QWidget* widget = option.widget;
        const QStyle* style = widget ? widget->style() : QApplication::style();
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect textRect = opt.rect.adjusted(margin, 0, -margin, 0);

        QTextOption textOption;
        textOption.setWrapMode(QTextOption::ManualWrap);
        textOption.setTextDirection(opt.direction);
        textOption.setAlignment(QStyle::visualAlignment(opt.direction, opt.displayAlignment));
        // The layouts keep their shaped glyphs for drawing: without that,
        // drawing shapes the text a second time.
        QTextLayout layout(text, opt.font);
        layout.setCacheEnabled(true);
        layout.setTextOption(textOption);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        if (line.isValid())
            line.setLineWidth(textRect.width());
        layout.endLayout();
        // Placed by the height of the whole text, drawn cut off as the style cuts it.
        const QRect box = QStyle::alignedRect(Qt::LayoutDirectionAuto, opt.displayAlignment,
                                              layout.boundingRect().size().toSize(), textRect);
        std::optional<QTextLayout> elided;
        if (line.isValid() && line.naturalTextWidth() > textRect.width()) {
            elided.emplace(QFontMetrics(opt.font).elidedText(text, opt.textElideMode, textRect.width()), opt.font);
            elided->setCacheEnabled(true);
            elided->setTextOption(textOption);
            elided->beginLayout();
            QTextLine cut = elided->createLine();
            if (cut.isValid())
                cut.setLineWidth(textRect.width());
            elided->endLayout();
        }

        painter->save();
        painter->setClipRect(opt.rect);
        opt.features |= QStyleOptionViewItem::HasDisplay;
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
        if (!text.isEmpty()) {
            QPalette::ColorGroup group = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
            if (group == QPalette::Normal && !(opt.state & QStyle::State_Active))
                group = QPalette::Inactive;
            painter->setPen(opt.palette.color(group, opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                                       : QPalette::Text));
            (elided ? *elided : layout).draw(painter, QPointF(textRect.x(), box.top()));
        }
        painter->restore();
    }
};
} // namespace

DBGrid::DBGrid(QWidget* parent)
    : QTableView(parent), m_columns(this), m_model(new RecordsetModel(this))
{
    setModel(m_model);
    setItemDelegate(new CellDelegate(this));
    // Single items: a header click then selects nothing by itself and the
    // current row stays where the data control put it.
    setSelectionBehavior(SelectItems);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    setSortingEnabled(false);
    setWordWrap(false);

    // Every row is one line high: the view never measures rows.
    QHeaderView* rows = verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(fontMetrics().height() + 6);
    rows->hide();

    QHeaderView* header = horizontalHeader();
    header->setSectionsClickable(true);
    header->setHighlightSections(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(false);
    connect(header, &QHeaderView::sectionClicked, this, &DBGrid::headerClicked);
    connect(header, &QHeaderView::sectionResized, this, &DBGrid::sectionResized);

    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        m_top = 0;
        m_currentPosition = -1;
        m_wasWindowed = false;
        applyAllColumns();
    });
    connect(m_model, &RecordsetModel::totalChanged, this, [this] {
        updateGeometries();
        viewport()->update();
    });
    connect(m_model, &RecordsetModel::writeFailed, this, &DBGrid::cellWriteFailed);
}

DBGrid::~DBGrid()
{
    for (const auto& c : std::as_const(m_controlWatch))
        disconnect(c);
}

// --- data source -----------------------------------------------------------------

void DBGrid::setDataSource(DataControl* control)
{
    for (const auto& c : std::as_const(m_controlWatch))
        disconnect(c);
    m_controlWatch.clear();
    m_control = control;
    if (control) {
        m_controlWatch << connect(control, &DataControl::RecordsetChanged, this, &DBGrid::recordsetReplaced);
        m_controlWatch << connect(control, &DataControl::Reposition, this, &DBGrid::followDataControl);
    }
    recordsetReplaced();
    followDataControl();
}

void DBGrid::recordsetReplaced()
{
    m_model->setRecordset(m_control ? m_control->Recordset() : db::Recordset());
}

void DBGrid::ReBind()
{
    m_model->setRecordset(m_control ? m_control->Recordset() : m_model->recordset());
    followDataControl();
}

void DBGrid::Refresh()
{
    viewport()->update();
}

// The current row follows the data control's current row.
void DBGrid::followDataControl()
{
    QScopedValueRollback<bool> following(m_following, true);
    const int position = m_model->currentRow();
    if (position < 0 || position >= m_model->totalRows() || m_model->columnCount() == 0) {
        m_currentPosition = -1;
        selectionModel()->clearCurrentIndex();
        selectionModel()->clearSelection();
        return;
    }
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    if (m_model->windowed()) {
        m_currentPosition = position;
        showPosition(position, EnsureVisible);
        selectionModel()->setCurrentIndex(m_model->index(modelRow(position), column), QItemSelectionModel::ClearAndSelect);
        return;
    }
    const QModelIndex target = m_model->index(position, column);
    selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
    scrollTo(target);
}

void DBGrid::moveDataControlTo(int position)
{
    if (!m_control)
        return;
    const QByteArray bookmark = m_model->bookmarkAt(position);
    if (bookmark.isEmpty())
        return;
    try {
        m_control->setBookmark(bookmark);
    } catch (const AppError&) {
        // Refused (Validate, a failed store): the data control has said why.
        // Put the current row back where the control stayed, once this event is done.
        QMetaObject::invokeMethod(this, &DBGrid::followDataControl, Qt::QueuedConnection);
    }
}

void DBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // Positions are taken before the base class scrolls to the new current
    // row, which may move the window.
    const bool windowed = m_model->windowed();
    const int position = current.isValid() ? m_model->first() + current.row() : -1;
    const int previousPosition = windowed ? m_currentPosition : previous.row();
    if (windowed && (current.isValid() || !m_following))
        m_currentPosition = position;
    QTableView::currentChanged(current, previous);
    const bool moved = windowed ? position != previousPosition : current.row() != previous.row();
    if (current.isValid() && moved && m_userMoving && !m_following)
        moveDataControlTo(position);
    if (moved || current.column() != previous.column())
        emit RowColChange(previousPosition, previous.column());
}

// --- the window over a large set ------------------------------------------------------

int DBGrid::RowCount() const
{
    return m_model->totalRows();
}

int DBGrid::modelRow(int position) const
{
    const int row = position - m_model->first();
    return row >= 0 && row < m_model->rowCount() ? row : -1;
}

// Rows that fit whole in the viewport, at least one.
int DBGrid::fullRows() const
{
    const int height = verticalHeader()->defaultSectionSize();
    return std::max(1, height > 0 ? viewport()->height() / height : 1);
}

int DBGrid::topPosition() const
{
    return m_model->windowed() ? m_top : rowAt(0);
}

// Shows the set from the row at top on: the window moved where the rows
// shown, a page above and two below do not lie in it, the scroll bar over
// every row, the view scrolled within the window.
void DBGrid::showFrom(int top)
{
    const int total = m_model->totalRows();
    const int visible = fullRows();
    top = std::clamp(top, 0, std::max(0, total - visible));
    const int from = std::max(0, top - visible);
    const int to = std::min(total, top + 3 * visible);
    if (from < m_model->first() || to > m_model->first() + RecordsetModel::kWindow)
        m_model->setFirst(top - (RecordsetModel::kWindow - visible) / 2);
    m_top = top;
    {
        QScopedValueRollback<bool> placing(m_placing, true);
        QScrollBar* bar = verticalScrollBar();
        const QSignalBlocker blocked(bar);
        bar->setRange(0, std::max(0, total - visible));
        bar->setPageStep(visible);
        bar->setSingleStep(1);
        bar->setValue(top);
    }
    verticalHeader()->setOffsetToSectionPosition(top - m_model->first());
    placeCurrent();
    viewport()->update();
}

void DBGrid::showPosition(int position, ScrollHint hint)
{
    const int visible = fullRows();
    int top = m_top;
    switch (hint) {
    case PositionAtTop:
        top = position;
        break;
    case PositionAtBottom:
        top = position - visible + 1;
        break;
    case PositionAtCenter:
        top = position - visible / 2;
        break;
    default:
        if (position < top)
            top = position;
        else if (position >= top + visible)
            top = position - visible + 1;
        break;
    }
    showFrom(top);
}

// The current index on the current row's place in the window, none while
// the row lies outside it.
void DBGrid::placeCurrent()
{
    if (m_currentPosition < 0)
        return;
    QScopedValueRollback<bool> following(m_following, true);
    const int row = modelRow(m_currentPosition);
    const QModelIndex current = currentIndex();
    if (row < 0) {
        selectionModel()->clearCurrentIndex();
        if (m_selStartCol < 0)
            selectionModel()->clearSelection();
    } else if (!current.isValid() || current.row() != row) {
        const int column = current.isValid() ? current.column() : 0;
        selectionModel()->setCurrentIndex(m_model->index(row, column),
                                          m_selStartCol < 0 ? QItemSelectionModel::ClearAndSelect
                                                            : QItemSelectionModel::NoUpdate);
    }
}

void DBGrid::scrollContentsBy(int dx, int dy)
{
    if (!m_model->windowed()) {
        QTableView::scrollContentsBy(dx, dy);
        return;
    }
    QTableView::scrollContentsBy(dx, 0);
    if (dy && !m_placing)
        showFrom(verticalScrollBar()->value());
}

DBGrid::ColumnChanges::ColumnChanges(DBGrid* grid) : m_grid(grid)
{
    ++m_grid->m_columnChanges;
}

DBGrid::ColumnChanges::~ColumnChanges()
{
    if (--m_grid->m_columnChanges > 0 || !m_grid->m_layoutPutOff)
        return;
    m_grid->m_layoutPutOff = false;
    // What the table does after a change of its column count.
    m_grid->updateGeometries();
    if (m_grid->horizontalScrollMode() == QAbstractItemView::ScrollPerItem)
        m_grid->horizontalHeader()->setOffsetToSectionPosition(m_grid->horizontalScrollBar()->value());
    else
        m_grid->horizontalHeader()->setOffset(m_grid->horizontalScrollBar()->value());
    m_grid->viewport()->update();
}

void DBGrid::updateGeometries()
{
    if (m_columnChanges > 0) {
        m_layoutPutOff = true;
        return;
    }
    // A set that grows past the window or shrinks into it keeps its top row
    // and current row.
    const bool windowed = m_model->windowed();
    if (windowed && !m_wasWindowed) {
        m_top = verticalScrollBar()->value();
        m_currentPosition = currentIndex().isValid() ? currentIndex().row() : -1;
    }
    const int top = m_top;
    {
        QScopedValueRollback<bool> placing(m_placing, true);
        QTableView::updateGeometries();
    }
    if (windowed) {
        showFrom(top);
    } else if (m_wasWindowed) {
        verticalScrollBar()->setValue(top);
        verticalHeader()->setOffsetToSectionPosition(verticalScrollBar()->value());
        if (m_currentPosition >= 0 && m_currentPosition < m_model->rowCount()) {
            QScopedValueRollback<bool> following(m_following, true);
            const int column = currentIndex().isValid() ? currentIndex().column() : 0;
            selectionModel()->setCurrentIndex(m_model->index(m_currentPosition, column),
                                              m_selStartCol < 0 ? QItemSelectionModel::ClearAndSelect
                                                                : QItemSelectionModel::NoUpdate);
        }
        viewport()->update();
    }
    m_wasWindowed = windowed;
}

void DBGrid::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!m_model->windowed()) {
        QTableView::scrollTo(index, hint);
        return;
    }
    if (!index.isValid())
        return;
    const int position = m_model->first() + index.row();
    {
        // The column scrolled into view; the rows are placed below.
        QScopedValueRollback<bool> placing(m_placing, true);
        QTableView::scrollTo(index, hint);
    }
    showPosition(position, hint);
}

QModelIndex DBGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    if (!m_model->windowed())
        return QTableView::moveCursor(cursorAction, modifiers);
    const int position = m_currentPosition >= 0 ? m_currentPosition : m_top;
    const int visible = fullRows();
    const bool control = modifiers & Qt::ControlModifier;
    int target;
    switch (cursorAction) {
    case MoveUp:
        target = position - 1;
        break;
    case MoveDown:
        target = m_currentPosition >= 0 ? position + 1 : position;
        break;
    case MovePageUp:
        target = position - visible;
        break;
    case MovePageDown:
        target = position + visible;
        break;
    case MoveHome:
        if (!control)
            return QTableView::moveCursor(cursorAction, modifiers);
        target = 0;
        break;
    case MoveEnd:
        if (!control)
            return QTableView::moveCursor(cursorAction, modifiers);
        target = m_model->totalRows() - 1;
        break;
    default:
        return QTableView::moveCursor(cursorAction, modifiers);
    }
    target = std::clamp(target, 0, m_model->totalRows() - 1);
    showPosition(target, EnsureVisible);
    const QModelIndex current = currentIndex();
    return m_model->index(modelRow(target), current.isValid() ? current.column() : 0);
}

// --- user events -------------------------------------------------------------------

void DBGrid::mousePressEvent(QMouseEvent* event)
{
    UserEvent user(m_userMoving);
    if (indexAt(event->position().toPoint()).isValid())
        m_selStartCol = m_selEndCol = -1;
    QTableView::mousePressEvent(event);
}

void DBGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    {
        UserEvent user(m_userMoving);
        QTableView::mouseDoubleClickEvent(event);
    }
    emit DblClick();
}

void DBGrid::keyPressEvent(QKeyEvent* event)
{
    UserEvent user(m_userMoving);
    QTableView::keyPressEvent(event);
}

// --- columns -----------------------------------------------------------------------

void DBGrid::columnInserted(int index)
{
    m_model->insertColumnInfo(index, m_columns.Item(index).m_info);
    applyGeometry(index);
}

void DBGrid::columnRemoved(int index)
{
    m_model->removeColumnInfo(index);
    if (m_selStartCol >= m_columns.Count() || m_selEndCol >= m_columns.Count())
        m_selStartCol = m_selEndCol = -1;
}

namespace {

// Rows whose values a formatted column is measured by: those the grid shows
// first (reading further would read rows nobody looks at).
int measuredRows(const QTableView& grid, const RecordsetModel& model)
{
    const int rowHeight = qMax(1, grid.verticalHeader()->defaultSectionSize());
    return qMin(model.rowCount(), grid.viewport()->height() / rowHeight + 1);
}

int fittedColumnWidth(const QTableView& grid, const RecordsetModel& model, int index, int width)
{
    // A column given a width shows its caption whole, with room for the
    // sort mark a header click puts beside it; a width of 0 hides it.
    if (width <= 0)
        return width;
    const QHeaderView* header = grid.horizontalHeader();
    const QString caption = model.headerData(index, Qt::Horizontal, Qt::DisplayRole).toString();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    int needs = 0;
    if (!caption.isEmpty())
        needs = header->fontMetrics().horizontalAdvance(caption) + 3 * margin
                + header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header);
    // A formatted value (an amount, a number, a date) cut reads as another
    // value: such a column grows to the widest of the first rows' values.
    if (index < model.columnCount() && !model.columnInfo(index).numberFormat.isEmpty()) {
        // The cell draws the text at its exact advance: rounded up, and a
        // pixel more, it is not elided.
        const int cellMargin = 2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1) + 1;
        const QFontMetricsF metrics(grid.font());
        for (int row = 0, rows = measuredRows(grid, model); row < rows; ++row) {
            const QString text = model.data(model.index(row, index), Qt::DisplayRole).toString();
            if (!text.isEmpty())
                needs = qMax(needs, qCeil(metrics.horizontalAdvance(text)) + cellMargin);
        }
    }
    return qMax(width, needs);
}

} // namespace

void DBGrid::applyColumn(int index)
{
    if (index < 0)
        return;
    m_model->setColumnInfo(index, m_columns.Item(index).m_info);
    applyGeometry(index);
}

void DBGrid::applyAllColumns()
{
    for (int i = 0; i < m_columns.Count(); ++i)
        applyGeometry(i);
}

void DBGrid::applyGeometry(int index)
{
    QScopedValueRollback<bool> applying(m_applying, true);
    const DBGridColumn& column = m_columns.Item(index);
    setColumnWidth(index, fittedColumnWidth(*this, *m_model, index, twips(column.m_width)));
    setColumnHidden(index, !column.m_visible);
}

void DBGrid::sectionResized(int index, int, int newSize)
{
    // The user dragged a column border: the column keeps the new width.
    if (!m_applying && newSize > 0 && index < m_columns.Count())
        m_columns.Item(index).m_width = toTwips(newSize);
}

int DBGrid::Col() const
{
    return currentIndex().isValid() ? currentIndex().column() : -1;
}

void DBGrid::setCol(int column)
{
    if (column < 0 || column >= m_model->columnCount())
        return;
    const int row = currentIndex().isValid() ? currentIndex().row() : modelRow(m_model->currentRow());
    if (row < 0)
        return;
    QScopedValueRollback<bool> following(m_following, true);
    selectionModel()->setCurrentIndex(m_model->index(row, column), QItemSelectionModel::ClearAndSelect);
}

void DBGrid::setAllowUpdate(bool allow)
{
    m_allowUpdate = allow;
    m_model->setEditable(allow);
    setEditTriggers(allow ? EditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed) : NoEditTriggers);
}

bool DBGrid::RecordSelectors() const
{
    return !verticalHeader()->isHidden();
}

void DBGrid::setRecordSelectors(bool on)
{
    QHeaderView* rows = verticalHeader();
    rows->setFixedWidth(fontMetrics().height());
    rows->setHighlightSections(true);
    rows->setVisible(on);
}

// --- column selection ------------------------------------------------------------------

void DBGrid::headerClicked(int column)
{
    m_selStartCol = m_selEndCol = column;
    selectColumns();
    emit HeadClick(column);
}

void DBGrid::setSelStartCol(int column)
{
    m_selStartCol = column;
    selectColumns();
}

void DBGrid::setSelEndCol(int column)
{
    m_selEndCol = column;
    selectColumns();
}

void DBGrid::selectColumns()
{
    const int rows = m_model->rowCount();
    if (m_selStartCol < 0 || m_selEndCol < 0 || rows == 0) {
        selectionModel()->clearSelection();
        return;
    }
    const int first = qMin(m_selStartCol, m_selEndCol);
    const int last = qMin(qMax(m_selStartCol, m_selEndCol), m_model->columnCount() - 1);
    if (first > last)
        return;
    selectionModel()->select(QItemSelection(m_model->index(0, first), m_model->index(rows - 1, last)),
                             QItemSelectionModel::ClearAndSelect);
}

// --- errors ------------------------------------------------------------------------------

void DBGrid::cellWriteFailed(const AppError& error)
{
    AnswerErrorEvent(error, [this](int number, int& Response) { emit Error(number, Response); });
}
