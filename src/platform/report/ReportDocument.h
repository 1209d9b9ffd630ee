#pragma once
// A report laid out on A4 pages: a header on every page (title, print date,
// "Seite n von m", column captions), group headings, detail rows whose long
// texts wrap, totals per group and overall, a chart, and detail pages of
// single records. Pages are laid out in dots of 1/300 inch when first asked
// for, each one onto the end of those before it; the page count comes from a
// pass that measures the rest without keeping their layout, so the first
// page of a long list shows without laying out all of them.

#include "platform/report/ReportData.h"
#include "platform/report/ReportTemplate.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

#include <map>
#include <memory>
#include <tuple>

class QPainter;
class QPagedPaintDevice;

namespace report {

inline constexpr int kDotsPerInch = 300;

struct ColumnSource;
struct TextMeasure;
class TextShapes;

// The text a value shows in a report: the named or custom format when one is
// given, else German numbers and dates, "Ja"/"Nein" for Yes/No, "" for Null.
QString FormatValue(const QVariant& value, const QString& format);

// The columns a file export writes: the list's columns, else the detail
// page's fields and texts, else the chart's category and value.
QList<Column> ExportColumns(const ReportTemplate& tpl);

class ReportDocument {
public:
    // A text the layout could not show whole: a value that stays on one
    // line cut at its cell's edge (painted with an ellipsis at its end), or
    // a text wrapped onto more lines than a row's band gives a short text.
    // A word wider than its cell is broken inside it, not cut.
    struct CutCell {
        enum Kind { Cut, Wrapped } kind = Cut;
        int page = 0;          // 0-based
        QString field;         // the column's field; for other texts what they are ("title", "chart", ...)
        QString caption;       // the column's caption, or the detail label
        QString text;
        double missingDots = 0;   // Cut: how much wider the text is than its room
    };

    ReportDocument(ReportTemplate tpl, ReportRows rows, QDateTime printedAt = QDateTime::currentDateTime());

    const ReportTemplate& reportTemplate() const { return m_tpl; }
    const ReportRows& rows() const { return m_rows; }
    QDateTime printedAt() const { return m_printedAt; }

    int pageCount() const;
    int pagesLaidOut() const { return m_laidOut; }   // pages whose layout is kept so far
    // Whether the pages are counted; until then a page can be shown without
    // the count (see pageImage), and the count made in steps while it is.
    bool pageCountKnown() const { return m_pageCount >= 0; }
    // Counts on over at most `lines` more lines; true once the count is known.
    bool countPages(int lines) const;
    // Whether the report goes on after the page (0-based); lays out up to it.
    bool hasPageAfter(int page) const;
    QSizeF pageSizeDots() const { return m_page; }
    // The chart's categories in the order first met, and the value of each.
    const QStringList& chartCategories() const { return m_chartCategories; }
    const QList<double>& chartValues() const { return m_chartValues; }

    // The cells noted while the pages painted so far were painted, in page
    // order; a page painted again is not noted twice.
    const QList<CutCell>& cutCells() const { return m_cutCells; }
    // The columns' widths as laid out, in dots: the template's widths, each
    // grown to its caption's and values' longest unbreakable part and the
    // gap kept between two columns' texts (where the line cannot hold them
    // all, without a column's few texts whose part is far the widest: they
    // are broken inside it; and without a column's widest texts wherever
    // the list then prints fewer lines); a column whose short texts would
    // wrap is widened to hold the longest on one line, from the room left
    // on the line and then from the columns wider than their longest texts,
    // or than the longest lines their wrapped texts print; longer texts take
    // one line where the page still has room, and then the room no text of
    // a column that wraps nothing uses; then room is moved from column to
    // column wherever the list prints fewer lines, no column below its
    // words and no caption taller for it. A caption is held on one line
    // where that prints fewer lines in all than the rows' texts it wraps (a
    // wrapped caption costs a line on every page).
    const QList<double>& columnWidths() const { return m_widths; }
    // Lays the list out again in the rows' font and at the columns' widths
    // of `other`, a list of the same template over other rows: what these
    // rows print there (a list with a value, at the layout of the list
    // without it).
    void layOutAs(const ReportDocument& other);
    // A chart value as the chart shows it.
    QString chartValueText(double value) const;

    // Paints one page (0-based); the painter's unit is one dot (1/300 inch).
    void paintPage(QPainter& painter, int page) const;
    // Every page onto a PDF writer or printer, scaled to its resolution.
    void paint(QPagedPaintDevice& device) const;
    // One page as a picture, zoom 1.0 is 96 pixels per inch. Without
    // countFirst a page shown before the pages are counted says "Seite n von
    // …" in its header; the page is otherwise the same.
    QImage pageImage(int page, double zoom, bool countFirst = true) const;

    // The group headings and totals as they appear (for the plain-text file).
    struct Line {
        enum Kind { GroupHeading, Row, Total, DetailField, Memo, Picture, Chart, Blank } kind;
        QStringList cells;     // Total: one text per column; others: label, value; Row: see cellsOf
        int level = 0;         // group level of a heading or total, -1 overall
        int row = -1;          // Row: index into rows()
    };
    const QList<Line>& lines() const { return m_lines; }
    // The same with a text's printed lines joined to its paragraphs again.
    QList<Line> paragraphLines() const;
    // A line's texts; a row's cells are formatted here, when asked for.
    QStringList cellsOf(const Line& line) const;

private:
    struct Item {
        int line = -1;       // index into m_lines
        int page = 0;
        double y = 0;
        double height = 0;
        bool pageBreakBefore = false;
        int firstLine = 0;   // a row taller than a page is printed in parts:
        int lineCount = -1;  // these printed lines of its cells (-1: all)
        // A group's heading again at the top of a page the group goes on
        // over, marked as continued.
        bool continued = false;
    };

    // Where a layout has got to: the page and height the next line goes on.
    struct Flow {
        int line = 0;
        int page = 0;
        double y = 0;
    };

    void buildLines();
    void prepareLayout();
    void place(Flow& flow, QList<Item>* items) const;   // the next line
    // Starts the next page, its top naming the groups line `i` goes on in
    // (their headings, outermost first, marked as continued).
    void startPage(Flow& flow, int i, QList<Item>* items) const;
    // The heading at line `heading` as a page it goes on over shows it.
    Line continuedHeading(int heading) const;
    // How much of a page the headings startPage puts above line `i` take.
    double continuedHeight(int i) const;
    double continuedHeadingHeight(int heading) const;
    // The height of the lines after line i (`height` tall) that go on its
    // page with it.
    double keptWith(int i, double height) const;
    void layOutUntil(int page) const;
    double measure(const Line& line) const;
    void paintHeader(QPainter& p, int page) const;
    void paintLine(QPainter& p, const Line& line, double y, double height, int firstLine = 0, int lineCount = -1) const;
    void paintChart(QPainter& p, const QRectF& area, int first, int count) const;
    void computeChart();
    double chartRowHeight() const;
    // `overfull`, if given, is set where the fit taken breaks words a
    // smaller size could hold: the columns' unbreakable parts need more than
    // the line (a column's long texts left out), or ordinary words break
    // inside themselves in more than a rare few rows.
    // `smallest`: the rows are set in the smallest size; no smaller one
    // can hold the columns' words side by side.
    QList<double> computeColumnWidths(bool* overfull = nullptr, bool smallest = false) const;
    // What the columns are measured from: the rows, each column's field,
    // format and caption, the totals, the fonts and the page's line.
    ColumnSource columnSource() const;
    // The room the widest line column `c` prints at `width` needs (its
    // width and the ink of its last letter), its caption's included: no
    // narrower than `least`; -1 where it has too many texts, or too many
    // that wrap, to tell quickly. The first line found as wide as `enough`
    // or wider ends the search.
    // Texts whose widest part needs more room than `partLimit` are broken
    // inside it and not looked at.
    double printedWidth(int c, double width, double least, double enough, double partLimit) const;
    double printedWidthOnce(int c, double width, double least, double enough, double partLimit) const;
    // printedWidth's answers while the columns are fitted.
    mutable std::map<std::tuple<int, double, double>, double> m_printedWidths;
    // A column's texts as printedWidth looks at them, each distinct text at
    // its first row, in the rows' order (read once), with what it
    // measures of each in the rows' font (once for each font): each shown
    // text, its widest part and its line by the characters' advances with
    // the ink of its last one.
    struct PrintedText {
        QString shown;
        double part = -1;   // < 0: not measured yet
        double rough = 0;
        bool breaks = false;   // it has line ends
    };
    struct PrintedTexts {
        bool read = false;
        bool tooMany = false;   // more texts than are looked at
        QFont measuredIn;
        std::vector<PrintedText> texts;
    };
    mutable std::vector<PrintedTexts> m_printedTexts;
    PrintedTexts& printedTextsOf(int c) const;
    // A column that wraps texts of its own but prints no line as wide as it
    // is gives the rest to the columns whose short texts it keeps on one line.
    void giveUnusedRoom(QList<double>& widths, const QList<double>& need, const QList<double>& fixed,
                        const QList<double>& wanted, const QList<double>& oneLine,
                        const QList<QList<int>>& shortTexts, const QList<double>& partLimits) const;
    void noteCell(int page, CutCell::Kind kind, const QString& field, const QString& caption, const QString& text,
                  double missing = 0) const;
    // Notes a text painted into a cell of the given width: a part that cannot
    // break wider than the cell is cut; a wrapping text that takes more than
    // maxLines lines (0: any number) is wrapped beyond its band.
    void checkCell(int page, TextMeasure& m, double width, const QString& text, bool wraps, int maxLines,
                   const QString& field, const QString& caption) const;
    QList<double> cellWidths(const Line& line) const;
    double mm(double millimetres) const { return millimetres * kDotsPerInch / 25.4; }
    QRectF body() const;

    ReportTemplate m_tpl;
    ReportRows m_rows;
    QDateTime m_printedAt;
    QSizeF m_page;
    QFont m_font, m_bold, m_title;
    std::shared_ptr<struct TextMeasure> m_fontMetrics, m_boldMetrics;
    std::shared_ptr<TextShapes> m_shapes;   // the rows' texts, each shaped once for a PDF
    QList<double> m_widths;   // of the columns, in dots
    QList<int> m_columnIndex; // of the columns in the rows' fields
    QStringList m_chartCategories;
    QList<double> m_chartValues;
    QList<QColor> m_chartColours;   // per category
    double m_chartMax = 0, m_chartSum = 0;
    double m_chartLabelWidth = 0;   // of the widest category, in dots
    QList<Line> m_lines;
    QList<bool> m_breakBefore;   // per line
    QList<int> m_headingOf;      // per line: the group heading it comes under, -1 none (empty without groups)
    mutable QHash<int, double> m_continuedHeights;   // of the headings, continued (see continuedHeight)
    mutable int m_continuedOf = -1;                  // the heading continuedHeight last summed up to,
    mutable double m_continuedSum = 0;               // and that sum
    // Laid out on demand: the items of the pages up to m_laidOut, in page order.
    mutable QList<Item> m_items;
    mutable Flow m_flow;
    mutable int m_laidOut = 0;
    mutable int m_pageCount = -1;   // -1 until counted
    mutable Flow m_countFlow;       // where a count in steps has got to
    mutable bool m_countFirst = true;   // while a page paints: whether its header waits for the count
    double m_headerHeight = 0;
    bool m_wholeChartValues = false;   // a chart of counts or of whole numbers shows no decimals
    // The columns leave room on the line: a short text wrapped onto more
    // lines than a row's band gives it could have had that room.
    bool m_lineHasRoom = false;
    mutable QList<CutCell> m_cutCells;
    mutable int m_notingPage = -1;     // the page whose cells are noted now; -1: none
    mutable QList<bool> m_pagesNoted;
    // The header's texts and sizes the same on every page.
    QString m_printedText;      // "Druckdatum: ..."
    double m_titleHeight = 0, m_dateHeight = 0, m_titleWidth = 0;
    // While paint() paints a list: the rows' texts made ready on another thread.
    struct RowsAhead;
    mutable RowsAhead* m_ahead = nullptr;
};

} // namespace report

// Lines move in memory as a whole when the list of them grows.
Q_DECLARE_TYPEINFO(report::ReportDocument::Line, Q_RELOCATABLE_TYPE);
