#include "platform/report/ReportDocument.h"
#include "platform/report/ReportDocumentParts.h"
#include "platform/report/TextMeasure.h"

#include "platform/vb/Vb.h"

#include <QImage>
#include <QTextLayout>

#include <limits>

namespace report {

QRectF ReportDocument::body() const
{
    const double top = mm(kMarginMm) + m_headerHeight + mm(2);
    return QRectF(mm(kMarginMm), top, m_page.width() - 2 * mm(kMarginMm), m_page.height() - mm(kMarginMm) - top);
}

QList<double> ReportDocument::cellWidths(const Line& line) const
{
    if (line.kind != Line::Total)
        return m_widths;
    QList<double> widths = m_widths;
    // A total's label runs on over the empty cells up to its value.
    int c = 1;
    for (; c < widths.size() && line.cells.value(c).isEmpty(); ++c) {
        widths[0] += widths.at(c);
        widths[c] = 0;
    }
    if (c == widths.size())
        widths[0] = qMax(widths.at(0), body().width());
    // A sum stays on one line: a value wider than its column takes the room
    // it needs from the label cell before it, as far as the label leaves it.
    const double pad = 2 * kCellInset + 1;
    int label = 0;
    for (c = 1; c < widths.size(); ++c) {
        if (widths.at(c) <= 0)
            continue;
        const QString& value = line.cells.value(c);
        const double need = value.isEmpty() ? 0 : m_boldMetrics->fm.horizontalAdvance(value) + pad;
        if (need > widths.at(c) && label < c) {
            const QString& caption = line.cells.value(label);
            const double labelNeeds = caption.isEmpty() ? 0 : m_boldMetrics->fm.horizontalAdvance(caption) + pad;
            const double take = qMin(need - widths.at(c), qMax(0.0, widths.at(label) - labelNeeds));
            widths[label] -= take;
            widths[c] += take;
        }
        label = c;
    }
    return widths;
}

double ReportDocument::measure(const Line& line) const
{
    const double pad = mm(0.8);
    const QRectF b = body();
    switch (line.kind) {
    case Line::Row: {
        // Only text can wrap; numbers, amounts and dates take one line.
        double h = m_fontMetrics->lineHeight;
        for (int c = 0; c < m_columnIndex.size(); ++c) {
            const QVariant& v = m_rows.rows.value(line.row, m_columnIndex.at(c));
            if (v.typeId() == QMetaType::QString)
                h = qMax(h, m_fontMetrics->height(m_tpl.columns.at(c).format.isEmpty() ? v.toString()
                                                                                        : FormatValue(v, m_tpl.columns.at(c).format),
                                                  m_widths.at(c) - 2 * kCellInset));
        }
        return h + pad;
    }
    case Line::Total: {
        const QList<double> widths = cellWidths(line);
        double h = 0;
        for (int c = 0; c < line.cells.size() && c < widths.size(); ++c)
            if (widths.at(c) > 0)   // only the label wraps; a sum takes one line
                h = qMax(h, c == 0 ? m_boldMetrics->height(line.cells.at(c), widths.at(c) - 2 * kCellInset)
                                   : m_boldMetrics->lineHeight);
        return h + pad;
    }
    case Line::GroupHeading:
        return m_boldMetrics->height(line.cells.value(0), b.width()) + mm(3);
    case Line::DetailField:
        return qMax(m_boldMetrics->height(line.cells.value(0), mm(kLabelWidthMm) - pad),
                    m_fontMetrics->height(line.cells.value(1), b.width() - mm(kLabelWidthMm)))
               + mm(1.5);
    case Line::Memo: {
        // A paragraph's first line keeps a little space above it.
        const double label = line.cells.value(0).isEmpty() ? 0 : m_boldMetrics->height(line.cells.value(0), b.width()) + mm(2);
        return (line.level == 0 ? mm(1) : 0) + label + m_fontMetrics->lineHeight;
    }
    case Line::Picture: {
        const QImage img(line.cells.value(0));
        if (img.isNull())
            return 0;
        const QSizeF s = QSizeF(img.size()).scaled(QSizeF(qMin(b.width(), mm(120)), qMin(b.height(), mm(90))),
                                                   Qt::KeepAspectRatio);
        return s.height() + mm(3);
    }
    case Line::Chart: {
        // level: categories in this piece, row: the first of them. The chart
        // keeps its 3 mm above on the first piece (painted there) and below
        // on the last: a piece that goes on on the same page starts one
        // step below the piece before.
        const bool first = line.row == 0;
        const bool last = line.row + line.level >= m_chartCategories.size();
        double rows = line.level * chartRowHeight();
        if (m_tpl.chart->type == ChartType::Pie && first)
            rows = qMax(mm(90), rows);
        return (first ? mm(3) : 0) + rows + (last ? mm(3) : 0);
    }
    case Line::Blank:
        return mm(3);
    }
    return 0;
}

void ReportDocument::prepareLayout()
{
    const QFontMetricsF title(m_title, const_cast<QPaintDevice*>(reference()));
    const QFontMetricsF normal(m_font, const_cast<QPaintDevice*>(reference()));
    m_headerHeight = title.height() + mm(1) + normal.height() + mm(1.5);
    m_titleHeight = title.height();
    m_dateHeight = normal.height();
    m_titleWidth = title.horizontalAdvance(m_tpl.title);
    m_printedText = QStringLiteral("Druckdatum: ") + vb::Format(m_printedAt.date(), QStringLiteral("Short Date"));
    if (!m_tpl.columns.isEmpty() && !m_tpl.detail) {
        const QList<double>& widths = m_widths;
        double h = 0;
        for (int c = 0; c < m_tpl.columns.size(); ++c)
            h = qMax(h, m_boldMetrics->height(m_tpl.columns.at(c).caption, widths.at(c) - 2 * kCellInset));
        m_headerHeight += h + mm(2);
    }
    m_items.clear();
    m_continuedHeights.clear();
    m_continuedOf = -1;
    m_flow = {0, 0, body().top()};
    m_countFlow = m_flow;
    m_laidOut = 0;
    m_pageCount = -1;
}

ReportDocument::Line ReportDocument::continuedHeading(int heading) const
{
    Line line = m_lines.at(heading);
    line.cells[0] += QStringLiteral(" (Fortsetzung)");
    return line;
}

double ReportDocument::continuedHeadingHeight(int heading) const
{
    // Asked for each line placed: a heading's height is measured once.
    auto it = m_continuedHeights.constFind(heading);
    if (it == m_continuedHeights.constEnd())
        it = m_continuedHeights.insert(heading, measure(continuedHeading(heading)));
    return *it;
}

double ReportDocument::continuedHeight(int i) const
{
    const int innermost = m_headingOf.value(i, -1);
    if (innermost < 0)
        return 0;
    // The rows of a group come one after the other: the sum for their
    // heading is kept from the row before.
    if (innermost == m_continuedOf)
        return m_continuedSum;
    double h = 0;
    for (int heading = innermost; heading >= 0; heading = m_headingOf.at(heading))
        h += continuedHeadingHeight(heading);
    m_continuedOf = innermost;
    m_continuedSum = h;
    return h;
}

void ReportDocument::startPage(Flow& f, int i, QList<Item>* items) const
{
    ++f.page;
    f.y = body().top();
    QList<int> headings;
    for (int heading = m_headingOf.value(i, -1); heading >= 0; heading = m_headingOf.at(heading))
        headings.prepend(heading);
    for (const int heading : std::as_const(headings)) {
        const double h = continuedHeadingHeight(heading);
        if (items)
            items->append({heading, f.page, f.y, h, false, 0, -1, true});
        f.y += h;
    }
}

void ReportDocument::place(Flow& f, QList<Item>* items) const
{
    const QRectF b = body();
    const int i = f.line++;
    const double h = measure(m_lines.at(i));
    // A row taller than the room a page leaves below its groups' headings.
    if (m_lines.at(i).kind == Line::Row && h > b.height() - continuedHeight(i)) {
        // Its printed lines are shared out over pages.
        const double lineH = m_fontMetrics->fm.height();
        int total = 1;
        const QStringList texts = cellsOf(m_lines.at(i));
        for (int c = 0; c < texts.size() && c < m_columnIndex.size(); ++c)
            if (m_rows.rows.value(m_lines.at(i).row, m_columnIndex.at(c)).typeId() == QMetaType::QString)
                total = qMax(total, m_fontMetrics->printed(texts.at(c), m_widths.at(c) - 2 * kCellInset).lines);
        for (int first = 0; first < total;) {
            if (f.y > b.top())
                startPage(f, i, items);
            const int perPage = qMax(1, int((b.bottom() - f.y - mm(0.8)) / lineH));
            const int count = qMin(perPage, total - first);
            if (items)
                items->append({i, f.page, f.y, count * lineH + mm(0.8), false, first, count});
            f.y += count * lineH + mm(0.8);
            first += count;
        }
        return;
    }
    const double needed = h + keptWith(i, h);
    if (f.y > b.top() && (m_breakBefore.at(i) || f.y + needed > b.bottom()))
        startPage(f, i, items);
    if (items)
        items->append({i, f.page, f.y, h, m_breakBefore.at(i), 0, -1});
    f.y += h;
}

double ReportDocument::keptWith(int i, double height) const
{
    const Line::Kind kind = m_lines.at(i).kind;
    auto isFooter = [this](int at) {
        return at < m_lines.size() && (m_lines.at(at).kind == Line::Total || m_lines.at(at).kind == Line::Blank);
    };
    double kept = 0;
    int next = i + 1;
    if (kind == Line::GroupHeading) {
        // A group heading stays with the headings below it and their first
        // row, and that row with the totals after it.
        for (; next < m_lines.size() && m_lines.at(next).kind == Line::GroupHeading; ++next)
            kept += measure(m_lines.at(next));
        if (next < m_lines.size() && m_lines.at(next).kind == Line::Row) {
            kept += measure(m_lines.at(next));
            ++next;
        }
    } else if (kind != Line::Row && kind != Line::Total && kind != Line::Blank) {
        return 0;
    }
    // A group's totals stay together and with its last row, so that no page
    // starts with them below the captions alone.
    for (; isFooter(next); ++next)
        kept += measure(m_lines.at(next));
    // What no page holds with the line (below the headings of the groups
    // it goes on in) goes on where it may.
    return height + kept <= body().height() - continuedHeight(i) ? kept : 0;
}

void ReportDocument::layOutUntil(int page) const
{
    // A page is complete once a line has gone on to a later one, or no line is left.
    while (m_flow.line < m_lines.size() && m_flow.page <= page)
        place(m_flow, &m_items);
    m_laidOut = m_flow.line < m_lines.size() ? m_flow.page : m_flow.page + 1;
}

int ReportDocument::pageCount() const
{
    countPages(std::numeric_limits<int>::max());
    return m_pageCount;
}

bool ReportDocument::countPages(int lines) const
{
    if (m_pageCount >= 0)
        return true;
    // Measures the lines not laid out yet without keeping where they go,
    // from where the layout or an earlier step got to.
    if (m_countFlow.line < m_flow.line)
        m_countFlow = m_flow;
    for (int i = 0; i < lines && m_countFlow.line < m_lines.size(); ++i)
        place(m_countFlow, nullptr);
    if (m_countFlow.line < m_lines.size())
        return false;
    m_pageCount = m_countFlow.page + 1;
    return true;
}

bool ReportDocument::hasPageAfter(int page) const
{
    if (m_pageCount >= 0)
        return page + 1 < m_pageCount;
    layOutUntil(page);
    return m_flow.line < m_lines.size() || m_flow.page > page;
}

double ReportDocument::chartRowHeight() const
{
    return m_fontMetrics->fm.height() * 1.6;
}

} // namespace report
