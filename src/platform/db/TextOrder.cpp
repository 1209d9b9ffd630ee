#include "platform/db/TextOrder.h"

#include "platform/db/SqlTokens.h"

#include <QStringList>

namespace db {

namespace {

using sql::tokens::Item;
using sql::tokens::Kind;

QString collated(const QString& expression)
{
    return expression + QStringLiteral(" COLLATE ") + QLatin1String(kTextCollation);
}

// The neighbour of items[k] in direction step, skipping blanks; nullptr at the end.
const Item* neighbour(const std::vector<Item>& items, size_t k, int step)
{
    for (qsizetype i = qsizetype(k) + step; i >= 0 && i < qsizetype(items.size()); i += step) {
        if (items[size_t(i)].kind != Kind::Space)
            return &items[size_t(i)];
    }
    return nullptr;
}

bool isOp(const Item* item, QLatin1String op)
{
    return item && item->kind == Kind::Op && item->text == op;
}

bool isWord(const Item* item, const char* word)
{
    return item && sql::tokens::IsWord(*item, word);
}

struct Rewriter {
    std::function<bool(const QString&)> isText;
    std::function<QString(const QString&)> rename;

    // A name that stands for a column of the set on its own: not qualified,
    // not a qualifier, not a call, not already collated, not a collation.
    static bool standsAlone(const std::vector<Item>& items, size_t k)
    {
        const Item* before = neighbour(items, k, -1);
        const Item* after = neighbour(items, k, 1);
        if (isOp(before, QLatin1String(".")) || isOp(after, QLatin1String(".")))
            return false;
        if (after && after->kind == Kind::Group)
            return false;
        return !isWord(after, "COLLATE") && !isWord(before, "COLLATE");
    }

    QString level(const std::vector<Item>& items) const
    {
        QString out;
        for (size_t k = 0; k < items.size(); ++k) {
            const Item& item = items[k];
            switch (item.kind) {
            case Kind::Group:
                out += u'(' + level(item.children) + (item.closed ? QStringLiteral(")") : QString());
                break;
            case Kind::Name:
            case Kind::Bracket: {
                const QString name = item.kind == Kind::Bracket ? item.value : item.text;
                if (isText && standsAlone(items, k) && isText(name))
                    out += u'(' + collated(item.text) + u')';
                else
                    out += item.text;
                break;
            }
            case Kind::Param:
                if (rename && item.text.size() > 1)
                    out += item.text.at(0) + rename(item.text.mid(1));
                else
                    out += item.text;
                break;
            default:
                out += item.text;
                break;
            }
        }
        return out;
    }
};

// White space as Unicode names it: the characters IsBlankText,
// WithoutOuterBlanks, TrimBlanksUtf8 and GroupValue take off, one list for
// all four so the report's sort in memory and the database's agree.
// U+FEFF, the zero-width no-break space, is no white space to Unicode, but
// a text pasted or taken from a file often begins with one (as a byte-order
// mark) where nothing can be seen: it counts as a blank here too, so that
// a value of it alone is none and a name with it before or after joins the
// name's group. The stored value keeps it.
constexpr char16_t kBlanks[] = {0x09,   0x0A,   0x0B,   0x0C,   0x0D,   0x20,   0x85,   0xA0,   0x1680,
                                0x2000, 0x2001, 0x2002, 0x2003, 0x2004, 0x2005, 0x2006, 0x2007, 0x2008,
                                0x2009, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000, 0xFEFF};

bool isBlank(char32_t c)
{
    if (c == 0x20)
        return true;
    if (c < 0x09)
        return false;
    // The letters, digits and signs of most texts are no blank: told
    // without the list, which holds nothing else below U+1680.
    if (c < 0x80)
        return c <= 0x0D;
    if (c < 0x1680 && c != 0x85 && c != 0xA0)
        return false;
    for (const char16_t b : kBlanks)
        if (b == c)
            return true;
    return false;
}

// "char(9, 10, ...)": the blanks as SQLite's trim() takes them.
QString blanksAsSql()
{
    QStringList codes;
    for (const char16_t b : kBlanks)
        codes.append(QString::number(int(b)));
    return QStringLiteral("char(%1)").arg(codes.join(QStringLiteral(", ")));
}

// The bytes of the UTF-8 sequence that starts with lead (1 for a byte that
// starts none), and the character of such a sequence.
size_t sequenceLength(unsigned char lead)
{
    return (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 1;
}

// Bytes that are not a well-formed sequence give U+FFFD, which is no blank.
char32_t codePoint(const unsigned char* s, size_t n)
{
    if (n == 1)
        return s[0] < 0x80 ? s[0] : 0xFFFD;
    char32_t c = s[0] & (0x7F >> n);
    for (size_t i = 1; i < n; ++i) {
        if ((s[i] & 0xC0) != 0x80)
            return 0xFFFD;
        c = c << 6 | (s[i] & 0x3F);
    }
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    return c < least[n] ? 0xFFFD : c;
}

} // namespace

bool SortsAsText(FieldType type)
{
    return type == dbText || type == dbMemo;
}

QString SortTerm(const QString& expression, FieldType type, bool descending)
{
    const QString term = SortsAsText(type) ? collated(expression) : expression;
    return descending ? term + QStringLiteral(" DESC") : term;
}

QString EqualsTerm(const QString& expression, FieldType type, const QString& parameter)
{
    const QString comparison = expression + QStringLiteral(" = ") + parameter;
    return SortsAsText(type) ? collated(comparison) : comparison;
}

int CompareText(const QString& a, const QString& b)
{
    const QByteArray ua = a.toUtf8();
    const QByteArray ub = b.toUtf8();
    return detail::CompareGermanUtf8(ua.constData(), int(ua.size()), ub.constData(), int(ub.size()));
}

QByteArray EqualTextKey(const QString& text)
{
    // The collation's sort key holds both of its levels, so equal keys are
    // equal texts to it. A text with a NUL character has no such key: its
    // own bytes tell it apart, after a first byte other than the keys'.
    const QByteArray utf8 = text.toUtf8();
    std::string key(1, 'k');
    if (detail::AppendGermanSortKey(utf8.constData(), int(utf8.size()), key))
        return QByteArray(key.data(), qsizetype(key.size()));
    return QByteArrayLiteral("t") + utf8;
}

bool IsBlankText(const QString& text)
{
    for (const QChar c : text)
        if (!isBlank(c.unicode()))
            return false;
    return true;
}

QString WithoutOuterBlanks(const QString& text)
{
    qsizetype from = 0, to = text.size();
    while (from < to && isBlank(text.at(from).unicode()))
        ++from;
    while (to > from && isBlank(text.at(to - 1).unicode()))
        --to;
    return from == 0 && to == text.size() ? text : text.mid(from, to - from);
}

QString GroupValue(const QString& expression)
{
    // Only a text can be blank (a blob of spaces is data).
    return QStringLiteral("(CASE WHEN typeof(%1) = 'text' THEN NULLIF(trim(%1, %2), '') ELSE %1 END)")
        .arg(expression, blanksAsSql());
}

namespace detail {

void TrimBlanksUtf8(const char*& utf8, size_t& length)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8);
    size_t from = 0, to = length;
    while (from < to) {
        const size_t n = sequenceLength(bytes[from]);
        if (n > to - from || !isBlank(codePoint(bytes + from, n)))
            break;
        from += n;
    }
    while (to > from) {
        // The last character starts after its continuation bytes.
        size_t start = to - 1;
        while (start > from && to - start < 4 && (bytes[start] & 0xC0) == 0x80)
            --start;
        if (sequenceLength(bytes[start]) != to - start || !isBlank(codePoint(bytes + start, to - start)))
            break;
        to = start;
    }
    utf8 += from;
    length = to - from;
}

QString WithTextOrder(const QString& text, const std::function<bool(const QString& name)>& isText,
                      const std::function<QString(const QString& parameter)>& renameParameter)
{
    if (text.trimmed().isEmpty())
        return text;
    const Rewriter rewriter{isText, renameParameter};
    return rewriter.level(sql::tokens::Parse(text));
}

} // namespace detail

} // namespace db
