/*
 * Turns a date and time into German text in three steps: the lexed pattern is gathered into runs
 * of one letter, each lower-case m run is settled as month or minute from its neighbours, and each
 * run is then mapped to a field and rendered. The settling must come before the field lookup,
 * because the rule table has no entry for lower-case m. The general format only picks one of three
 * fixed patterns and takes the same path.
 */
#include "platform/vb/DatePattern.h"

#include "platform/vb/DateSerial.h"
#include "platform/vb/PatternText.h"

#include <array>

namespace vb::detail {

namespace {

enum class Field {
    Day, Day2, WeekdayShort, WeekdayLong, Month, Month2, MonthShort, MonthLong,
    Year2, Year4, Hour, Hour2, Minute, Minute2, Second, Second2,
};

// Letter, shortest run and the field it means; a longer run takes the rule
// with the largest run not above it ("yyy" is the four-digit year).
struct FieldRule {
    char16_t letter;
    int run;
    Field field;
};

// The rules of one letter must stand in ascending order of run, because the lookup keeps the last
// one that fits.
constexpr std::array kFieldRules{
    FieldRule{u'd', 1, Field::Day},      FieldRule{u'd', 2, Field::Day2},
    FieldRule{u'd', 3, Field::WeekdayShort}, FieldRule{u'd', 4, Field::WeekdayLong},
    FieldRule{u'M', 1, Field::Month},    FieldRule{u'M', 2, Field::Month2},
    FieldRule{u'M', 3, Field::MonthShort}, FieldRule{u'M', 4, Field::MonthLong},
    FieldRule{u'y', 1, Field::Year2},    FieldRule{u'y', 3, Field::Year4},
    FieldRule{u'h', 1, Field::Hour},     FieldRule{u'h', 2, Field::Hour2},
    FieldRule{u'n', 1, Field::Minute},   FieldRule{u'n', 2, Field::Minute2},
    FieldRule{u's', 1, Field::Second},   FieldRule{u's', 2, Field::Second2},
};

const std::array<QString, 12> kMonthShort{
    QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mär"), QStringLiteral("Apr"),
    QStringLiteral("Mai"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Aug"),
    QStringLiteral("Sep"), QStringLiteral("Okt"), QStringLiteral("Nov"), QStringLiteral("Dez")};
const std::array<QString, 12> kMonthLong{
    QStringLiteral("Januar"), QStringLiteral("Februar"), QStringLiteral("März"), QStringLiteral("April"),
    QStringLiteral("Mai"), QStringLiteral("Juni"), QStringLiteral("Juli"), QStringLiteral("August"),
    QStringLiteral("September"), QStringLiteral("Oktober"), QStringLiteral("November"), QStringLiteral("Dezember")};
const std::array<QString, 7> kWeekdayShort{ // Monday first, as QDate::dayOfWeek counts
    QStringLiteral("Mo"), QStringLiteral("Di"), QStringLiteral("Mi"), QStringLiteral("Do"),
    QStringLiteral("Fr"), QStringLiteral("Sa"), QStringLiteral("So")};
const std::array<QString, 7> kWeekdayLong{
    QStringLiteral("Montag"), QStringLiteral("Dienstag"), QStringLiteral("Mittwoch"), QStringLiteral("Donnerstag"),
    QStringLiteral("Freitag"), QStringLiteral("Samstag"), QStringLiteral("Sonntag")};

// A run of one pattern letter ("dd", "MMMM") or literal text.
struct DateToken {
    QChar letter;  // null for literal text
    int run = 0;
    QString literal;
};

// The letters are read case-insensitively except M, which always means
// the month; lower-case m stays "m" until its neighbours decide.
QChar letterKey(QChar c)
{
    if (c == u'M' || c == u'm')
        return c;
    const QChar lower = c.toLower();
    return QStringView(u"dyhns").contains(lower) ? lower : QChar();
}

QList<DateToken> tokenize(QStringView pattern)
{
    QList<DateToken> tokens;
    for (const PatternItem& item : lexPattern(pattern)) {
        const QChar key = item.symbol.isNull() ? QChar() : letterKey(item.symbol);
        // Equal neighbours merge after case folding, so "Dd" is one run of two, while "Mm" stays
        // two runs because the keys differ. A literal between two letters also parts them: "d d"
        // gives two days.
        if (!key.isNull() && !tokens.isEmpty() && tokens.back().letter == key) {
            ++tokens.back().run;
        } else if (!key.isNull()) {
            tokens.append({key, 1, QString()});
        } else {
            // Only a slash that arrives as a symbol becomes the German point; one inside a literal
            // item stays as written.
            const QString text = item.symbol.isNull() ? item.literal
                : item.isSymbol(u'/')                 ? QStringLiteral(".")
                                                       : QString(item.symbol);
            tokens.append({QChar(), 0, text});
        }
    }
    return tokens;
}

// Lower-case m next to an hour or a second is the minute.
void resolveMinutes(QList<DateToken>& tokens)
{
    // The nearest letter to the left, already settled, with literals skipped. In "hh:mm dd.mm" the
    // first mm follows h and becomes the minute; the second follows d and has no letter after it,
    // so it becomes the month.
    QChar previous;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        DateToken& t = tokens[i];
        if (t.letter.isNull())
            continue;
        if (t.letter == u'm') {
            QChar next;
            // Literals have a null letter, so the search passes over them and stops at the first
            // real one; in "mm:ss" it finds s behind the colon.
            for (qsizetype j = i + 1; j < tokens.size() && next.isNull(); ++j)
                next = tokens.at(j).letter;
            // Only runs of one or two can be minutes, so "h mmm" still gives the short month name.
            const bool minute = t.run <= 2 && (previous == u'h' || next == u's');
            t.letter = minute ? u'n' : u'M';
        }
        previous = t.letter;
    }
}

Field fieldFor(const DateToken& t)
{
    // Day is only a starting value: each letter that gets here has a rule for a run of one, so the
    // loop replaces it. "yy" takes the y rule for one, and "ddddd" stays at the long weekday.
    Field field = Field::Day;
    for (const FieldRule& rule : kFieldRules)
        if (rule.letter == t.letter.unicode() && rule.run <= t.run)
            field = rule.field;
    return field;
}

QString twoDigits(int n)
{
    return QString::number(n).rightJustified(2, u'0');
}

// Needs a valid date for the weekday and month names: Qt counts both from 1 and gives 0 for an
// invalid date, which would put the array index out of range.
QString render(Field field, const QDateTime& value)
{
    const QDate d = value.date();
    const QTime t = value.time();
    switch (field) {
    case Field::Day: return QString::number(d.day());
    case Field::Day2: return twoDigits(d.day());
    case Field::WeekdayShort: return kWeekdayShort.at(d.dayOfWeek() - 1);
    case Field::WeekdayLong: return kWeekdayLong.at(d.dayOfWeek() - 1);
    case Field::Month: return QString::number(d.month());
    case Field::Month2: return twoDigits(d.month());
    case Field::MonthShort: return kMonthShort.at(d.month() - 1);
    case Field::MonthLong: return kMonthLong.at(d.month() - 1);
    // 2004 leaves 4, which is padded to "04".
    case Field::Year2: return twoDigits(d.year() % 100);
    case Field::Year4: return QString::number(d.year()).rightJustified(4, u'0');
    case Field::Hour: return QString::number(t.hour());
    case Field::Hour2: return twoDigits(t.hour());
    case Field::Minute: return QString::number(t.minute());
    case Field::Minute2: return twoDigits(t.minute());
    case Field::Second: return QString::number(t.second());
    case Field::Second2: return twoDigits(t.second());
    }
    return QString();
}

} // namespace

bool isDatePattern(QStringView pattern)
{
    // One date letter outside a literal is enough to decide, so a number pattern with a unit such
    // as s must quote it.
    for (const PatternItem& item : lexPattern(pattern))
        if (!item.symbol.isNull() && !letterKey(item.symbol).isNull())
            return true;
    return false;
}

QString formatDatePattern(const QDateTime& value, QStringView pattern)
{
    QList<DateToken> tokens = tokenize(pattern);
    resolveMinutes(tokens);
    QString out;
    for (const DateToken& t : tokens)
        out += t.letter.isNull() ? t.literal : render(fieldFor(t), value);
    return out;
}

QString formatGeneralDate(const QDateTime& value)
{
    // Tested before midnight, so day zero at 00:00 shows as "00:00:00" and not as 30.12.1899.
    if (value.date() == serialBaseDate())
        return formatDatePattern(value, u"HH:mm:ss");
    // Milliseconds count here: half a second past midnight is not midnight and prints the date
    // with "00:00:00".
    if (value.time() == QTime(0, 0))
        return formatDatePattern(value, u"dd.MM.yyyy");
    return formatDatePattern(value, u"dd.MM.yyyy HH:mm:ss");
}

} // namespace vb::detail
