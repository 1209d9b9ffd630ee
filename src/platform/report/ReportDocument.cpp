#include "platform/report/ReportDocument.h"
#include "platform/report/TextShapes.h"

#include "platform/db/TextOrder.h"
#include "platform/vb/Vb.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QThread>
#include <QtMath>

#include <algorithm>
#include <array>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace report {

namespace {

constexpr double kMarginMm = 15;
constexpr double kLabelWidthMm = 45;
// The fonts' numbers in the document's kept text shapes.
constexpr int kNormalShapes = 0;
constexpr int kBoldShapes = 1;
constexpr int kTitleShapes = 2;

// Measures text as it will be painted: fonts are sized in dots, so one
// reference device at the layout's resolution serves every output.
const QPaintDevice* reference()
{
    static QImage image = [] {
        QImage i(8, 8, QImage::Format_RGB32);
        const int dpm = qRound(kDotsPerInch / 0.0254);
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    return &image;
}

// The rows' font, and the smallest it is set to fit a line.
constexpr double kRowPoints = 9;
constexpr double kSmallestPoints = 7;

// The space between the texts of two neighbouring columns, whatever their
// alignment: each cell keeps half of it free at either side.
constexpr double kColumnGapMm = 3;
constexpr double kCellInset = kColumnGapMm / 2 * kDotsPerInch / 25.4;   // in dots

// A short text is one whose line takes at most this share of the line: its
// column is widened to hold it on one line before any row wraps.
constexpr double kShortTextShare = 0.4;
// The steps in which short texts are counted by their width: half a millimetre.
constexpr double kWidthStep = 0.5 * kDotsPerInch / 25.4;

QFont fontOf(double points, bool bold)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(qRound(points * kDotsPerInch / 72.0));
    f.setBold(bold);
    return f;
}

} // namespace

// Text widths of one font. A line that clearly fits or clearly does not is
// told by the sum of its characters' advances, which needs no shaping; only
// lines near the width are measured exactly.
struct TextMeasure {
    explicit TextMeasure(const QFont& font) : fm(font, const_cast<QPaintDevice*>(reference())), lineHeight(fm.height())
    {
        std::fill(std::begin(latin), std::end(latin), -1.0);
    }
    QFontMetricsF fm;
    qreal lineHeight;   // of one line: fm.height()
    QHash<char16_t, qreal> advances;
    qreal latin[256];   // the common characters without a hash look-up; < 0: not measured yet

    qreal advance(QChar c)
    {
        const char16_t u = c.unicode();
        if (u < 256) {
            qreal& a = latin[u];
            if (a < 0)
                a = fm.horizontalAdvance(c);
            return a;
        }
        auto it = advances.find(u);
        if (it == advances.end())
            it = advances.insert(c.unicode(), fm.horizontalAdvance(c));
        return it.value();
    }

    qreal estimate(const QString& text)
    {
        qreal sum = 0;
        for (const QChar c : text)
            sum += advance(c);
        return sum;
    }

    // Whether a line is clearly no wider than `room`: kerning narrows a line
    // against its characters' advances, it does not widen it by a twentieth.
    bool clearlyFits(const QString& text, qreal room) { return estimate(text) <= room * 0.95; }

    // The exact width of a line, shaped once: a list repeats its dates,
    // accounts and categories on every page.
    qreal width(const QString& text)
    {
        auto it = widths.constFind(text);
        if (it != widths.constEnd())
            return *it;
        if (widths.size() >= kMostWidths)
            widths.clear();
        const qreal w = fm.horizontalAdvance(text);
        widths.insert(text, w);
        return w;
    }
    static constexpr qsizetype kMostWidths = 50000;
    QHash<QString, qreal> widths;
    // Heights of texts wrapped at a width, as textHeight gives them.
    static constexpr qsizetype kMostHeights = 50000;
    QHash<std::pair<double, QString>, qreal> heights;

    // The widest run a line cannot break inside (between blanks, or after a
    // hyphen or slash before a letter) and the widest line of a text, by the
    // characters' advances.
    struct Room {
        qreal part = 0;
        qreal line = 0;
    };
    Room roomOf(const QString& text)
    {
        prepareLatin();
        Room r;
        roomBy(text, r, [this](QChar c, qreal& a) {
            a = advance(c);
            return true;
        });
        return r;
    }
    // The same from the common characters' tables alone, false for a text
    // with another character: safe on several threads at once after
    // prepareLatin.
    bool latinRoomOf(const QString& text, Room& r) const
    {
        return roomBy(text, r, [](QChar, qreal&) { return false; });
    }
    void prepareLatin()
    {
        if (!latinKnown)
            knowLatin();
    }

private:
    // What a character is to roomOf, for the common characters: the text
    // walk then needs no test beyond a table's entry.
    enum : quint8 { kPlain, kLineEnd, kSpace, kBreakAfter };
    quint8 latinKind[256];
    bool latinKnown = false;
    template <typename Other>
    bool roomBy(const QString& text, Room& r, Other other) const
    {
        qreal run = 0, line = 0;
        const QChar* chars = text.constData();
        const qsizetype n = text.size();
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t u = chars[i].unicode();
            const quint8 kind = u < 256 ? latinKind[u] : quint8(QChar::isSpace(u) ? kSpace : kPlain);
            if (kind == kLineEnd) {
                r.line = qMax(r.line, line);
                r.part = qMax(r.part, run);
                line = run = 0;
                continue;
            }
            qreal a;
            if (u < 256)
                a = latin[u];
            else if (!other(chars[i], a))
                return false;
            line += a;
            if (kind == kSpace) {
                r.part = qMax(r.part, run);
                run = 0;
            } else {
                run += a;
                if (kind == kBreakAfter && i + 1 < n && chars[i + 1].isLetter()) {
                    r.part = qMax(r.part, run);
                    run = 0;
                }
            }
        }
        r.line = qMax(r.line, line);
        r.part = qMax(r.part, run);
        return true;
    }
    void knowLatin()
    {
        for (int u = 0; u < 256; ++u) {
            const QChar c{char16_t(u)};
            advance(c);
            latinKind[u] = c == QLatin1Char('\n') || c == QLatin1Char('\r')   ? kLineEnd
                           : c.isSpace()                                        ? kSpace
                           : c == QLatin1Char('-') || c == QLatin1Char('/') ? kBreakAfter
                                                                             : kPlain;
        }
        latinKnown = true;
    }
};

namespace {

// The height of a text wrapped at `width`, laid out exactly.
double laidOutHeight(TextMeasure& m, double width, const QString& text)
{
    const QFontMetricsF& fm = m.fm;
    if (!text.contains(QLatin1Char('\n'))) {
        const qreal rough = m.estimate(text);
        if (rough > width * 1.05)
            return fm.boundingRect(QRectF(0, 0, qMax(1.0, width), 1e7), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text)
                .height();
    }
    // Most cells hold one short line: no need to lay the text out.
    if (!text.contains(QLatin1Char('\n')) && fm.horizontalAdvance(text) <= width)
        return m.lineHeight;
    return fm.boundingRect(QRectF(0, 0, qMax(1.0, width), 1e7), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text)
        .height();
}

double textHeight(TextMeasure& m, double width, const QString& text)
{
    if (text.isEmpty() || (!text.contains(QLatin1Char('\n')) && m.estimate(text) <= width * 0.95))
        return m.lineHeight;
    // A list measures its rows twice (counting the pages, then laying them
    // out) and repeats its accounts and categories: each text near or over
    // its width is laid out once.
    const std::pair<double, QString> key(width, text);
    auto it = m.heights.constFind(key);
    if (it != m.heights.constEnd())
        return *it;
    if (m.heights.size() >= TextMeasure::kMostHeights)
        m.heights.clear();
    const double h = laidOutHeight(m, width, text);
    m.heights.insert(key, h);
    return h;
}

// The parts of a text a wrapped line cannot break inside, by the same
// line-break rules the painter wraps by.
QStringList unbreakableParts(const QString& text)
{
    QStringList parts;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    qsizetype start = 0;
    for (qsizetype at = finder.toNextBoundary(); at != -1; at = finder.toNextBoundary()) {
        const QString part = text.mid(start, at - start).trimmed();
        if (!part.isEmpty())
            parts.append(part);
        start = at;
    }
    return parts;
}

// A short text of a row takes at most this many lines while the line has
// room left; more is a sign of a column too narrow for it. Memos take what
// they need, and so does a text where the columns fill the line.
constexpr int kShortTextLines = 2;

bool isWholeNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// Fields of numbers: whole ones, amounts and fractions.
bool isNumberField(db::FieldType type)
{
    switch (type) {
    case db::dbByte:
    case db::dbInteger:
    case db::dbLong:
    case db::dbCurrency:
    case db::dbSingle:
    case db::dbDouble:
        return true;
    default:
        return false;
    }
}

bool isWholeNumberField(db::FieldType type)
{
    return type == db::dbByte || type == db::dbInteger || type == db::dbLong;
}

// Whether a number shows as a number in this format: not as a date, a time
// or a word such as "Ja".
bool showsAsNumber(const QString& format)
{
    if (format.isEmpty())
        return true;
    for (const char* name : {"General Number", "Currency", "Fixed", "Standard", "Percent", "Scientific"})
        if (format.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    // A pattern of its own: digits, and no letters of a date or time.
    if (!format.contains(QLatin1Char('0')) && !format.contains(QLatin1Char('#')))
        return false;
    for (const QChar c : format)
        if (QStringLiteral("dDmMyYhHnNsSwWqQ").contains(c))
            return false;
    return true;
}

// A format of whole numbers without grouping ("0", "#######0").
bool isUngroupedWholeFormat(const QString& format)
{
    if (format.isEmpty())
        return false;
    for (const QChar c : format)
        if (c != QLatin1Char('0') && c != QLatin1Char('#'))
            return false;
    return true;
}

double sumOf(const QList<double>& values)
{
    double sum = 0;
    for (double v : values)
        sum += v;
    return sum;
}

// How much the columns have beyond the given widths.
double roomBeyond(const QList<double>& widths, const QList<double>& floor)
{
    double room = 0;
    for (int c = 0; c < widths.size(); ++c)
        room += qMax(0.0, widths.at(c) - floor.at(c));
    return room;
}

// Widens the columns narrower than they want (short texts of theirs would
// wrap), from `free` room and then from the columns wider than they want (in
// proportion to what they have beyond it): step by step, each time where the
// room keeps most texts from wrapping for its width (`shortTexts`: a
// column's short texts by their width on one line, in steps of kWidthStep).
// Returns the free room no widening took.
double widenForShortTexts(QList<double>& widths, const QList<double>& wanted, const QList<QList<int>>& shortTexts,
                          double free)
{
    const int n = int(widths.size());
    for (;;) {
        const double room = free + roomBeyond(widths, wanted);
        // The widening that keeps most texts on one line for its width.
        int best = -1;
        double bestWidth = 0, bestGain = 0;
        for (int c = 0; c < n; ++c) {
            if (wanted.at(c) <= widths.at(c))
                continue;
            const QList<int>& texts = shortTexts.at(c);
            int kept = 0;
            for (int step = qMax(0, qFloor(widths.at(c) / kWidthStep)); step < texts.size(); ++step) {
                const double width = qMin(wanted.at(c), step * kWidthStep);
                if (width <= widths.at(c) || texts.at(step) == 0)
                    continue;
                if (width - widths.at(c) > room)
                    break;
                kept += texts.at(step);
                const double gain = kept / (width - widths.at(c));
                if (gain > bestGain) {
                    best = c;
                    bestWidth = width;
                    bestGain = gain;
                }
            }
        }
        if (best < 0)
            return free;
        double lack = bestWidth - widths.at(best);
        const double fromLine = qMin(free, lack);
        free -= fromLine;
        lack -= fromLine;
        const double beyondWanted = roomBeyond(widths, wanted);
        if (lack > 0 && beyondWanted > 0)
            for (int d = 0; d < n; ++d)
                if (d != best)
                    widths[d] -= qMax(0.0, widths.at(d) - wanted.at(d)) * qMin(1.0, lack / beyondWanted);
        widths[best] = bestWidth;
    }
}

// Fits columns no narrower than they need onto a line that holds every
// need. Where they are wider than the line, those wider than they want give
// way first; where that is not enough, every column starts from its need. The
// columns narrower than they want are then widened for their short texts
// from the room left on the line (widenForShortTexts).
void fitColumnsToLine(QList<double>& widths, const QList<double>& need, const QList<double>& wanted,
                      const QList<QList<int>>& shortTexts, double available)
{
    const int n = int(widths.size());
    double total = sumOf(widths);
    if (total > available) {
        double excess = total - available;
        const double beyondWanted = roomBeyond(widths, wanted);
        if (beyondWanted > 0) {
            const double share = qMin(1.0, excess / beyondWanted);
            for (int c = 0; c < n; ++c)
                widths[c] -= qMax(0.0, widths.at(c) - wanted.at(c)) * share;
            excess -= qMin(excess, beyondWanted);
        }
        if (excess > 0) {
            // Every column at its need, and the rest of the line shared out
            // below as the short texts are best served.
            widths = need;
        }
        total = sumOf(widths);
    }
    widenForShortTexts(widths, wanted, shortTexts, qMax(0.0, available - total));
}

// Widens columns towards their one-line widths with the room given, those
// nearest to it first.
void widenNearestFirst(QList<double>& widths, const QList<double>& oneLine, double spare)
{
    QList<int> order;
    for (int c = 0; c < widths.size(); ++c)
        if (oneLine.at(c) > widths.at(c))
            order.append(c);
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return oneLine.at(a) - widths.at(a) < oneLine.at(b) - widths.at(b); });
    for (int c : order) {
        if (spare <= 0)
            break;
        const double give = qMin(spare, oneLine.at(c) - widths.at(c));
        widths[c] += give;
        spare -= give;
    }
}

Qt::Alignment alignOf(Align a)
{
    switch (a) {
    case Align::Right: return Qt::AlignRight;
    case Align::Center: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

QString defaultCaption(Aggregate a)
{
    switch (a) {
    case Aggregate::Count: return QStringLiteral("Anzahl");
    case Aggregate::Average: return QStringLiteral("Durchschnitt");
    default: return QStringLiteral("Summe");
    }
}

struct Accumulator {
    double sum = 0;
    qint64 values = 0;
    qint64 rows = 0;

    void add(const QVariant& v, bool countRows)
    {
        ++rows;
        if (countRows || !v.isValid() || v.isNull())
            return;
        bool ok = true;
        double d = 0;
        // The stored kinds of numbers read directly; anything else converted.
        switch (v.typeId()) {
        case QMetaType::Double: d = *static_cast<const double*>(v.constData()); break;
        case QMetaType::Int: d = double(*static_cast<const int*>(v.constData())); break;
        case QMetaType::LongLong: d = double(*static_cast<const qlonglong*>(v.constData())); break;
        default: d = v.toDouble(&ok); break;
        }
        if (ok) {
            sum += d;
            ++values;
        }
    }
    QVariant result(const Total& t) const
    {
        switch (t.function) {
        case Aggregate::Count: return t.field.isEmpty() ? rows : values;
        case Aggregate::Average: return values ? QVariant(sum / double(values)) : QVariant();
        default: return sum;
        }
    }
};

// A total in its own format, else its column's; a count, and a sum of a
// field of whole numbers, without decimals. Whole numbers are grouped by
// thousands (60.167), also where the format gives digits alone.
QString formatTotal(const QVariant& v, const Total& t, const ReportTemplate& tpl, bool wholeField)
{
    const QString grouped = QStringLiteral("#,##0");
    QString format = t.format;
    if (format.isEmpty() && t.function == Aggregate::Count)
        format = grouped;
    for (int c = 0; c < tpl.columns.size() && format.isEmpty(); ++c)
        if (tpl.columns.at(c).field.compare(t.field, Qt::CaseInsensitive) == 0)
            format = tpl.columns.at(c).format;
    if (format.isEmpty())
        format = wholeField && t.function == Aggregate::Sum ? grouped : QStringLiteral("Standard");
    return vb::Format(v, isUngroupedWholeFormat(format) ? grouped : format);
}

// Whether a row stays in the group: texts are the same when the database
// layer's order holds them equal (its comparison, as the rows were sorted).
bool sameGroup(const QVariant& a, const QVariant& b)
{
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
        return db::CompareText(a.toString(), b.toString()) == 0;
    return a == b;
}

} // namespace

QString FormatValue(const QVariant& value, const QString& format)
{
    if (!value.isValid() || value.isNull())
        return {};
    // The commonest cell of long lists, done directly: a plain date.
    if (value.typeId() == QMetaType::QDate && (format.isEmpty() || format == QLatin1String("Short Date")))
        return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    if (!format.isEmpty())
        return vb::Format(value, format);
    switch (value.typeId()) {
    case QMetaType::QDate:
        return vb::Format(value, QStringLiteral("Short Date"));
    case QMetaType::QDateTime:
        return vb::Format(value, value.toDateTime().time() == QTime(0, 0) ? QStringLiteral("Short Date")
                                                                          : QStringLiteral("General Date"));
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("Ja") : QStringLiteral("Nein");
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return vb::CStr(value);
    default:
        return value.toString();
    }
}

QList<Column> ExportColumns(const ReportTemplate& tpl)
{
    if (!tpl.columns.isEmpty())
        return tpl.columns;
    QList<Column> out;
    if (tpl.detail) {
        for (const DetailField& f : tpl.detail->fields)
            out.append({f.label.isEmpty() ? f.field : f.label, f.field, 40, f.format, Align::Left});
        for (const DetailField& f : tpl.detail->memos)
            out.append({f.label.isEmpty() ? f.field : f.label, f.field, 80, f.format, Align::Left});
    } else if (tpl.chart) {
        out.append({tpl.chart->category, tpl.chart->category, 60, QString(), Align::Left});
        if (!tpl.chart->value.isEmpty())
            out.append({tpl.chart->value, tpl.chart->value, 30, QString(), Align::Right});
    }
    return out;
}

ReportDocument::ReportDocument(ReportTemplate tpl, ReportRows rows, QDateTime printedAt)
    : m_tpl(std::move(tpl)), m_rows(std::move(rows)), m_printedAt(std::move(printedAt))
{
    m_page = m_tpl.landscape ? QSizeF(mm(297), mm(210)) : QSizeF(mm(210), mm(297));
    const auto setRowFont = [this](double points) {
        m_font = fontOf(points, false);
        m_bold = fontOf(points, true);
        m_fontMetrics = std::make_shared<TextMeasure>(m_font);
        m_boldMetrics = std::make_shared<TextMeasure>(m_bold);
    };
    setRowFont(kRowPoints);
    m_title = fontOf(14, true);
    m_shapes = std::make_shared<TextShapes>();
    for (Column& c : m_tpl.columns) {
        m_columnIndex.append(m_rows.indexOf(c.field));
        // A column of numbers goes to the right unless its template says
        // otherwise: digits line up under each other and under their
        // caption and totals, and a count keeps away from the date before it.
        if (!c.alignGiven && m_columnIndex.last() >= 0
            && isNumberField(m_rows.types.value(m_columnIndex.last(), db::dbText)) && showsAsNumber(c.format))
            c.align = Align::Right;
    }
    buildLines();
    // After the lines: the totals' values have their room too. Where the
    // columns' words and numbers do not fit the line side by side, the rows
    // are set half a point smaller at a time, down to the smallest size,
    // before any of them is cut.
    for (double points = kRowPoints;; points -= 0.5) {
        bool overfull = false;
        m_widths = computeColumnWidths(&overfull);
        if (!overfull || points - 0.5 < kSmallestPoints)
            break;
        setRowFont(points - 0.5);
    }
    double used = 0;
    for (double w : m_widths)
        used += w;
    m_lineHasRoom = !m_widths.isEmpty() && used < m_page.width() - 2 * mm(kMarginMm) - mm(1);
    prepareLayout();
}

QRectF ReportDocument::body() const
{
    const double top = mm(kMarginMm) + m_headerHeight + mm(2);
    return QRectF(mm(kMarginMm), top, m_page.width() - 2 * mm(kMarginMm), m_page.height() - mm(kMarginMm) - top);
}

QList<double> ReportDocument::computeColumnWidths(bool* overfull) const
{
    const int n = int(m_tpl.columns.size());
    QList<double> widths;
    for (const Column& c : m_tpl.columns)
        widths.append(mm(c.widthMm));
    const double available = m_page.width() - 2 * mm(kMarginMm);
    if (n == 0)
        return widths;
    // What each column needs so that nothing is cut (its caption's and its
    // values' widest unbreakable part), and what holds each value on one line.
    // A little more than the characters' advances: kerning and rounding; and
    // the gap between two columns' texts.
    const double pad = 2 * kCellInset + 3;
    auto room = [pad](qreal w) { return w * 1.02 + pad; };
    // A short text's line: at most a share of the line.
    const double shortLine = available * kShortTextShare;
    // `fixed` is what never wraps (captions' words, numbers, dates); where
    // the line cannot hold every column's need, texts' longest words give
    // way first (and are noted as cut). `wanted` holds the column's longest
    // short text on one line; `shortTexts` counts a column's short texts
    // (the rows' and its caption) by the width they take on one line, in
    // steps of kWidthStep.
    QList<double> need(n, 0), fixed(n, 0), oneLine(n, 0), wanted(n, 0);
    const int steps = qCeil(shortLine / kWidthStep) + 1;
    QList<QList<int>> shortTexts(n);
    // A caption is printed on every page: on one line it counts as much as
    // a text in every page's rows.
    const double rowsPerPage = qMax(1.0, (m_page.height() - 2 * mm(kMarginMm) - mm(25)) / (m_fontMetrics->lineHeight + mm(0.8)));
    const int captionWeight = qMax(1, qCeil(double(m_rows.rows.size()) / rowsPerPage));
    // Each column's caption and texts by the width they take on one line
    // (a text with the rows that share it), to count the lines a fit prints.
    QList<double> captionLine(n, 0);
    QList<int> captionStep(n, -1);
    QList<QList<std::pair<double, qsizetype>>> textLines(n);
    for (int c = 0; c < n; ++c) {
        const TextMeasure::Room caption = m_boldMetrics->roomOf(m_tpl.columns.at(c).caption);
        fixed[c] = room(caption.part);
        captionLine[c] = caption.line + pad;
        // The caption is a short text too: on one line where it can be.
        if (caption.line + pad <= shortLine) {
            wanted[c] = caption.line + pad;
            shortTexts[c].resize(steps);
            captionStep[c] = qCeil(wanted.at(c) / kWidthStep);
            shortTexts[c][captionStep.at(c)] += captionWeight;
        }
    }
    // The rows' values are walked row after row, every column at once (a
    // row's values lie side by side, so the rows are read from memory once),
    // a long list in a few ranges of rows on threads of their own. A range
    // measures by the common characters' tables alone and leaves to this
    // thread what needs the font: texts of other characters, and the values
    // shown formatted. Joined in the rows' order, the ranges give what one
    // walk gives: the widest, the counts, the first extremes and samples.
    struct Place {
        const QChar* data = nullptr;
        qsizetype size = -1;
        int step = -1;   // its short texts' step; -1 none, -2 left to this thread
        qsizetype line = -1;   // its entry in the part's textLines
    };
    constexpr int kPlaceBits = 10;
    constexpr int kOtherText = -2;
    constexpr int kMostSamples = 200;
    struct Part {
        double need = 0, oneLine = 0, wanted = 0;
        QList<int> shortTexts;   // as shortTexts[c]
        std::vector<std::pair<double, qsizetype>> textLines;   // as textLines[c]
        // Numbers: the smallest and the largest are the widest. A number
        // that compares with none (NaN) counts only as a range's first.
        const QVariant* leadingNaN = nullptr;
        bool anyNumber = false, anyValue = false;
        double low = 0, high = 0;
        const QVariant *lowValue = nullptr, *highValue = nullptr;
        // Other values (dates, Yes/No) are alike in width: the first few tell.
        std::vector<const QVariant*> samples;
        std::vector<const QString*> otherTexts;   // every row's
        // A text many rows share is measured once and then only counted:
        // the database layer makes a column's repeated texts once and the
        // rows keep them alive, so the same characters' place and length
        // are the same text.
        std::vector<Place> seen;
    };
    struct Walk {
        int c = 0;
        int at = 0;
        bool texts = false;   // shown as they are
    };
    std::vector<Walk> walks;
    for (int c = 0; c < n; ++c)
        if (m_columnIndex.at(c) >= 0)
            walks.push_back(Walk{c, m_columnIndex.at(c), m_tpl.columns.at(c).format.isEmpty()});
    // A text's room: its widest part and line, and as a short text its
    // step. The characters' advances are no less than the shaped line:
    // room to spare is not held back for kerning.
    auto addText = [&](Part& part, const TextMeasure::Room& t, qsizetype& line) {
        // Texts of one width in a row (numbers of a kind, codes) share an entry.
        if (part.textLines.empty() || part.textLines.back().first != t.line + pad)
            part.textLines.push_back({t.line + pad, 0});
        ++part.textLines.back().second;
        line = qsizetype(part.textLines.size()) - 1;
        part.need = qMax(part.need, room(t.part));
        part.oneLine = qMax(part.oneLine, room(t.line));
        if (t.line + pad > shortLine)
            return -1;
        part.wanted = qMax(part.wanted, t.line + pad);
        part.shortTexts.resize(steps);
        const int step = qCeil((t.line + pad) / kWidthStep);
        ++part.shortTexts[step];
        return step;
    };
    TextMeasure& rowFont = *m_fontMetrics;
    rowFont.prepareLatin();
    const RowTable& table = m_rows.rows;
    auto walkRows = [&](qsizetype from, qsizetype to, std::vector<Part>& parts) {
        parts.resize(walks.size());
        for (size_t i = 0; i < walks.size(); ++i)
            if (walks[i].texts)
                parts[i].seen.resize(size_t(1) << kPlaceBits);
        for (qsizetype r = from; r < to; ++r) {
            for (size_t i = 0; i < walks.size(); ++i) {
                const Walk& w = walks[i];
                Part& part = parts[i];
                const QVariant& v = table.value(r, w.at);
                if (!v.isValid() || v.isNull())
                    continue;
                const int type = v.typeId();
                if (type == QMetaType::QString && w.texts) {
                    const QString& text = *static_cast<const QString*>(v.constData());
                    Place& place =
                        part.seen[size_t((quint64(quintptr(text.constData())) * 0x9E3779B97F4A7C15ull) >> (64 - kPlaceBits))];
                    if (place.data != text.constData() || place.size != text.size()) {
                        TextMeasure::Room t;
                        place = Place{text.constData(), text.size(), kOtherText, -1};
                        if (rowFont.latinRoomOf(text, t))
                            place.step = addText(part, t, place.line);
                    } else if (place.step != kOtherText) {
                        ++part.textLines[size_t(place.line)].second;
                        if (place.step >= 0)
                            ++part.shortTexts[place.step];
                    }
                    if (place.step == kOtherText)
                        part.otherTexts.push_back(&text);
                } else if (type == QMetaType::Double || type == QMetaType::Float || isWholeNumber(v)) {
                    const double d = v.toDouble();
                    if (std::isnan(d)) {
                        if (!part.anyValue)
                            part.leadingNaN = &v;
                    } else {
                        if (!part.anyNumber || d < part.low) {
                            part.low = d;
                            part.lowValue = &v;
                        }
                        if (!part.anyNumber || d > part.high) {
                            part.high = d;
                            part.highValue = &v;
                        }
                        part.anyNumber = true;
                    }
                    part.anyValue = true;
                } else if (part.samples.size() < size_t(kMostSamples)) {
                    part.samples.push_back(&v);
                }
            }
        }
    };
    const qsizetype rowCount = table.size();
    const int ranges = rowCount < 16384 ? 1 : qBound(1, QThread::idealThreadCount(), 4);
    std::vector<std::vector<Part>> parts(static_cast<size_t>(ranges));
    {
        std::vector<std::thread> threads;
        std::vector<std::exception_ptr> failed(static_cast<size_t>(ranges));
        const auto rangeOf = [&](int i) { return rowCount * i / ranges; };
        for (int i = 1; i < ranges; ++i)
            threads.emplace_back([&, i] {
                try {
                    walkRows(rangeOf(i), rangeOf(i + 1), parts[size_t(i)]);
                } catch (...) {
                    failed[size_t(i)] = std::current_exception();
                }
            });
        try {
            walkRows(0, rangeOf(1), parts[0]);
        } catch (...) {
            failed[0] = std::current_exception();
        }
        for (std::thread& t : threads)
            t.join();
        for (const std::exception_ptr& e : failed)
            if (e)
                std::rethrow_exception(e);
    }
    for (size_t i = 0; i < walks.size(); ++i) {
        const int c = walks[i].c;
        const QString& format = m_tpl.columns.at(c).format;
        bool anyNumber = false, locked = false;
        double low = 0, high = 0;
        const QVariant *lowValue = nullptr, *highValue = nullptr;
        int sampled = 0;
        Part others;
        others.seen.resize(size_t(1) << kPlaceBits);
        auto join = [&](const Part& part) {
            need[c] = qMax(need.at(c), part.need);
            oneLine[c] = qMax(oneLine.at(c), part.oneLine);
            wanted[c] = qMax(wanted.at(c), part.wanted);
            if (!part.shortTexts.isEmpty()) {
                shortTexts[c].resize(steps);
                for (int s = 0; s < steps; ++s)
                    shortTexts[c][s] += part.shortTexts.at(s);
            }
            for (const auto& entry : part.textLines)
                textLines[c].append(entry);
        };
        for (const std::vector<Part>& range : parts) {
            const Part& part = range[i];
            join(part);
            // Texts of other characters, measured here.
            for (const QString* text : part.otherTexts) {
                Place& place =
                    others.seen[size_t((quint64(quintptr(text->constData())) * 0x9E3779B97F4A7C15ull) >> (64 - kPlaceBits))];
                if (place.data != text->constData() || place.size != text->size()) {
                    place = Place{text->constData(), text->size(), -1, -1};
                    place.step = addText(others, rowFont.roomOf(*text), place.line);
                } else {
                    ++others.textLines[size_t(place.line)].second;
                    if (place.step >= 0)
                        ++others.shortTexts[place.step];
                }
            }
            // The extremes as one walk finds them: the first of equals, and
            // nothing after a first number that compares with none.
            if (!anyNumber && !locked && part.leadingNaN) {
                locked = true;
                lowValue = highValue = part.leadingNaN;
            }
            if (!locked && part.anyNumber) {
                if (!anyNumber || part.low < low) {
                    low = part.low;
                    lowValue = part.lowValue;
                }
                if (!anyNumber || part.high > high) {
                    high = part.high;
                    highValue = part.highValue;
                }
                anyNumber = true;
            }
            for (const QVariant* v : part.samples) {
                if (sampled >= kMostSamples)
                    break;
                ++sampled;
                const qreal width = room(rowFont.estimate(FormatValue(*v, format)));
                fixed[c] = qMax(fixed.at(c), width);
                oneLine[c] = qMax(oneLine.at(c), width);
            }
        }
        join(others);
        if (lowValue)
            for (const QVariant* v : {lowValue, highValue}) {
                const qreal width = room(rowFont.estimate(FormatValue(*v, format)));
                fixed[c] = qMax(fixed.at(c), width);
                oneLine[c] = qMax(oneLine.at(c), width);
            }
    }
    // A total's value stays on one line in its column.
    for (const Line& line : m_lines)
        if (line.kind == Line::Total)
            for (int c = 1; c < n && c < line.cells.size(); ++c)
                if (!line.cells.at(c).isEmpty())
                    fixed[c] = qMax(fixed.at(c), room(m_boldMetrics->estimate(line.cells.at(c))));
    double total = 0, needed = 0, fixedSum = 0;
    for (int c = 0; c < n; ++c) {
        need[c] = qMax(need.at(c), fixed.at(c));
        oneLine[c] = qMax(oneLine.at(c), need.at(c));
        wanted[c] = qMax(wanted.at(c), need.at(c));
        widths[c] = qMax(widths.at(c), need.at(c));
        total += widths.at(c);
        needed += need.at(c);
        fixedSum += fixed.at(c);
    }
    if (overfull)
        *overfull = needed > available;
    if (total > available && needed >= available) {
        // More than a line holds: what cannot wrap keeps its room, the
        // texts share the rest in proportion to their longest words.
        const double rest = qMax(0.0, available - fixedSum);
        const double words = needed - fixedSum;
        for (int c = 0; c < n; ++c)
            widths[c] = fixedSum >= available || words <= 0 ? need.at(c) * available / needed
                                                             : fixed.at(c) + (need.at(c) - fixed.at(c)) * rest / words;
        return widths;
    }
    auto fitted = [&](const QList<QList<int>>& texts) {
        QList<double> w = widths;
        fitColumnsToLine(w, need, wanted, texts, available);
        // Room still left on the line: longer texts take one line too, those
        // nearest to it first.
        widenNearestFirst(w, oneLine, available - sumOf(w));
        giveUnusedRoom(w, need, fixed, wanted, oneLine, texts);
        return w;
    };
    // The lines the rows' wrapped texts and the wrapped captions add.
    auto addedLines = [&](const QList<double>& w) {
        qint64 lines = 0;
        for (int c = 0; c < n; ++c) {
            if (captionLine.at(c) > w.at(c) + 0.01)
                lines += captionWeight;
            for (const auto& [line, rows] : textLines.at(c))
                if (line > w.at(c) + 0.01)
                    lines += rows;
        }
        return lines;
    };
    const QList<double> captionsFirst = fitted(shortTexts);
    // One page, or nothing wraps: no other fit prints fewer lines.
    const qint64 captionsFirstLines = captionWeight == 1 ? 0 : addedLines(captionsFirst);
    if (captionsFirstLines == 0)
        return captionsFirst;
    // Weighed by its pages, a caption takes its room before the rows' texts,
    // and what that costs them shows only in the laid-out line (long texts,
    // room a column would have given back): laid out again with each caption
    // as one text, the fit that prints fewer lines in all is taken, a wrapped
    // caption one line on every page.
    QList<QList<int>> captionsOnce = shortTexts;
    for (int c = 0; c < n; ++c)
        if (captionStep.at(c) >= 0)
            captionsOnce[c][captionStep.at(c)] -= captionWeight - 1;
    const QList<double> rowsFirst = fitted(captionsOnce);
    return addedLines(rowsFirst) < captionsFirstLines ? rowsFirst : captionsFirst;
}

double ReportDocument::printedWidth(int c, double width, double least, double enough) const
{
    const double cell = width - 2 * kCellInset;
    const QRectF area(0, 0, qMax(1.0, cell), 1e7);
    // A line clearly narrower than the cell by its characters' advances
    // (which no shaped line exceeds); the others laid out as painted.
    auto widest = [&](TextMeasure& m, const QString& text) -> double {
        if (!text.contains(QLatin1Char('\n'))) {
            const qreal rough = m.estimate(text);
            if (rough <= cell * 0.95)
                return rough;
        }
        return m.fm.boundingRect(area, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text).width();
    };
    double printed = qMax(least, widest(*m_boldMetrics, m_tpl.columns.at(c).caption));
    const int at = m_columnIndex.at(c);
    if (at < 0)
        return printed;
    const QString& format = m_tpl.columns.at(c).format;
    // A column of many texts keeps its width: telling its widest line
    // would read each of them again (a list of many thousand rows), and lay
    // out each that wraps.
    constexpr qsizetype kMostTexts = 10000;
    constexpr qsizetype kMostLaidOut = 300;
    qsizetype texts = 0;
    QSet<QString> laidOut;
    // A text many rows share is measured once: the database layer makes a
    // column's repeated texts once, and the rows keep them alive, so the
    // same characters' place and length are the same text.
    struct Place {
        const QChar* data = nullptr;
        qsizetype size = -1;
    };
    std::array<Place, 64> seen{};
    TextMeasure& m = *m_fontMetrics;
    for (qsizetype r = 0; r < m_rows.rows.size(); ++r) {
        const QVariant& v = m_rows.rows.value(r, at);
        if (v.typeId() != QMetaType::QString)
            continue;   // numbers and dates take one line, no wider than `least`
        const QString& text = *static_cast<const QString*>(v.constData());
        Place& place = seen[size_t((quint64(quintptr(text.constData())) * 0x9E3779B97F4A7C15ull) >> 58)];
        if (place.data == text.constData() && place.size == text.size())
            continue;
        place = Place{text.constData(), text.size()};
        if (++texts > kMostTexts)
            return -1;
        const QString formatted = format.isEmpty() ? QString() : FormatValue(v, format);
        const QString& shown = format.isEmpty() ? text : formatted;
        qreal rough = 0;
        bool breaks = false;
        for (const QChar ch : shown) {
            if (ch == QLatin1Char('\n')) {
                breaks = true;
                break;
            }
            rough += m.advance(ch);
        }
        if (!breaks && rough <= cell * 0.95) {
            printed = qMax(printed, rough);
        } else if (!laidOut.contains(shown)) {
            if (laidOut.size() >= kMostLaidOut)
                return -1;
            laidOut.insert(shown);
            printed = qMax(printed, widest(m, shown));
        }
        if (printed >= enough)
            return printed;
    }
    return printed;
}

void ReportDocument::giveUnusedRoom(QList<double>& widths, const QList<double>& need, const QList<double>& fixed,
                                    const QList<double>& wanted, const QList<double>& oneLine,
                                    const QList<QList<int>>& shortTexts) const
{
    const int n = int(widths.size());
    bool shortWraps = false;
    for (int c = 0; c < n; ++c)
        shortWraps = shortWraps || wanted.at(c) > widths.at(c) + kWidthStep;
    if (!shortWraps)
        return;
    // Only a column that wraps texts of its own can be wider than it
    // prints: the others gave their room beyond their longest text already.
    const QList<double> before = widths;
    const double pad = 2 * kCellInset;
    double freed = 0;
    for (int c = 0; c < n; ++c) {
        if ((wanted.at(c) <= widths.at(c) && oneLine.at(c) <= widths.at(c)) || widths.at(c) - need.at(c) <= kWidthStep)
            continue;
        // A dot to spare: the painter rounds too. At the width of its widest
        // line a wrapped text breaks where it broke before.
        const double printed = printedWidth(c, widths.at(c), fixed.at(c) - pad - 3, widths.at(c) - kWidthStep - pad - 1);
        if (printed < 0)
            continue;
        const double narrower = qMax(need.at(c), printed + pad + 1);
        if (narrower < widths.at(c) - kWidthStep) {
            freed += widths.at(c) - narrower;
            widths[c] = narrower;
        }
    }
    if (freed <= 0)
        return;
    double left = widenForShortTexts(widths, wanted, shortTexts, freed);
    // What no short text needs goes back where it came from.
    for (int c = 0; c < n && left > 0; ++c) {
        const double back = qMin(left, before.at(c) - widths.at(c));
        if (back > 0) {
            widths[c] += back;
            left -= back;
        }
    }
}

QStringList ReportDocument::wrapLines(const QString& text, double width) const
{
    if (text.isEmpty())
        return {QString()};
    QTextLayout layout(text, m_font, const_cast<QPaintDevice*>(reference()));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines.append(text.mid(line.textStart(), line.textLength()));   // the lines joined give the text again
    }
    layout.endLayout();
    return lines;
}

QList<ReportDocument::Line> ReportDocument::paragraphLines() const
{
    QList<Line> out;
    for (const Line& l : m_lines) {
        if (l.kind == Line::Memo && l.level == 1 && !out.isEmpty() && out.last().kind == Line::Memo)
            out.last().cells[1] += l.cells.value(1);
        else
            out.append(l);
    }
    return out;
}

QStringList ReportDocument::cellsOf(const Line& line) const
{
    if (line.kind != Line::Row)
        return line.cells;
    QStringList cells;
    for (int c = 0; c < m_columnIndex.size(); ++c)
        cells.append(FormatValue(m_rows.rows.value(line.row, m_columnIndex.at(c)), m_tpl.columns.at(c).format));
    return cells;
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

void ReportDocument::buildLines()
{
    m_lines.clear();
    m_breakBefore.clear();
    auto add = [this](Line line, bool breakBefore = false) {
        m_lines.append(std::move(line));
        m_breakBefore.append(breakBefore);
    };

    if (m_rows.rows.isEmpty())
        return;   // the page says there is nothing to show
    if (m_tpl.chart) {
        computeChart();
        // Pieces of at most a page each: a chart of many categories goes on over the next page.
        const int perPiece = qMax(1, int((m_page.height() - 2 * mm(kMarginMm) - mm(40)) / chartRowHeight()));
        for (int start = 0; start < m_chartCategories.size(); start += perPiece)
            add({Line::Chart, {}, int(qMin<qsizetype>(perPiece, m_chartCategories.size() - start)), start});
    }

    if (m_tpl.detail) {
        for (int r = 0; r < m_rows.rows.size(); ++r) {
            bool first = true;
            auto addOfRecord = [&](Line line) {
                add(std::move(line), first && (r > 0 || m_tpl.chart));
                first = false;
            };
            for (const DetailField& f : m_tpl.detail->fields)
                addOfRecord({Line::DetailField, {f.label, FormatValue(m_rows.value(r, f.field), f.format)}, 0, r});
            for (const DetailField& f : m_tpl.detail->memos) {
                // One item per printed line, so a long text goes on over the next page.
                const QString text = FormatValue(m_rows.value(r, f.field), f.format);
                const QStringList paragraphs = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
                const double width = m_page.width() - 2 * mm(kMarginMm);
                bool labelled = false;
                for (const QString& paragraph : paragraphs) {
                    const QStringList wrapped = wrapLines(paragraph, width);
                    for (int i = 0; i < wrapped.size(); ++i) {
                        addOfRecord({Line::Memo, {labelled ? QString() : f.label, wrapped.at(i)}, i == 0 ? 0 : 1, r});
                        labelled = true;
                    }
                }
            }
            if (!m_tpl.detail->picture.isEmpty()) {
                const QString path = m_rows.value(r, m_tpl.detail->picture).toString();
                if (!path.isEmpty() && QFileInfo(path).isFile())
                    addOfRecord({Line::Picture, {path}, 0, r});
            }
        }
        return;
    }
    if (m_tpl.columns.isEmpty())
        return;
    // A line per row and a few per group.
    m_lines.reserve(m_rows.rows.size() + 64);
    m_breakBefore.reserve(m_rows.rows.size() + 64);

    const int levels = m_tpl.groups.size();
    QList<QList<Accumulator>> acc(levels + 1, QList<Accumulator>(m_tpl.totals.size()));
    QVariantList current(levels);
    QStringList currentText(levels);

    // The fields' places are looked up once, not for every row.
    QList<int> groupAt, totalAt;
    for (const Group& g : m_tpl.groups)
        groupAt.append(m_rows.indexOf(g.field));
    for (const Total& t : m_tpl.totals)
        totalAt.append(t.field.isEmpty() ? -1 : m_rows.indexOf(t.field));

    auto totalLines = [&](int level, const QString& suffix) {
        for (int t = 0; t < m_tpl.totals.size(); ++t) {
            const Total& tot = m_tpl.totals.at(t);
            QStringList cells(m_tpl.columns.size());
            QString label = (tot.caption.isEmpty() ? defaultCaption(tot.function) : tot.caption) + suffix;
            const QString value = formatTotal(acc[level == -1 ? levels : level][t].result(tot), tot, m_tpl,
                                              totalAt.at(t) >= 0 && isWholeNumberField(m_rows.types.value(totalAt.at(t), db::dbText)));
            int at = -1;
            for (int c = 1; c < m_tpl.columns.size() && !tot.field.isEmpty(); ++c)
                if (m_tpl.columns.at(c).field.compare(tot.field, Qt::CaseInsensitive) == 0)
                    at = c;
            if (at > 0)
                cells[at] = value;
            else
                label += QStringLiteral(": ") + value;
            cells[0] = label;
            add({Line::Total, cells, level, -1});
        }
    };

    auto valueAt = [this](int r, int at) -> const QVariant& { return m_rows.rows.value(r, at); };

    for (int r = 0; r < m_rows.rows.size(); ++r) {
        int changed = levels;
        for (int g = 0; g < levels; ++g) {
            if (r == 0 || !sameGroup(valueAt(r, groupAt.at(g)), current.at(g))) {
                changed = g;
                break;
            }
        }
        if (r > 0)
            for (int g = levels - 1; g >= changed; --g) {
                totalLines(g, QLatin1Char(' ') + currentText.at(g));
                acc[g] = QList<Accumulator>(m_tpl.totals.size());
            }
        for (int g = changed; g < levels; ++g) {
            const Group& grp = m_tpl.groups.at(g);
            current[g] = valueAt(r, groupAt.at(g));
            currentText[g] = FormatValue(current.at(g), QString());
            const QString shown = currentText.at(g).isEmpty() ? QStringLiteral("(ohne Angabe)") : currentText.at(g);
            add({Line::GroupHeading, {grp.heading.isEmpty() ? shown : grp.heading + QStringLiteral(": ") + shown}, g, -1},
                grp.pageBreak && r > 0);
        }
        // The cells are formatted when shown: a long list lays out quickly.
        add({Line::Row, {}, 0, r});
        for (int level = 0; level <= levels; ++level)
            for (int t = 0; t < m_tpl.totals.size(); ++t) {
                const Total& tot = m_tpl.totals.at(t);
                acc[level][t].add(valueAt(r, totalAt.at(t)), tot.field.isEmpty());
            }
    }
    for (int g = levels - 1; g >= 0; --g)
            totalLines(g, QLatin1Char(' ') + currentText.at(g));
    if (!m_tpl.totals.isEmpty()) {
        add({Line::Blank, {}, 0, -1});
        totalLines(-1, QStringLiteral(" gesamt"));
    }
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
                h = qMax(h, textHeight(*m_fontMetrics, m_widths.at(c) - 2 * kCellInset,
                                       m_tpl.columns.at(c).format.isEmpty() ? v.toString()
                                                                            : FormatValue(v, m_tpl.columns.at(c).format)));
        }
        return h + pad;
    }
    case Line::Total: {
        const QList<double> widths = cellWidths(line);
        double h = 0;
        for (int c = 0; c < line.cells.size() && c < widths.size(); ++c)
            if (widths.at(c) > 0)   // only the label wraps; a sum takes one line
                h = qMax(h, c == 0 ? textHeight(*m_boldMetrics, widths.at(c) - 2 * kCellInset, line.cells.at(c))
                                   : m_boldMetrics->lineHeight);
        return h + pad;
    }
    case Line::GroupHeading:
        return textHeight(*m_boldMetrics, b.width(), line.cells.value(0)) + mm(3);
    case Line::DetailField:
        return qMax(textHeight(*m_boldMetrics, mm(kLabelWidthMm) - pad, line.cells.value(0)),
                    textHeight(*m_fontMetrics, b.width() - mm(kLabelWidthMm), line.cells.value(1)))
               + mm(1.5);
    case Line::Memo: {
        // A paragraph's first line keeps a little space above it.
        const double label = line.cells.value(0).isEmpty() ? 0 : textHeight(*m_boldMetrics, b.width(), line.cells.value(0)) + mm(2);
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
        // level: categories in this piece, row: the first of them
        const double rows = line.level * chartRowHeight();
        if (m_tpl.chart->type == ChartType::Pie && line.row == 0)
            return qMax(mm(90), rows) + mm(6);
        return rows + (line.row == 0 ? mm(6) : mm(1));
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
            h = qMax(h, textHeight(*m_boldMetrics, widths.at(c) - 2 * kCellInset, m_tpl.columns.at(c).caption));
        m_headerHeight += h + mm(2);
    }
    m_items.clear();
    m_flow = {0, 0, body().top()};
    m_countFlow = m_flow;
    m_laidOut = 0;
    m_pageCount = -1;
}

void ReportDocument::place(Flow& f, QList<Item>* items) const
{
    const QRectF b = body();
    const int i = f.line++;
    const double h = measure(m_lines.at(i));
    if (m_lines.at(i).kind == Line::Row && h > b.height()) {
        // Taller than a page: its printed lines are shared out over pages.
        const double lineH = m_fontMetrics->fm.height();
        const int perPage = qMax(1, int((b.height() - mm(0.8)) / lineH));
        int total = 1;
        const QStringList texts = cellsOf(m_lines.at(i));
        for (int c = 0; c < texts.size(); ++c)
            total = qMax(total, int(wrapLines(texts.at(c), m_widths.at(c) - 2 * kCellInset).size()));
        for (int first = 0; first < total; first += perPage) {
            if (f.y > b.top()) {
                ++f.page;
                f.y = b.top();
            }
            const int count = qMin(perPage, total - first);
            if (items)
                items->append({i, f.page, f.y, count * lineH + mm(0.8), false, first, count});
            f.y += count * lineH + mm(0.8);
        }
        return;
    }
    const double needed = h + keptWith(i, h);
    if (f.y > b.top() && (m_breakBefore.at(i) || f.y + needed > b.bottom())) {
        ++f.page;
        f.y = b.top();
    }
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
    // What no page holds with the line goes on where it may.
    return height + kept <= body().height() ? kept : 0;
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

void ReportDocument::noteCell(int page, CutCell::Kind kind, const QString& field, const QString& caption,
                              const QString& text, double missing) const
{
    m_cutCells.append({kind, page, field, caption, text, missing});
}

namespace {

// What of a text painted into a cell of the given width does not show
// whole: a part that cannot break wider than the cell is cut (`missing`:
// by how much); a wrapping text that takes more than maxLines lines (0: any
// number) is wrapped beyond its band. False: all of it shows.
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
    if (!m.clearlyFits(text, room)) {
        for (const QString& part : unbreakableParts(text)) {
            if (m.clearlyFits(part, room))
                continue;
            const double w = m.width(part);
            if (w > room) {
                *kind = ReportDocument::CutCell::Cut;
                *missing = w - width;
                return true;
            }
        }
    }
    // Lines the text breaks itself are its own; only those the width adds count.
    const int ownLines = int(text.count(QLatin1Char('\n'))) + 1;
    if (maxLines > 0 && textHeight(m, width, text) > (qMax(maxLines, ownLines) + 0.5) * m.fm.height()) {
        *kind = ReportDocument::CutCell::Wrapped;
        *missing = 0;
        return true;
    }
    return false;
}

} // namespace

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
        m_shapes->draw(p, kTitleShapes, QRectF(left, y, width, m_titleHeight), Qt::AlignLeft | Qt::AlignTop, m_tpl.title);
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
        // The captions take the same height on every page of one device.
        const bool measured = m_ahead && m_captionsHeight >= 0;
        {
            const TextShapes::Batch batch(*m_shapes, p);
            for (int c = 0; c < m_tpl.columns.size(); ++c) {
                const QRectF cell(x + kCellInset, y, widths.at(c) - 2 * kCellInset, 1e5);
                if (!measured)
                    h = qMax(h, p.boundingRect(cell, Qt::TextWordWrap | alignOf(m_tpl.columns.at(c).align),
                                               m_tpl.columns.at(c).caption)
                                    .height());
                m_shapes->draw(p, kBoldShapes, cell, Qt::TextWordWrap | alignOf(m_tpl.columns.at(c).align),
                               m_tpl.columns.at(c).caption);
                checkCell(page, *m_boldMetrics, cell.width(), m_tpl.columns.at(c).caption, true, m_lineHasRoom ? kShortTextLines : 0,
                          m_tpl.columns.at(c).field, m_tpl.columns.at(c).caption);
                x += widths.at(c);
            }
        }
        if (measured)
            h = m_captionsHeight;
        else if (m_ahead)
            m_captionsHeight = h;
        y += h + mm(0.8);
        p.setPen(QPen(Qt::black, mm(0.2)));
        p.drawLine(QPointF(left, y), QPointF(left + width, y));
    }
}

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

    void run()
    {
        // The texts are shaped here, in this thread's own font; the kept
        // shapes go when the thread ends.
        TextShapes shapes;
        const QFont font = m_font;
        TextMeasure measure(m_measureFont);
        const double left = m_doc.body().left();
        const double pad = kCellInset;
        const int wrap = Qt::TextWordWrap | Qt::AlignTop;
        const QList<double>& widths = m_doc.m_widths;
        try {
            for (const Line& line : m_doc.m_lines) {
                if (line.kind != Line::Row)
                    continue;
                Row out;
                out.row = line.row;
                out.texts = m_doc.cellsOf(line);
                out.shapes.resize(out.texts.size());
                bool placing = true;
                double x = left;
                for (int c = 0; c < out.texts.size() && c < widths.size(); ++c) {
                    // As paintLine paints the cell.
                    const double width = widths.at(c) - 2 * pad;
                    const QString& text = out.texts.at(c);
                    const double cell = x;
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
                        placing = false;
                        continue;
                    }
                    const int flags = (wraps ? wrap : int(Qt::AlignTop)) | alignOf(m_doc.m_tpl.columns.at(c).align);
                    out.shapes[c] = shapes.shapeOf(font, kNormalShapes, flags, width, text);
                    placing = placing && TextShapes::place(out.placed, out.shapes.at(c), QRectF(cell + pad, 0, width, 1), flags);
                }
                if (!placing)
                    out.placed = TextShapes::Placed();
                std::vector<Row> spent;
                std::unique_lock<std::mutex> lock(m_mutex);
                m_makerWaits = true;
                m_changed.wait(lock, [this] { return m_stop || m_ready.size() < kMostReady; });
                m_makerWaits = false;
                if (m_stop)
                    break;
                m_ready.push_back(std::move(out));
                m_next = line.row + 1;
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

void ReportDocument::paintLine(QPainter& p, const Line& line, double y, double height, int firstLine,
                               int lineCount) const
{
    const QRectF b = body();
    const double pad = mm(0.8);
    const int wrap = Qt::TextWordWrap | Qt::AlignTop;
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
        const bool placed = ready && !ready->placed.glyphs.isEmpty() && height > 0 && TextShapes::paintsKept(p, wrap)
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
            if (placed) {
                // Painted above.
            } else if (widths.at(c) > 0 && lineCount >= 0) {
                // One part of a row taller than a page: these of its printed lines.
                const QStringList lines = wraps ? wrapLines(texts.at(c), widths.at(c) - 2 * kCellInset) : QStringList{texts.at(c)};
                m_shapes->draw(p, font, QRectF(x + kCellInset, y, widths.at(c) - 2 * kCellInset, height),
                               Qt::AlignTop | alignOf(m_tpl.columns.at(c).align),
                               lines.mid(firstLine, lineCount).join(QLatin1Char('\n')));
            } else if (widths.at(c) > 0 && ready) {
                m_shapes->drawShaped(p, ready->shapes.at(c), QRectF(x + kCellInset, y, widths.at(c) - 2 * kCellInset, height),
                                     (wraps ? wrap : int(Qt::AlignTop)) | alignOf(m_tpl.columns.at(c).align), texts.at(c));
            } else if (widths.at(c) > 0) {
                m_shapes->draw(p, font, QRectF(x + kCellInset, y, widths.at(c) - 2 * kCellInset, height),
                               (wraps ? wrap : int(Qt::AlignTop)) | alignOf(m_tpl.columns.at(c).align), texts.at(c));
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
        m_shapes->draw(p, kBoldShapes, QRectF(b.left() + line.level * mm(4), y + mm(2), b.width(), height), wrap,
                       line.cells.value(0));
        checkCell(page, *m_boldMetrics, b.width() - line.level * mm(4), line.cells.value(0), true, 0,
                  m_tpl.groups.value(line.level).field, m_tpl.groups.value(line.level).heading);
        break;
    case Line::DetailField:
        p.setFont(m_bold);
        p.drawText(QRectF(b.left(), y, mm(kLabelWidthMm) - pad, height), wrap, line.cells.value(0));
        p.setFont(m_font);
        p.drawText(QRectF(b.left() + mm(kLabelWidthMm), y, b.width() - mm(kLabelWidthMm), height), wrap,
                   line.cells.value(1));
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
            const double h = textHeight(*m_boldMetrics, b.width(), line.cells.value(0));
            p.drawText(QRectF(b.left(), top, b.width(), h), wrap, line.cells.value(0));
            top += h;
        }
        p.setFont(m_font);
        p.drawText(QRectF(b.left(), top, b.width(), y + height - top), wrap, line.cells.value(1));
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

double ReportDocument::chartRowHeight() const
{
    return m_fontMetrics->fm.height() * 1.6;
}

void ReportDocument::computeChart()
{
    const Chart& chart = *m_tpl.chart;
    Total as;
    as.field = chart.value;
    as.function = chart.aggregate;
    // The columns are looked up once, not for every row, and a category
    // equal to the one of the row before is not formatted and looked up again.
    const int categoryAt = m_rows.indexOf(chart.category);
    const int valueAt = chart.value.isEmpty() ? -1 : m_rows.indexOf(chart.value);
    std::vector<Accumulator> sums;
    QHash<QString, int> of;
    // The category of the row before, where the rows keep it: not copied for each row.
    const QVariant* previous = nullptr;
    int previousType = QMetaType::UnknownType;
    int current = -1;
    const bool countRows = chart.value.isEmpty();
    struct TextPlace {
        const QChar* data = nullptr;
        qsizetype size = -1;
        int index = -1;
    };
    std::array<TextPlace, 64> places{};
    const RowTable& rows = m_rows.rows;
    // Whole numbers where the field holds them, whatever the values read.
    const db::FieldType valueType = valueAt >= 0 ? m_rows.types.value(valueAt, db::dbText) : db::dbText;
    bool wholeValues = valueType == db::dbByte || valueType == db::dbInteger || valueType == db::dbLong
                       || (valueType != db::dbCurrency && valueType != db::dbSingle && valueType != db::dbDouble);
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const QVariant& raw = rows.value(r, categoryAt);
        const int type = raw.typeId();
        // A text is shown as it is: its category needs no formatting, and
        // comparing it with the row before needs no conversion; a text the
        // rows share is the same when its characters are.
        const QString* text = type == QMetaType::QString ? static_cast<const QString*>(raw.constData()) : nullptr;
        bool same = false;
        if (previous && type == previousType) {
            if (text) {
                const QString& before = *static_cast<const QString*>(previous->constData());
                same = (text->constData() == before.constData() && text->size() == before.size()) || *text == before;
            } else {
                same = raw == *previous;
            }
        }
        if (!same) {
            // A text many rows share (the database layer makes each short
            // text of a column once) is found by where its characters are
            // before they are hashed: the rows keep every such string alive,
            // so the same place and length is the same text.
            TextPlace* place = nullptr;
            int index = -1;
            if (text) {
                // The address mixed: strings made one after the other lie
                // a fixed step apart and would share a few places. The top
                // 6 bits of the product pick one of the 64 places.
                place = &places[size_t((quint64(quintptr(text->constData())) * 0x9E3779B97F4A7C15ull) >> 58)];
                if (place->data == text->constData() && place->size == text->size())
                    index = place->index;
            }
            if (index < 0) {
                const QString cat = text ? *text : FormatValue(raw, QString());
                auto it = of.constFind(cat);
                if (it == of.constEnd()) {
                    m_chartCategories.append(cat);
                    sums.emplace_back();
                    it = of.insert(cat, int(sums.size()) - 1);
                }
                index = *it;
                if (place)
                    *place = TextPlace{text->constData(), text->size(), index};
            }
            current = index;
            previous = &raw;
            previousType = type;
        }
        const QVariant& value = rows.value(r, valueAt);
        if (wholeValues && !countRows && value.isValid() && !value.isNull() && !isWholeNumber(value))
            wholeValues = false;
        sums[size_t(current)].add(value, countRows);
    }
    // A sum of counts (bottles, pieces) stays a whole number: no decimals.
    m_wholeChartValues = countRows || (valueAt >= 0 && wholeValues);
    for (int i = 0; i < m_chartCategories.size(); ++i) {
        m_chartLabelWidth = qMax(m_chartLabelWidth, m_fontMetrics->fm.horizontalAdvance(m_chartCategories.at(i)));
        const double v = sums[size_t(i)].result(as).toDouble();
        m_chartValues.append(v);
        m_chartMax = qMax(m_chartMax, qAbs(v));
        m_chartSum += qAbs(v);
    }
}

void ReportDocument::paintChart(QPainter& p, const QRectF& area, int first, int count) const
{
    const Chart& chart = *m_tpl.chart;
    const QFontMetricsF& fm = m_fontMetrics->fm;
    const double rowH = chartRowHeight();
    static const QColor palette[] = {QColor(0x3b, 0x6e, 0xa8), QColor(0xd9, 0x8c, 0x2b), QColor(0x5a, 0x9e, 0x4b),
                                     QColor(0xb8, 0x45, 0x45), QColor(0x7d, 0x5b, 0xa6), QColor(0x8c, 0x6d, 0x46),
                                     QColor(0xc9, 0x6f, 0xa8), QColor(0x6b, 0x6b, 0x6b)};
    p.setFont(m_font);
    auto valueText = [this](double v) { return chartValueText(v); };
    const int page = m_notingPage;
    const int last = qMin(int(m_chartCategories.size()), first + count);
    if (chart.type == ChartType::Bar) {
        // The categories' room: as wide as the widest, from a third up to half the line.
        const double labelW = qBound(area.width() * 0.3, m_chartLabelWidth + mm(2) + 1, area.width() * 0.5);
        const double valueW = mm(30);
        const double barMax = area.width() - labelW - valueW;
        for (int i = first; i < last; ++i) {
            const double y = area.top() + (i - first) * rowH;
            p.setPen(Qt::black);
            p.drawText(QRectF(area.left(), y, labelW - mm(2), rowH), Qt::AlignRight | Qt::AlignVCenter,
                       fm.elidedText(m_chartCategories.at(i), Qt::ElideRight, labelW - mm(2)));
            checkCell(page, *m_fontMetrics, labelW - mm(2), m_chartCategories.at(i), false, 0, chart.category,
                      QStringLiteral("chart"));
            const double w = m_chartMax > 0 ? barMax * qAbs(m_chartValues.at(i)) / m_chartMax : 0;
            p.fillRect(QRectF(area.left() + labelW, y + rowH * 0.15, w, rowH * 0.7), palette[i % 8]);
            p.drawText(QRectF(area.left() + labelW + w + mm(1.5), y, valueW, rowH), Qt::AlignLeft | Qt::AlignVCenter,
                       valueText(m_chartValues.at(i)));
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
            p.setBrush(palette[i % 8]);
            p.setPen(QPen(Qt::white, mm(0.3)));
            p.drawPie(circle, qRound(angle), qRound(span));
            angle += span;
        }
        p.setBrush(Qt::NoBrush);
    }
    for (int i = first; i < last; ++i) {
        const double y = area.top() + (i - first) * rowH;
        p.fillRect(QRectF(area.left() + d + mm(8), y + rowH * 0.25, rowH * 0.5, rowH * 0.5), palette[i % 8]);
        p.setPen(Qt::black);
        const QString percent = m_chartSum > 0 ? vb::Format(100.0 * qAbs(m_chartValues.at(i)) / m_chartSum, QStringLiteral("0.0"))
                                               : QStringLiteral("0");
        const QString legend = QStringLiteral("%1: %2 (%3 %)").arg(m_chartCategories.at(i), valueText(m_chartValues.at(i)), percent);
        p.drawText(QRectF(area.left() + d + mm(8) + rowH, y, area.width() - d - mm(8) - rowH, rowH),
                   Qt::AlignLeft | Qt::AlignVCenter, legend);
        checkCell(page, *m_fontMetrics, area.width() - d - mm(8) - rowH, legend, false, 0, chart.category,
                  QStringLiteral("chart"));
    }
}

QString ReportDocument::chartValueText(double value) const
{
    if (m_tpl.chart && (m_tpl.chart->aggregate == Aggregate::Count || m_wholeChartValues))
        return vb::Format(value, QStringLiteral("#,##0"));
    return vb::Format(value, QStringLiteral("Standard"));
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
        for (; it != m_items.cend() && it->page == page; ++it)
            paintLine(p, m_lines.at(it->line), it->y, it->height, it->firstLine, it->lineCount);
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
    m_captionsHeight = -1;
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
