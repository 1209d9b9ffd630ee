#include "platform/report/ReportDocument.h"
#include "platform/report/ChartColours.h"
#include "platform/report/ExactSum.h"
#include "platform/report/ReportDocumentParts.h"
#include "platform/report/TextMeasure.h"
#include "platform/report/TextShapes.h"

#include "platform/db/TextOrder.h"
#include "platform/vb/Vb.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace report {

QFont fontOf(double points, bool bold)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(qRound(points * kDotsPerInch / 72.0));
    f.setBold(bold);
    return f;
}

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

Qt::Alignment alignOf(Align a)
{
    switch (a) {
    case Align::Right: return Qt::AlignRight;
    case Align::Center: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

namespace {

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

QString defaultCaption(Aggregate a)
{
    switch (a) {
    case Aggregate::Count: return QStringLiteral("Anzahl");
    case Aggregate::Average: return QStringLiteral("Durchschnitt");
    default: return QStringLiteral("Summe");
    }
}

// A number read from a row for the totals, taken apart once for all the
// sums it goes into; none for no value or a text that is no number.
struct Summand {
    ExactSum::Part part;
    bool number = false;

    static Summand of(const QVariant& v)
    {
        Summand s;
        if (!v.isValid() || v.isNull())
            return s;
        // The stored kinds of numbers read directly; anything else converted.
        switch (v.typeId()) {
        case QMetaType::Double: s.part = ExactSum::of(*static_cast<const double*>(v.constData())); break;
        case QMetaType::Int: s.part = ExactSum::of(qint64(*static_cast<const int*>(v.constData()))); break;
        case QMetaType::LongLong: s.part = ExactSum::of(qint64(*static_cast<const qlonglong*>(v.constData()))); break;
        default: {
            bool ok = true;
            const double d = v.toDouble(&ok);
            if (!ok)
                return s;
            s.part = ExactSum::of(d);
        }
        }
        s.number = true;
        return s;
    }
};

// The sums are exact, whatever the order of the rows: a list sorted by
// date and one grouped print the same total of the same rows.
struct Accumulator {
    ExactSum sum;
    qint64 values = 0;
    qint64 rows = 0;

    void add(const Summand& s, bool countRows)
    {
        ++rows;
        if (countRows || !s.number)
            return;
        sum.add(s.part);
        ++values;
    }
    void add(const QVariant& v, bool countRows) { add(countRows ? Summand() : Summand::of(v), countRows); }
    QVariant result(const Total& t) const
    {
        switch (t.function) {
        case Aggregate::Count: return t.field.isEmpty() ? rows : values;
        case Aggregate::Average: return values ? QVariant(sum.value() / double(values)) : QVariant();
        default: return sum.value();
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

// What a group or chart category without a value is called.
QString noValueName()
{
    return QStringLiteral("(ohne Angabe)");
}

// No value: Null, an empty text or one of blanks, which the rows are
// sorted as one (LoadRows).
bool isNoValue(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return true;
    return v.typeId() == QMetaType::QString && db::IsBlankText(*static_cast<const QString*>(v.constData()));
}

// Whether a row stays in the group: texts are the same when the database
// layer's order holds them equal without their blanks at either end (its
// comparison, as the rows were sorted); all values that are none are one.
bool sameGroup(const QVariant& a, const QVariant& b)
{
    const bool noneA = isNoValue(a), noneB = isNoValue(b);
    if (noneA || noneB)
        return noneA && noneB;
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString) {
        const QString& ta = *static_cast<const QString*>(a.constData());
        const QString& tb = *static_cast<const QString*>(b.constData());
        // The rows of a group mostly hold the very same text: no collation needed.
        if (ta == tb)
            return true;
        return db::CompareText(db::WithoutOuterBlanks(ta), db::WithoutOuterBlanks(tb)) == 0;
    }
    return a == b;
}

// The name a group or chart category shows: its value without blanks at
// either end, "(ohne Angabe)" where it has none.
QString groupName(const QString& shown)
{
    const QString name = db::WithoutOuterBlanks(shown);
    return name.isEmpty() ? noValueName() : name;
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
        m_widths = computeColumnWidths(&overfull, points - 0.5 < kSmallestPoints);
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

void ReportDocument::layOutAs(const ReportDocument& other)
{
    m_font = other.m_font;
    m_bold = other.m_bold;
    m_fontMetrics = std::make_shared<TextMeasure>(m_font);
    m_boldMetrics = std::make_shared<TextMeasure>(m_bold);
    m_shapes = std::make_shared<TextShapes>();
    m_widths = other.m_widths;
    double used = 0;
    for (double w : m_widths)
        used += w;
    m_lineHasRoom = !m_widths.isEmpty() && used < m_page.width() - 2 * mm(kMarginMm) - mm(1);
    prepareLayout();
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

void ReportDocument::buildLines()
{
    m_lines.clear();
    m_breakBefore.clear();
    m_headingOf.clear();
    // The heading each line of a list comes under, the innermost of its
    // groups' (a heading: the one of the group around its own).
    QList<int> headingAt(m_tpl.groups.size(), -1);
    // A list without groups keeps none: its lines come under no heading.
    const bool grouped = !headingAt.isEmpty();
    auto add = [this, &headingAt, grouped](Line line, bool breakBefore = false) {
        if (grouped) {
            const int innermost = int(headingAt.size()) - 1;
            const int under = line.kind == Line::GroupHeading ? line.level - 1
                              : line.kind == Line::Row         ? innermost
                              : line.kind == Line::Total       ? line.level
                                                               : -1;
            m_headingOf.append(under >= 0 && under <= innermost ? headingAt.at(under) : -1);
            if (line.kind == Line::GroupHeading)
                headingAt[line.level] = int(m_lines.size());
        }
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
                    const QStringList wrapped = m_fontMetrics->breakAnywhere(paragraph, width);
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
    if (grouped)
        m_headingOf.reserve(m_rows.rows.size() + 64);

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
            // The group's name as its heading and its totals show it: a
            // group without a value is named too.
            currentText[g] = groupName(FormatValue(current.at(g), QString()));
            const QString& shown = currentText.at(g);
            add({Line::GroupHeading, {grp.heading.isEmpty() ? shown : grp.heading + QStringLiteral(": ") + shown}, g, -1},
                grp.pageBreak && r > 0);
        }
        // The cells are formatted when shown: a long list lays out quickly.
        add({Line::Row, {}, 0, r});
        for (int t = 0; t < m_tpl.totals.size(); ++t) {
            const bool countRows = m_tpl.totals.at(t).field.isEmpty();
            const Summand s = countRows ? Summand() : Summand::of(valueAt(r, totalAt.at(t)));
            for (int level = 0; level <= levels; ++level)
                acc[level][t].add(s, countRows);
        }
    }
    for (int g = levels - 1; g >= 0; --g)
            totalLines(g, QLatin1Char(' ') + currentText.at(g));
    if (!m_tpl.totals.isEmpty()) {
        add({Line::Blank, {}, 0, -1});
        totalLines(-1, QStringLiteral(" gesamt"));
    }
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
    // The entries by their names as a list tells its groups apart (the
    // database layer's comparison, case aside): "Bücher" and "bücher" are
    // one entry, named as the first of its rows has it.
    QHash<QByteArray, int> of;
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
                // Categories are named and told apart as a list's groups are.
                const QString cat = groupName(text ? *text : FormatValue(raw, QString()));
                const QByteArray key = db::EqualTextKey(cat);
                auto it = of.constFind(key);
                if (it == of.constEnd()) {
                    m_chartCategories.append(cat);
                    sums.emplace_back();
                    it = of.insert(key, int(sums.size()) - 1);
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
    // The entries without a value come first, where a list puts their group.
    const auto none = of.constFind(db::EqualTextKey(noValueName()));
    if (none != of.constEnd() && *none > 0) {
        m_chartCategories.move(*none, 0);
        std::rotate(sums.begin(), sums.begin() + *none, sums.begin() + *none + 1);
    }
    // Each entry a colour of its own; the one without a value its grey.
    const bool withNone = none != of.constEnd();
    const QList<QColor> colours = ChartColours(int(m_chartCategories.size()) - (withNone ? 1 : 0));
    if (withNone)
        m_chartColours.append(NoValueColour());
    m_chartColours.append(colours);
    for (int i = 0; i < m_chartCategories.size(); ++i) {
        m_chartLabelWidth = qMax(m_chartLabelWidth, m_fontMetrics->fm.horizontalAdvance(m_chartCategories.at(i)));
        const double v = sums[size_t(i)].result(as).toDouble();
        m_chartValues.append(v);
        m_chartMax = qMax(m_chartMax, qAbs(v));
        m_chartSum += qAbs(v);
    }
}

QString ReportDocument::chartValueText(double value) const
{
    if (m_tpl.chart && (m_tpl.chart->aggregate == Aggregate::Count || m_wholeChartValues))
        return vb::Format(value, QStringLiteral("#,##0"));
    return vb::Format(value, QStringLiteral("Standard"));
}

} // namespace report
