/*
 * Turns a template's JSON text into a ReportTemplate and refuses whatever the schema does not
 * name. LoadTemplate() finds and reads the file, ParseTemplate() hands its bytes to parse(), and
 * parse() goes through the sections with small readers that check one value each. The first breach
 * ends the reading: fail() throws Invalid, which ParseTemplate() turns into an AppError, so no
 * half-filled template reaches a caller. fieldsUsed() gathers the field names over the sections of
 * a finished template.
 */
#include "platform/report/ReportTemplate.h"

#include "platform/AppError.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace report {

namespace {

// Thrown inside the parser with the reason; turned into 20507 with the file's name.
struct Invalid {
    QString reason;
};

// Being noreturn, it lets a function such as aggregate() end in a call to it without returning a
// value.
[[noreturn]] void fail(const QString& reason) { throw Invalid{reason}; }

// Refuses a misspelt entry instead of passing over it: with "colums" for "columns" the list would
// otherwise just seem to be absent. Each object has its own list of names, so a new entry of the
// schema has to be added there as well as read.
void checkKeys(const QJsonObject& o, const QString& where, std::initializer_list<const char*> allowed)
{
    QSet<QString> known;
    for (const char* k : allowed)
        known.insert(QLatin1String(k));
    for (auto it = o.begin(); it != o.end(); ++it)
        if (!known.contains(it.key()))
            fail(QStringLiteral("unbekannter Eintrag „%1“ in %2").arg(it.key(), where));
}

// A missing entry, a null and an empty text all come back as the empty string where the entry is
// not required, so callers cannot tell them apart.
QString text(const QJsonObject& o, const char* key, const QString& where, bool required)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull()) {
        if (required)
            fail(QStringLiteral("„%1“ fehlt in %2").arg(QLatin1String(key), where));
        return {};
    }
    if (!v.isString())
        fail(QStringLiteral("„%1“ in %2 muss ein Text sein").arg(QLatin1String(key), where));
    // Cut before the test for emptiness, so a required text of blanks alone is refused too.
    const QString s = v.toString().trimmed();
    if (required && s.isEmpty())
        fail(QStringLiteral("„%1“ in %2 ist leer").arg(QLatin1String(key), where));
    return s;
}

// Absent or null means false. A number or a quoted "true" is refused, not converted.
bool flag(const QJsonObject& o, const char* key, const QString& where)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull())
        return false;
    if (!v.isBool())
        fail(QStringLiteral("„%1“ in %2 muss true oder false sein").arg(QLatin1String(key), where));
    return v.toBool();
}

// Absent or null gives an empty list, so the loops over the result simply do not run.
QJsonArray array(const QJsonObject& o, const char* key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull())
        return {};
    if (!v.isArray())
        fail(QStringLiteral("„%1“ muss eine Liste sein").arg(QLatin1String(key)));
    return v.toArray();
}

QJsonObject object(const QJsonValue& v, const QString& where)
{
    if (!v.isObject())
        fail(QStringLiteral("%1 muss ein Objekt sein").arg(where));
    return v.toObject();
}

// The names are compared with their case: "Sum" is refused, while an entry left out gives Sum.
Aggregate aggregate(const QString& name, const QString& where)
{
    if (name.isEmpty() || name == QLatin1String("sum"))
        return Aggregate::Sum;
    if (name == QLatin1String("count"))
        return Aggregate::Count;
    if (name == QLatin1String("average"))
        return Aggregate::Average;
    fail(QStringLiteral("unbekannte Funktion „%1“ in %2 (sum, count oder average)").arg(name, where));
}

QList<DetailField> detailFields(const QJsonObject& o, const char* key)
{
    QList<DetailField> out;
    const QJsonArray list = array(o, key);
    for (int i = 0; i < list.size(); ++i) {
        // The index counts from 0: the second memo without its field is reported as missing
        // "field" in detail.memos[1].
        const QString where = QStringLiteral("detail.%1[%2]").arg(QLatin1String(key)).arg(i);
        const QJsonObject f = object(list.at(i), where);
        checkKeys(f, where, {"label", "field", "format"});
        // A braced list is evaluated from left to right, so of several faults in one entry the
        // label's is reported first, then the field's, then the format's.
        out.append({text(f, "label", where, false), text(f, "field", where, true), text(f, "format", where, false)});
    }
    return out;
}

ReportTemplate parse(const QByteArray& json)
{
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &err);
    if (err.error != QJsonParseError::NoError)
        fail(QStringLiteral("kein gültiges JSON an Stelle %1 (%2)").arg(err.offset).arg(err.errorString()));
    // A JSON array at the top parses without error but is no object. It is passed on as a null
    // value, so that object() refuses it with its usual message.
    const QJsonObject root = object(doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(), QStringLiteral("Die Vorlage"));
    const QString top = QStringLiteral("der Vorlage");
    checkKeys(root, top, {"title", "source", "formulaTables", "orientation", "sort", "groups", "columns",
                          "totals", "chart", "detail"});

    ReportTemplate t;
    t.title = text(root, "title", top, false);
    t.source = text(root, "source", top, true);
    for (const QJsonValue& v : array(root, "formulaTables")) {
        if (!v.isString() || v.toString().trimmed().isEmpty())
            fail(QStringLiteral("„formulaTables“ darf nur Namen enthalten"));
        t.formulaTables.append(v.toString().trimmed());
    }
    const QString orientation = text(root, "orientation", top, false);
    // Compared with its case. With no entry, landscape keeps its default of false, the same as for
    // "portrait".
    if (orientation == QLatin1String("landscape"))
        t.landscape = true;
    else if (!orientation.isEmpty() && orientation != QLatin1String("portrait"))
        fail(QStringLiteral("„orientation“ muss „portrait“ oder „landscape“ sein"));

    const QJsonArray sort = array(root, "sort");
    for (int i = 0; i < sort.size(); ++i) {
        const QString where = QStringLiteral("sort[%1]").arg(i);
        const QJsonObject s = object(sort.at(i), where);
        checkKeys(s, where, {"field", "descending"});
        t.sort.append({text(s, "field", where, true), flag(s, "descending", where)});
    }
    const QJsonArray groups = array(root, "groups");
    for (int i = 0; i < groups.size(); ++i) {
        const QString where = QStringLiteral("groups[%1]").arg(i);
        const QJsonObject g = object(groups.at(i), where);
        checkKeys(g, where, {"field", "heading", "pageBreak"});
        t.groups.append({text(g, "field", where, true), text(g, "heading", where, false), flag(g, "pageBreak", where)});
    }
    const QJsonArray columns = array(root, "columns");
    for (int i = 0; i < columns.size(); ++i) {
        const QString where = QStringLiteral("columns[%1]").arg(i);
        const QJsonObject c = object(columns.at(i), where);
        checkKeys(c, where, {"caption", "field", "width", "format", "align"});
        Column col;
        col.caption = text(c, "caption", where, false);
        col.field = text(c, "field", where, true);
        col.format = text(c, "format", where, false);
        const QJsonValue w = c.value(QLatin1String("width"));
        // Without an entry the column keeps the 30 mm set in Column. A null is not undefined and
        // is refused, as are 0 and 400.5; 400 itself passes.
        if (!w.isUndefined()) {
            if (!w.isDouble() || w.toDouble() <= 0 || w.toDouble() > 400)
                fail(QStringLiteral("„width“ in %1 muss eine Breite in mm (über 0) sein").arg(where));
            col.widthMm = w.toDouble();
        }
        const QString align = text(c, "align", where, false);
        // An explicit "left" leaves align at its default, yet has to be told from no entry at all:
        // only this flag records that the template made the choice.
        col.alignGiven = !align.isEmpty();
        if (align == QLatin1String("right"))
            col.align = Align::Right;
        else if (align == QLatin1String("center"))
            col.align = Align::Center;
        else if (!align.isEmpty() && align != QLatin1String("left"))
            fail(QStringLiteral("„align“ in %1 muss „left“, „right“ oder „center“ sein").arg(where));
        t.columns.append(col);
    }
    const QJsonArray totals = array(root, "totals");
    for (int i = 0; i < totals.size(); ++i) {
        const QString where = QStringLiteral("totals[%1]").arg(i);
        const QJsonObject o = object(totals.at(i), where);
        checkKeys(o, where, {"field", "function", "caption", "format"});
        Total tot;
        // Read before the field because it decides whether one is required: {"function": "count"}
        // is complete, {"function": "average"} fails for want of a field.
        tot.function = aggregate(text(o, "function", where, false), where);
        tot.field = text(o, "field", where, tot.function != Aggregate::Count);
        tot.caption = text(o, "caption", where, false);
        tot.format = text(o, "format", where, false);
        t.totals.append(tot);
    }
    // The entry's presence counts here, not its content: "chart": null goes to object() and is
    // refused, whereas a null list passes as empty. The detail entry below is handled alike.
    if (root.contains(QLatin1String("chart"))) {
        const QString where = QStringLiteral("chart");
        const QJsonObject c = object(root.value(where), where);
        checkKeys(c, where, {"type", "category", "value", "aggregate"});
        Chart chart;
        const QString type = text(c, "type", where, false);
        if (type == QLatin1String("pie"))
            chart.type = ChartType::Pie;
        else if (!type.isEmpty() && type != QLatin1String("bar"))
            fail(QStringLiteral("„type“ in chart muss „bar“ oder „pie“ sein"));
        chart.category = text(c, "category", where, true);
        // As with the totals, the function comes first, since a count needs no value field.
        chart.aggregate = aggregate(text(c, "aggregate", where, false), where);
        chart.value = text(c, "value", where, chart.aggregate != Aggregate::Count);
        t.chart = chart;
    }
    if (root.contains(QLatin1String("detail"))) {
        const QString where = QStringLiteral("detail");
        const QJsonObject d = object(root.value(where), where);
        checkKeys(d, where, {"fields", "memos", "picture"});
        DetailLayout layout;
        layout.fields = detailFields(d, "fields");
        layout.memos = detailFields(d, "memos");
        layout.picture = text(d, "picture", where, false);
        t.detail = layout;
    }
    // An empty "columns" list counts as no columns, so the template then needs a chart or a detail
    // page.
    if (t.columns.isEmpty() && !t.chart && !t.detail)
        fail(QStringLiteral("die Vorlage hat weder Spalten noch eine Grafik noch eine Detailseite"));
    return t;
}

} // namespace

// The order is that of first use, from sort keys through to the picture. Names differing only in
// case are one field, and the first spelling stays: a sort by "Datum" and a column "datum" give
// just "Datum".
QStringList ReportTemplate::fieldsUsed() const
{
    QStringList out;
    auto add = [&out](const QString& f) {
        // Empty names come from counts of rows and from a detail page without a picture; they name
        // no field.
        if (!f.isEmpty() && !out.contains(f, Qt::CaseInsensitive))
            out.append(f);
    };
    for (const SortKey& s : sort)
        add(s.field);
    for (const Group& g : groups)
        add(g.field);
    for (const Column& c : columns)
        add(c.field);
    for (const Total& t : totals)
        add(t.field);
    if (chart) {
        add(chart->category);
        add(chart->value);
    }
    if (detail) {
        for (const DetailField& f : detail->fields)
            add(f.field);
        for (const DetailField& f : detail->memos)
            add(f.field);
        add(detail->picture);
    }
    return out;
}

QString NormalizeReportPath(const QString& path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Only blanks at the end go; one at the start stays part of the name. A path of nothing but
    // blanks ends up empty, which LoadTemplate() reports as a missing file.
    while (p.endsWith(QLatin1Char(' ')))
        p.chop(1);
    return p;
}

ReportTemplate ParseTemplate(const QByteArray& json, const QString& name)
{
    try {
        return parse(json);
    } catch (const Invalid& e) {
        // Both texts go into one arg() call, which fills the markers in a single pass: a "%1" or
        // "%2" inside the file's name or the quoted template text stays as it is.
        throw AppError(kErrTemplateInvalid,
                       QStringLiteral("Die Berichtsvorlage „%1“ ist ungültig: %2.").arg(name, e.reason));
    }
}

ReportTemplate LoadTemplate(const QString& path)
{
    const QString file = NormalizeReportPath(path);
    const QFileInfo info(file);
    if (file.isEmpty() || !info.exists())
        throw AppError(kErrTemplateMissing,
                       QStringLiteral("Die Berichtsvorlage „%1“ wurde nicht gefunden.").arg(file));
    QFile f(file);
    // A directory passes the test for existence above, so it is caught here and reported as
    // unreadable, not as missing.
    if (info.isDir() || !f.open(QIODevice::ReadOnly))
        throw AppError(kErrTemplateInvalid,
                       QStringLiteral("Die Berichtsvorlage „%1“ kann nicht gelesen werden.").arg(file));
    return ParseTemplate(f.readAll(), info.fileName());
}

} // namespace report
