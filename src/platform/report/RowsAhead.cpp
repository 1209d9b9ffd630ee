/*
 * Supplies the painter with finished rows: run() walks the document's lines in order, makes a Row
 * of each row line and queues it in m_ready, where take() collects it. Painted rows return through
 * m_spent. The mutex guards both queues, m_next and the flags, but the document is read without
 * it, so what run() reads there must not change while the thread lives.
 */
#include "platform/report/RowsAhead.h"
#include "platform/report/ReportDocumentParts.h"
#include "platform/report/TextMeasure.h"

namespace report {

void ReportDocument::RowsAhead::run()
{
    // The texts are shaped here, in this thread's own font; the kept
    // shapes go when the thread ends.
    TextShapes shapes;
    const QFont font = m_font;
    TextMeasure measure(m_measureFont);
    const double left = m_doc.body().left();
    const double pad = kCellInset;
    const QList<double>& widths = m_doc.m_widths;
    try {
        for (const Line& line : m_doc.m_lines) {
            if (line.kind != Line::Row)
                continue;
            Row out;
            out.row = line.row;
            out.texts = m_doc.cellsOf(line);
            out.printed = out.texts;
            out.shapes.resize(out.texts.size());
            bool placing = true;
            double x = left;
            for (int c = 0; c < out.texts.size() && c < widths.size(); ++c) {
                // As paintLine paints the cell.
                const double width = widths.at(c) - 2 * pad;
                const QString& text = out.texts.at(c);
                const double cell = x;
                // Moved on before the cell can be skipped, so an empty cell still takes up its
                // width.
                x += widths.at(c);
                if (widths.at(c) <= 0 || text.isEmpty())
                    continue;
                const int at = m_doc.m_columnIndex.at(c);
                const bool wraps = m_doc.m_rows.rows.value(line.row, at).typeId() == QMetaType::QString;
                // As paintLine checks the cell.
                const bool memo = at >= 0 && m_doc.m_rows.types.value(at) == db::dbMemo;
                Row::Cut cut;
                cut.column = c;
                if (cutOf(measure, width, text, wraps, memo || !m_doc.m_lineHasRoom ? 0 : kShortTextLines, &cut.kind,
                          &cut.missing))
                    out.cuts.append(cut);
                if (width <= 0) {
                    // One cell without room inside its padding gives up the placed glyphs of the
                    // whole row; the other cells keep their shapes.
                    placing = false;
                    continue;
                }
                // In the lines the layout measured: the device breaks none.
                const int flags = Qt::AlignTop | alignOf(m_doc.m_tpl.columns.at(c).align);
                if (wraps)
                    out.printed[c] = measure.printed(text, width).text;
                else if (!out.cuts.isEmpty() && out.cuts.last().column == c)
                    out.printed[c] = measure.elided(text, width);
                out.shapes[c] = shapes.shapeOf(font, kNormalShapes, flags, width, out.printed.at(c));
                placing = placing && TextShapes::place(out.placed, out.shapes.at(c), QRectF(cell + pad, 0, width, 1), flags);
            }
            if (!placing)
                out.placed = TextShapes::Placed();
            std::vector<Row> spent;
            std::unique_lock<std::mutex> lock(m_mutex);
            m_makerWaits = true;
            // Has to end on m_stop too, or the destructor would wait forever for a thread held up
            // by a full queue.
            m_changed.wait(lock, [this] { return m_stop || m_ready.size() < kMostReady; });
            m_makerWaits = false;
            if (m_stop)
                break;
            m_ready.push_back(std::move(out));
            m_next = line.row + 1;
            // Swapped out under the lock, but freed at the end of the round, when the lock is
            // released.
            spent.swap(m_spent);
            const bool wake = m_painterWaits;
            lock.unlock();
            if (wake)
                m_changed.notify_all();
        }
    } catch (...) {
        // The rows not made ready are painted as before.
    }
    std::unique_lock<std::mutex> lock(m_mutex);
    // Set after an exception as well: otherwise take() would wait for a row that never comes.
    m_done = true;
    m_changed.notify_all();
    // The rows still to be painted are freed here too, once painted.
    m_changed.wait(lock, [this] { return m_stop; });
    std::vector<Row> ready;
    std::vector<Row> spent;
    ready.swap(m_ready);
    spent.swap(m_spent);
    lock.unlock();
}

} // namespace report
