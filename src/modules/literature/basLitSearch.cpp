/*
 * Builds the SQL of the literature searches as text together with a list of bound values.
 * QuickSearch, ComfortSearch and ValueListSql check the row first and then take the field's SQL
 * expression from TextForm, so condition, output column and value list work on the same text of a
 * field. Only column names from the field table, checked operators and generated parameter names
 * enter the SQL text; what the user typed goes into the parameter list.
 */
#include "modules/literature/basLitSearch.h"

#include "platform/db/Sql.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringList>

#include <optional>

namespace basLitSearch {

namespace {

using K = FieldKind;

// A field's text compared by the engine: a number, then the text itself.
const char* const kIsNumber = "(TRIM(%1) GLOB '*[0-9]*' AND TRIM(%1) NOT GLOB '*[^0-9,.-]*')";
// The decimal comma becomes a point before the cast, so a field text "12,5" compares as 12.5.
const char* const kAsNumber = "CAST(REPLACE(TRIM(%1), ',', '.') AS REAL)";
// Day and month need two digits here: "05.03.2020" fits, while a field holding "5.3.2020" counts
// as one without a date.
const char* const kIsDate = "TRIM(%1) GLOB '[0-9][0-9].[0-9][0-9].[0-9][0-9][0-9][0-9]'";
// With the year in front, text order equals date order: "05.03.2020" turns into '2020-03-05'.
const char* const kAsDate = "(substr(TRIM(%1), 7, 4) || '-' || substr(TRIM(%1), 4, 2) || '-' || substr(TRIM(%1), 1, 2))";

// The row must already be checked with validRow, because at() has no answer for -1.
QString column(int row)
{
    return QStringLiteral("qryLiteratur.") + QString::fromLatin1(Fields().at(row).field);
}

bool validRow(int row)
{
    return row >= 0 && row < Fields().size();
}

// Takes one separator at most, comma or point: "12,5" gives 12.5, while "1.234,5" is no number and
// is compared as text.
std::optional<double> number(const QString& value)
{
    static const QRegularExpression digits(QStringLiteral("^-?[0-9]+([.,][0-9]+)?$"));
    const QString t = value.trimmed();
    if (!digits.match(t).hasMatch())
        return std::nullopt;
    return QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

// Unlike the pattern for the field, this accepts a typed "5.3.2020" and gives "2020-03-05". A day
// that does not exist, such as 31.2.2020, gives nothing and is compared as text.
std::optional<QString> date(const QString& value)
{
    const QDate d = QDate::fromString(value.trimmed(), QStringLiteral("d.M.yyyy"));
    if (!d.isValid())
        return std::nullopt;
    return d.toString(Qt::ISODate);
}

// "Ja" or "Nein" for the words a user types for yes and no; the text else.
QString yesNo(const QString& value)
{
    static const QStringList yes{QStringLiteral("ja"), QStringLiteral("wahr"), QStringLiteral("true"),
                                 QStringLiteral("-1"), QStringLiteral("1")};
    static const QStringList no{QStringLiteral("nein"), QStringLiteral("falsch"), QStringLiteral("false"),
                                QStringLiteral("0")};
    const QString t = value.trimmed().toLower();
    if (yes.contains(t))
        return QStringLiteral("Ja");
    if (no.contains(t))
        return QStringLiteral("Nein");
    // An unknown word stays as typed and is then compared with the "Ja" or "Nein" of the field.
    return value;
}

// One comparison; its values appended to parameters.
QString comparison(const Condition& c, int index, QList<SelectionState::Parameter>& parameters)
{
    const SearchField& f = Fields().at(c.row);
    const QString col = column(c.row);
    // The index keeps the names apart when several conditions stand in one statement: Wert1,
    // Datum2, Zahl3.
    const QString text = QStringLiteral("Wert%1").arg(index);
    // COALESCE covers a value bound as Null, since a comparison with Null is neither true nor
    // false.
    const QString asText = QStringLiteral("%1 %2 COALESCE(:%3, '') COLLATE DE").arg(TextForm(c.row), c.compare, text);
    if (f.kind == K::YesNo) {
        parameters.append({text, yesNo(c.value)});
        return asText;
    }
    // Against a number or a date, a field that holds none is only unequal.
    const QString otherwise = c.compare == QLatin1String("<>") ? QStringLiteral("1") : QStringLiteral("0");
    if (const std::optional<QString> iso = date(c.value)) {
        const QString name = QStringLiteral("Datum%1").arg(index);
        parameters.append({name, *iso});
        return QStringLiteral("CASE WHEN %1 THEN %2 %3 :%4 ELSE %5 END")
            .arg(QString::fromLatin1(kIsDate).arg(col), QString::fromLatin1(kAsDate).arg(col), c.compare, name,
                 otherwise);
    }
    if (const std::optional<double> n = number(c.value)) {
        const QString name = QStringLiteral("Zahl%1").arg(index);
        parameters.append({name, *n});
        // Value "1990" with ">" tests the cast field against :Zahl1; a field "o. J." takes the
        // ELSE branch and gives 0. A Null field makes the test Null, so it takes ELSE too.
        return QStringLiteral("CASE WHEN %1 THEN %2 %3 :%4 ELSE %5 END")
            .arg(QString::fromLatin1(kIsNumber).arg(col), QString::fromLatin1(kAsNumber).arg(col), c.compare, name,
                 otherwise);
    }
    parameters.append({text, c.value});
    return asText;
}

} // namespace

// Built on the first call and kept, so the reference stays valid. Rows are addressed by position,
// so a new or moved entry shifts the row numbers of those after it.
const QList<SearchField>& Fields()
{
    static const QList<SearchField> fields = {
        {"Aufbewahrungsort", "LitOrt", K::Text},  {"Auflage", "Auflage", K::Text},
        {"Ausgabe", "Ausgabe", K::Text},          {"Autor", "Autor", K::Text},
        {"Bewertung", "Bewertung", K::Text},      {"Erscheinungsort", "Erscheinungsort", K::Text},
        {"Herausgeber", "Herausgeber", K::Text},  {"ID Nummer", "IDNummer", K::Text},
        {"ISBN", "ISBN", K::Text},                {"Jahr", "Jahr", K::Text},
        {"Kurztitel", "Erschienen", K::Text},     {"Literaturtyp", "Typ", K::Text},
        {"Notizen", "Notiz", K::Text},            {"Pfad zum Bild", "PfadZumBild", K::Text},
        {"Pfad zum Sound", "PfadZurWav", K::Text}, {"Pfad zum Text", "PfadZumText", K::Text},
        {"Seiten", "Seiten", K::Text},            {"Signatur", "Signatur", K::Text},
        {"Titel", "Titel", K::Text},              {"Verlag", "Verlag", K::Text},
        {"Vorhanden", "Vorhanden", K::YesNo},
    };
    return fields;
}

QString TextForm(int row)
{
    const QString col = column(row);
    // Any value but zero reads as "Ja", and Null reads as "Nein". The form is thus never empty,
    // and an empty quick search on such a field finds every title.
    if (Fields().at(row).kind == K::YesNo)
        return QStringLiteral("(CASE WHEN COALESCE(%1, 0) <> 0 THEN 'Ja' ELSE 'Nein' END)").arg(col);
    return QStringLiteral("COALESCE(%1, '')").arg(col);
}

Statement QuickSearch(int row, const QString& text)
{
    if (!validRow(row))
        return {};
    const QString form = TextForm(row);
    // An empty text finds the titles whose field holds a value at all.
    if (text.isEmpty())
        return {QStringLiteral("SELECT qryLiteratur.*, %1 AS Output1 FROM qryLiteratur WHERE %1 <> ''").arg(form), {}};
    // ESCAPE names the backslash as the sign that makes a following "%" or "_" an ordinary
    // character of the pattern.
    return {QStringLiteral("SELECT qryLiteratur.*, %1 AS Output1 FROM qryLiteratur WHERE %1 LIKE :Suchtext ESCAPE '\\'")
                .arg(form),
            {{QStringLiteral("Suchtext"), db::sql::LikeContains(text)}}};
}

Statement ComfortSearch(const QList<Condition>& conditions)
{
    // The operator goes into the SQL text itself, so it has to be one of these four.
    static const QStringList operators{QStringLiteral("="), QStringLiteral("<>"), QStringLiteral(">"),
                                       QStringLiteral("<")};
    if (conditions.isEmpty())
        return {};
    Statement s;
    QString outputs;
    QString where;
    for (int i = 0; i < conditions.size(); ++i) {
        const Condition& c = conditions[i];
        // One unusable condition voids the whole search instead of being left out, which would
        // change its result.
        if (!validRow(c.row) || !operators.contains(c.compare))
            return {};
        outputs += QStringLiteral(", %1 AS Output%2").arg(TextForm(c.row)).arg(i + 1);
        // The first condition has nothing above it, so its link word is ignored. Without brackets
        // around groups, "A oder B und C" means A OR (B AND C).
        if (i > 0)
            where += c.orWithAbove ? QStringLiteral(" OR ") : QStringLiteral(" AND ");
        where += QLatin1Char('(') + comparison(c, i + 1, s.parameters) + QLatin1Char(')');
    }
    s.sql = QStringLiteral("SELECT qryLiteratur.*%1 FROM qryLiteratur WHERE %2").arg(outputs, where);
    return s;
}

QString ValueListSql(int row)
{
    if (!validRow(row))
        return {};
    // Null and empty fields share the form '', so they make one common entry.
    return QStringLiteral("SELECT DISTINCT %1 AS Field1 FROM qryLiteratur ORDER BY 1 COLLATE DE").arg(TextForm(row));
}

} // namespace basLitSearch
