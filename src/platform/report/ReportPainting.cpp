#include "platform/report/ReportDocument.h"
#include "platform/report/ReportDocumentParts.h"
#include "platform/report/TextMeasure.h"
#include "platform/report/RowsAhead.h"
#include "platform/report/TextShapes.h"

#include "platform/vb/Vb.h"

#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QScopeGuard>
#include <QtMath>

#include <limits>
#include <optional>

namespace report {

void ReportDocument::noteCell(int page, CutCell::Kind kind, const QString& field, const QString& caption,
                              const QString& text, double missing) const
{
    m_cutCells.append({kind, page, field, caption, text, missing});
}

bool cutOf(TextMeasure& m, double width, const QString& text, bool wraps, int maxLines,
           ReportDocument::CutCell::Kind* kind, double* missing)
{
    // A line clearly narrower than the cell: nothing cut, and no more than
    // its one line (as below, in one sum of its characters' advances).
    const bool oneLine = !text.contains(QLatin1Char('\n'));
    if (oneLine && m.estimate(text) <= width * 0.95)
        return false;
    // Half a dot of tolerance: the painter rounds positions too.
    const double room = qMax(0.0, width) + 0.5;
    // A line or part that clearly fits needs no shaping; a text that clearly
    // fits as a whole has no part wider than the cell either.
    if (!wraps) {
        const QStringList lines = oneLine ? QStringList{text} : text.split(QLatin1Char('\n'));
        for (const QString& line : lines) {
            if (m.clearlyFits(line, room))
                continue;
            const double w = m.width(line);
            if (w > room) {
                *kind = ReportDocument::CutCell::Cut;
                *missing = w - width;
                return true;
            }
        }
        return false;
    }
    // A word wider than the cell is broken inside it, not cut. Lines the
    // text breaks itself are its own; only those the width adds count.
    const int ownLines = int(text.count(QLatin1Char('\n'))) + 1;
    if (maxLines > 0 && m.height(text, width) > (qMax(maxLines, ownLines) + 0.5) * m.fm.height()) {
        *kind = ReportDocument::CutCell::Wrapped;
        *missing = 0;
        return true;
    }
    return false;
}

void ReportDocument::checkCell(int page, TextMeasure& m, double width, const QString& text, bool wraps, int maxLines,
                               const QString& field, const QString& caption) const
{
    if (page < 0 || m_notingPage != page || text.isEmpty())
        return;
    CutCell::Kind kind = CutCell::Cut;
    double missing = 0;
    if (cutOf(m, width, text, wraps, maxLines, &kind, &missing))
        noteCell(page, kind, field, caption, text, missing);
}

void ReportDocument::paintHeader(QPainter& p, int page) const
{
    const double left = mm(kMarginMm);
    const double width = m_page.width() - 2 * mm(kMarginMm);
    double y = mm(kMarginMm);
    {
        const TextShapes::Batch batch(*m_shapes, p);
        p.setFont(m_title);
        m_shapes->draw(p, kTitleShapes, QRectF(left, y, width, m_titleHeight), Qt::AlignLeft | Qt::AlignTop,
                       m_titleWidth > width + 0.5 ? QFontMetricsF(m_title, const_cast<QPaintDevice*>(reference()))
                                                        .elidedText(m_tpl.title, Qt::ElideRight, width)
                                                  : m_tpl.title);
        if (m_notingPage == page && m_titleWidth > width + 0.5)
            noteCell(page, CutCell::Cut, QStringLiteral("title"), QString(), m_tpl.title, m_titleWidth - width);
        y += m_titleHeight + mm(1);
        p.setFont(m_font);
        m_shapes->draw(p, kNormalShapes, QRectF(left, y, width, m_dateHeight), Qt::AlignLeft | Qt::AlignTop, m_printedText);
        const QString pages = m_countFirst || pageCountKnown() ? QString::number(pageCount()) : QStringLiteral("…");
        m_shapes->draw(p, kNormalShapes, QRectF(left, y, width, m_dateHeight), Qt::AlignRight | Qt::AlignTop,
                       QStringLiteral("Seite %1 von %2").arg(page + 1).arg(pages));
        y += m_dateHeight + mm(1);
    }
    p.setPen(QPen(Qt::black, mm(0.3)));
    p.drawLine(QPointF(left, y), QPointF(left + width, y));
    if (!m_tpl.columns.isEmpty() && !m_tpl.detail) {
        y += mm(0.8);
        const QList<double>& widths = m_widths;
        double x = left;
        double h = 0;
        p.setFont(m_bold);
        {
            const TextShapes::Batch batch(*m_shapes, p);
            for (int c = 0; c < m_tpl.columns.size(); ++c) {
                const QRectF cell(x + kCellInset, y, widths.at(c) - 2 * kCellInset, 1e5);
                // Printed in the lines the layout measured, on every device.
                const TextMeasure::Printed caption = m_boldMetrics->printed(m_tpl.columns.at(c).caption, cell.width());
                h = qMax(h, caption.height);
                m_shapes->draw(p, kBoldShapes, cell, Qt::AlignTop | alignOf(m_tpl.columns.at(c).align), caption.text);
                checkCell(page, *m_boldMetrics, cell.width(), m_tpl.columns.at(c).caption, true, m_lineHasRoom ? kShortTextLines : 0,
                          m_tpl.columns.at(c).field, m_tpl.columns.at(c).caption);
                x += widths.at(c);
            }
        }
        y += h + mm(0.8);
        p.setPen(QPen(Qt::black, mm(0.2)));
        p.drawLine(QPointF(left, y), QPointF(left + width, y));
    }
}

void ReportDocument::paintLine(QPainter& p, const Line& line, double y, double height, int firstLine,
                               int lineCount) const
{
    const QRectF b = body();
    const double pad = mm(0.8);
    // Texts are painted in the lines they were measured in, from the top.
    const int topLeft = Qt::AlignLeft | Qt::AlignTop;
    const int page = m_notingPage;   // -1 when this page's cells are noted already
    switch (line.kind) {
    case Line::Row:
    case Line::Total: {
        const QList<double> widths = cellWidths(line);
        // A row painted whole may be made ready on the rows' own thread.
        std::optional<RowsAhead::Row> ready;
        if (m_ahead && line.kind == Line::Row && lineCount < 0)
            ready = m_ahead->take(line.row);
        const QStringList formatted = ready ? QStringList() : cellsOf(line);
        const QStringList& texts = ready ? ready->texts : formatted;
        const int font = line.kind == Line::Total ? kBoldShapes : kNormalShapes;
        p.setFont(line.kind == Line::Total ? m_bold : m_font);
        // The line's cells go to a PDF as one text item.
        const TextShapes::Batch batch(*m_shapes, p);
        // A row whose glyphs were placed ahead is painted at once where each
        // cell's text is within its rectangle, as drawShaped would paint it.
        const bool placed = ready && !ready->placed.glyphs.isEmpty() && height > 0 && TextShapes::paintsKept(p, topLeft)
                            && TextShapes::fits(ready->placed, y, height);
        if (placed)
            m_shapes->paintPlaced(p, ready->placed, y);
        // The row's cells were checked on the rows' thread.
        if (ready && page >= 0)
            for (const RowsAhead::Row::Cut& cut : std::as_const(ready->cuts))
                noteCell(page, cut.kind, m_tpl.columns.at(cut.column).field, m_tpl.columns.at(cut.column).caption,
                         texts.at(cut.column), cut.missing);
        double x = b.left();
        for (int c = 0; c < texts.size() && c < widths.size(); ++c) {
            // As measured: text wraps, other values stay on one line.
            const bool wraps = line.kind == Line::Total ? c == 0
                                                         : m_rows.rows.value(line.row, m_columnIndex.at(c)).typeId() == QMetaType::QString;
            // A text is painted in the lines it was measured in, never
            // broken again by the device.
            const QRectF cell(x + kCellInset, y, widths.at(c) - 2 * kCellInset, height);
            const int flags = Qt::AlignTop | alignOf(m_tpl.columns.at(c).align);
            TextMeasure& measure = line.kind == Line::Total ? *m_boldMetrics : *m_fontMetrics;
            if (placed) {
                // Painted above.
            } else if (widths.at(c) > 0 && lineCount >= 0) {
                // One part of a row taller than a page: these of its printed lines.
                const QStringList lines = wraps ? measure.printed(texts.at(c), cell.width()).text.split(QLatin1Char('\n'))
                                                : QStringList{measure.elided(texts.at(c), cell.width())};
                m_shapes->draw(p, font, cell, flags, lines.mid(firstLine, lineCount).join(QLatin1Char('\n')));
            } else if (widths.at(c) > 0 && ready) {
                m_shapes->drawShaped(p, ready->shapes.at(c), cell, flags, ready->printed.at(c));
            } else if (widths.at(c) > 0) {
                m_shapes->draw(p, font, cell, flags,
                               wraps ? measure.printed(texts.at(c), cell.width()).text : measure.elided(texts.at(c), cell.width()));
            }
            if (widths.at(c) > 0 && !ready) {
                const bool total = line.kind == Line::Total;
                const int at = total ? -1 : m_columnIndex.at(c);
                const bool memo = at >= 0 && m_rows.types.value(at) == db::dbMemo;
                checkCell(page, total ? *m_boldMetrics : *m_fontMetrics, widths.at(c) - 2 * kCellInset, texts.at(c), wraps,
                          total || memo || !m_lineHasRoom ? 0 : kShortTextLines, total && c == 0 ? QStringLiteral("total") : m_tpl.columns.at(c).field,
                          m_tpl.columns.at(c).caption);
            }
            x += widths.at(c);
        }
        if (ready)
            m_ahead->giveBack(std::move(*ready));
        break;
    }
    case Line::GroupHeading:
        p.setFont(m_bold);
        m_shapes->draw(p, kBoldShapes, QRectF(b.left() + line.level * mm(4), y + mm(2), b.width(), height), topLeft,
                       m_boldMetrics->printed(line.cells.value(0), b.width()).text);
        checkCell(page, *m_boldMetrics, b.width() - line.level * mm(4), line.cells.value(0), true, 0,
                  m_tpl.groups.value(line.level).field, m_tpl.groups.value(line.level).heading);
        break;
    case Line::DetailField:
        p.setFont(m_bold);
        p.drawText(QRectF(b.left(), y, mm(kLabelWidthMm) - pad, height), topLeft,
                   m_boldMetrics->printed(line.cells.value(0), mm(kLabelWidthMm) - pad).text);
        p.setFont(m_font);
        p.drawText(QRectF(b.left() + mm(kLabelWidthMm), y, b.width() - mm(kLabelWidthMm), height), topLeft,
                   m_fontMetrics->printed(line.cells.value(1), b.width() - mm(kLabelWidthMm)).text);
        if (page >= 0) {
            QString field;
            for (const DetailField& f : m_tpl.detail->fields)
                if (f.label == line.cells.value(0))
                    field = f.field;
            checkCell(page, *m_boldMetrics, mm(kLabelWidthMm) - pad, line.cells.value(0), true, kShortTextLines, field,
                      line.cells.value(0));
            checkCell(page, *m_fontMetrics, b.width() - mm(kLabelWidthMm), line.cells.value(1), true, 0, field,
                      line.cells.value(0));
        }
        break;
    case Line::Memo: {
        double top = y + (line.level == 0 ? mm(1) : 0);
        if (!line.cells.value(0).isEmpty()) {
            p.setFont(m_bold);
            top += mm(2);
            const TextMeasure::Printed label = m_boldMetrics->printed(line.cells.value(0), b.width());
            p.drawText(QRectF(b.left(), top, b.width(), label.height), Qt::AlignLeft | Qt::AlignTop, label.text);
            top += label.height;
        }
        // One printed line of the memo, broken where it was laid out and
        // measured without the blanks it ends in: painted, a right-to-left
        // line would show them at its left, its words a blank further right.
        p.setFont(m_font);
        const QString memo = line.cells.value(1);
        QStringView shown(memo);
        while (!shown.isEmpty() && shown.back().isSpace())
            shown.chop(1);
        p.drawText(QRectF(b.left(), top, b.width(), y + height - top), Qt::AlignLeft | Qt::AlignTop, shown.toString());
        break;
    }
    case Line::Picture: {
        const QImage img(line.cells.value(0));
        const QSizeF s = QSizeF(img.size()).scaled(QSizeF(b.width(), height - mm(3)), Qt::KeepAspectRatio);
        p.drawImage(QRectF(QPointF(b.left(), y + mm(1.5)), s), img);
        break;
    }
    case Line::Chart:
        paintChart(p, QRectF(b.left(), y + (line.row == 0 ? mm(3) : 0), b.width(), height), line.row, line.level);
        break;
    case Line::Blank:
        break;
    }
}

void ReportDocument::paintChart(QPainter& p, const QRectF& area, int first, int count) const
{
    const Chart& chart = *m_tpl.chart;
    const QFontMetricsF& fm = m_fontMetrics->fm;
    const double rowH = chartRowHeight();
    p.setFont(m_font);
    auto valueText = [this](double v) { return chartValueText(v); };
    const int page = m_notingPage;
    const int last = qMin(int(m_chartCategories.size()), first + count);
    if (chart.type == ChartType::Bar) {
        // The categories' room: as wide as the widest, from a third up to half the line.
        const double labelW = qBound(area.width() * 0.3, m_chartLabelWidth + mm(2) + 1, area.width() * 0.5);
        // A value's box starts a gap after its bar: the longest bar leaves
        // room for the gap and the box inside the line.
        const double valueW = mm(30);
        const double valueGap = mm(1.5);
        const double barMax = area.width() - labelW - valueGap - valueW;
        for (int i = first; i < last; ++i) {
            const double y = area.top() + (i - first) * rowH;
            p.setPen(Qt::black);
            p.drawText(QRectF(area.left(), y, labelW - mm(2), rowH), Qt::AlignRight | Qt::AlignVCenter,
                       fm.elidedText(m_chartCategories.at(i), Qt::ElideRight, labelW - mm(2)));
            checkCell(page, *m_fontMetrics, labelW - mm(2), m_chartCategories.at(i), false, 0, chart.category,
                      QStringLiteral("chart"));
            const double w = m_chartMax > 0 ? barMax * qAbs(m_chartValues.at(i)) / m_chartMax : 0;
            p.fillRect(QRectF(area.left() + labelW, y + rowH * 0.15, w, rowH * 0.7), m_chartColours.at(i));
            p.drawText(QRectF(area.left() + labelW + w + valueGap, y, valueW, rowH), Qt::AlignLeft | Qt::AlignVCenter,
                       m_fontMetrics->elided(valueText(m_chartValues.at(i)), valueW));
            checkCell(page, *m_fontMetrics, valueW, valueText(m_chartValues.at(i)), false, 0, chart.value,
                      QStringLiteral("chart"));
        }
        return;
    }
    // The pie with the first piece; the legend goes on in the later ones.
    const double d = mm(80);
    if (first == 0) {
        const QRectF circle(area.left(), area.top(), d, d);
        double angle = 90 * 16;
        for (int i = 0; i < m_chartCategories.size(); ++i) {
            const double span = m_chartSum > 0 ? -360.0 * 16 * qAbs(m_chartValues.at(i)) / m_chartSum : 0;
            p.setBrush(m_chartColours.at(i));
            p.setPen(QPen(Qt::white, mm(0.3)));
            p.drawPie(circle, qRound(angle), qRound(span));
            angle += span;
        }
        p.setBrush(Qt::NoBrush);
    }
    for (int i = first; i < last; ++i) {
        const double y = area.top() + (i - first) * rowH;
        p.fillRect(QRectF(area.left() + d + mm(8), y + rowH * 0.25, rowH * 0.5, rowH * 0.5), m_chartColours.at(i));
        p.setPen(Qt::black);
        const QString percent = m_chartSum > 0 ? vb::Format(100.0 * qAbs(m_chartValues.at(i)) / m_chartSum, QStringLiteral("0.0"))
                                               : QStringLiteral("0");
        const QString figures = QStringLiteral(": %1 (%2 %)").arg(valueText(m_chartValues.at(i)), percent);
        // The entry reads left to right, its name first: a name with a
        // letter of a script written right to left is set apart in a
        // direction of its own (the one its first letter has), so that it
        // does not take the figures after it into its run, which would then
        // lead the entry.
        const auto isolated = [](const QString& name) {
            for (const QChar c : name) {
                const QChar::Direction dir = c.direction();
                if (dir == QChar::DirR || dir == QChar::DirAL || dir == QChar::DirAN || dir == QChar::DirRLE
                    || dir == QChar::DirRLO || dir == QChar::DirRLI)
                    return QChar(0x2068) + name + QChar(0x2069);
            }
            return name;
        };
        const QString legend = isolated(m_chartCategories.at(i)) + figures;
        const double room = area.width() - d - mm(8) - rowH;
        // An entry wider than its room keeps its amount and share: its name
        // is shortened, and only where the figures alone hardly fit is the
        // entry cut at its end.
        QString shown = m_fontMetrics->elided(legend, room);
        if (shown != legend) {
            const QString ellipsis(QChar(0x2026));
            const double nameRoom = room - m_fontMetrics->width(figures) - 1;
            if (nameRoom >= m_fontMetrics->width(m_chartCategories.at(i).left(3) + ellipsis)) {
                shown = isolated(m_fontMetrics->elided(m_chartCategories.at(i), nameRoom)) + figures;
                if (m_fontMetrics->width(shown) > room + 0.5)
                    shown = m_fontMetrics->elided(legend, room);
            }
        }
        p.drawText(QRectF(area.left() + d + mm(8) + rowH, y, room, rowH),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextForceLeftToRight, shown);
        checkCell(page, *m_fontMetrics, room, legend, false, 0, chart.category, QStringLiteral("chart"));
    }
}

void ReportDocument::paintPage(QPainter& p, int page) const
{
    // A page's cells are noted when it is first painted.
    if (page >= 0 && !m_pagesNoted.value(page)) {
        if (m_pagesNoted.size() <= page)
            m_pagesNoted.resize(page + 1);
        m_pagesNoted[page] = true;
        m_notingPage = page;
    }
    p.save();
    p.setPen(Qt::black);
    paintHeader(p, page);
    p.setPen(Qt::black);
    layOutUntil(page);
    auto it = std::lower_bound(m_items.cbegin(), m_items.cend(), page,
                               [](const Item& item, int pg) { return item.page < pg; });
    {
        // A list's lines paint their texts only, through the kept shapes:
        // the page's texts of one font go to a PDF as one text item.
        std::optional<TextShapes::Batch> batch;
        if (!m_tpl.detail && !m_tpl.chart)
            batch.emplace(*m_shapes, p);
        for (; it != m_items.cend() && it->page == page; ++it) {
            // A line as it stands is painted from the list, not from a copy.
            if (it->continued)
                paintLine(p, continuedHeading(it->line), it->y, it->height, it->firstLine, it->lineCount);
            else
                paintLine(p, m_lines.at(it->line), it->y, it->height, it->firstLine, it->lineCount);
        }
    }
    if (m_rows.rows.isEmpty() && page == 0) {
        p.setFont(m_font);
        p.drawText(body(), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Keine Einträge für diese Auswahl."));
    }
    p.restore();
    m_notingPage = -1;
}

void ReportDocument::paint(QPagedPaintDevice& device) const
{
    // Ended after the painter: the PDF engine writes the fonts' glyphs when
    // the painter ends, and glyphs laid out on the rows' thread are of that
    // thread's fonts.
    std::optional<RowsAhead> ahead;
    QPainter p(&device);
    const double scale = double(device.logicalDpiX()) / kDotsPerInch;
    if (!m_tpl.detail && !m_tpl.chart && !m_tpl.columns.isEmpty() && !m_rows.rows.isEmpty() && p.paintEngine()
        && p.paintEngine()->type() == QPaintEngine::Pdf) {
        // The rows' font as the painter sets it, a copy of its own (a font
        // shared between threads would load its glyphs anew in each).
        p.save();
        p.setFont(m_font);
        QFont font = p.font();
        p.restore();
        if (font.pixelSize() > 0)
            font.setPixelSize(font.pixelSize());
        else
            font.setPointSizeF(font.pointSizeF());
        ahead.emplace(*this, font);
    }
    // Every page is painted: the lines are laid out once and kept, not
    // measured for the count and then again page by page.
    layOutUntil(std::numeric_limits<int>::max());
    const int pages = pageCount();
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            device.newPage();
        p.save();
        p.scale(scale, scale);
        paintPage(p, i);
        p.restore();
    }
    p.end();
}

QImage ReportDocument::pageImage(int page, double zoom, bool countFirst) const
{
    m_countFirst = countFirst;
    const auto counted = qScopeGuard([this] { m_countFirst = true; });
    const double dpi = 96.0 * zoom;
    const QSize size(qCeil(m_page.width() * dpi / kDotsPerInch), qCeil(m_page.height() * dpi / kDotsPerInch));
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    const int dpm = qRound(dpi / 0.0254);
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(dpi / kDotsPerInch, dpi / kDotsPerInch);
    paintPage(p, page);
    return img;
}

} // namespace report
