#pragma once
// The rows of a list made ready for painting on a thread of their own.

#include "platform/report/ReportDocument.h"
#include "platform/report/TextShapes.h"

#include <QFont>
#include <QThread>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace report {

// A list's rows formatted and laid out on a thread of their own while the
// pages are painted, a few pages ahead: the painting thread is left with
// handing the glyphs to the PDF engine, which packs each page as it ends.
// There a row's glyphs are also placed on its line, and its cells checked
// for texts not shown whole: the painting thread only tells whether the
// row's texts fit the height the row has on its page. The rows come in the
// order the pages show them; a row the pages take in parts (taller than a
// page) is painted as before.
struct ReportDocument::RowsAhead {
    struct Row {
        qsizetype row = -1;
        QStringList texts;                // as cellsOf gives them
        QStringList printed;              // the same in the lines they print in
        QList<TextShapes::Shape> shapes;  // per column; empty where drawText paints
        // The row's glyphs at their places on the line, where every cell
        // that shows a text has it shaped in the one font; else none.
        TextShapes::Placed placed;
        // The cells not shown whole, as checkCell notes them, in column order.
        struct Cut {
            int column = 0;
            CutCell::Kind kind = CutCell::Cut;
            double missing = 0;
        };
        QList<Cut> cuts;
    };

    // `font`: the rows' font as the painter has it, for that thread alone.
    RowsAhead(const ReportDocument& doc, const QFont& font) : m_doc(doc), m_font(font), m_measureFont(doc.m_font)
    {
        // A copy of its own for that thread, as the painter's font.
        m_measureFont.setPixelSize(m_measureFont.pixelSize());
        m_doc.m_ahead = this;
        m_thread.reset(QThread::create([this] { run(); }));
        m_thread->start();
    }
    ~RowsAhead()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            handBack();
            for (Row& r : m_taken)
                m_spent.push_back(std::move(r));
            m_stop = true;
        }
        m_changed.notify_all();
        m_thread->wait();
        m_doc.m_ahead = nullptr;
    }
    RowsAhead(const RowsAhead&) = delete;
    RowsAhead& operator=(const RowsAhead&) = delete;

    // A row painted: its memory goes back to the rows' thread, which made it
    // (freed on the painting thread, it cost more time than the thread saved).
    void giveBack(Row&& row) { m_painted.push_back(std::move(row)); }

    // The given row, once ready; none where it is not made ready. A row
    // taken is given back once painted. The rows ready are taken over
    // together, and the painted ones handed back with them: the two threads
    // meet once in many rows.
    std::optional<Row> take(qsizetype row)
    {
        for (;;) {
            // Rows passed over (painted in parts) go back unpainted.
            while (m_takenAt < m_taken.size() && m_taken[m_takenAt].row < row)
                m_painted.push_back(std::move(m_taken[m_takenAt++]));
            if (m_takenAt < m_taken.size()) {
                if (m_taken[m_takenAt].row != row)
                    return std::nullopt;
                return std::optional<Row>(std::move(m_taken[m_takenAt++]));
            }
            std::unique_lock<std::mutex> lock(m_mutex);
            handBack();
            while (m_ready.empty() && !m_done && m_next <= row) {
                m_painterWaits = true;
                m_changed.wait(lock);
                m_painterWaits = false;
            }
            if (m_ready.empty())
                return std::nullopt;
            // The rows taken are all moved out: their room goes back for
            // the next rows, nothing of it freed here.
            m_taken.clear();
            m_takenAt = 0;
            m_taken.swap(m_ready);
            const bool wake = m_makerWaits;
            lock.unlock();
            if (wake)
                m_changed.notify_all();
        }
    }

private:
    // About two pages of rows.
    static constexpr size_t kMostReady = 128;

    // With the lock held: the rows painted go to the rows' thread.
    void handBack()
    {
        if (m_spent.empty())
            m_spent.swap(m_painted);
        else
            for (Row& r : m_painted)
                m_spent.push_back(std::move(r));
        m_painted.clear();
        // Room for the rows painted until the next meeting, made once.
        m_painted.reserve(kMostReady);
    }

    void run();

    const ReportDocument& m_doc;
    const QFont m_font;
    QFont m_measureFont;   // the rows' font as the document measures it, for that thread
    std::unique_ptr<QThread> m_thread;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Row> m_ready;
    std::vector<Row> m_spent;   // painted, to be freed here
    qsizetype m_next = 0;   // the rows before it are made ready
    // The painting thread's own: the rows taken over, the rows painted.
    std::vector<Row> m_taken;   // from m_takenAt on
    size_t m_takenAt = 0;
    std::vector<Row> m_painted;
    bool m_done = false;
    bool m_stop = false;
    bool m_makerWaits = false;     // the rows' thread waits for room
    bool m_painterWaits = false;   // the painting thread waits for a row
};

} // namespace report
