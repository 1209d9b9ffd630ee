#include "platform/db/TextOrder.h"

#include "platform/db/SqlTokens.h"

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

bool IsBlankText(const QString& text)
{
    for (const QChar c : text) {
        switch (c.unicode()) {
        case ' ': case '\t': case '\n': case '\v': case '\f': case '\r': case 0x00A0:
            continue;
        default:
            return false;
        }
    }
    return true;
}

QString BlankAsNull(const QString& expression)
{
    // trim() takes the blanks IsBlankText knows off both ends; only a text
    // can be blank (a blob of spaces is data).
    return QStringLiteral("(CASE WHEN typeof(%1) = 'text' AND trim(%1, char(32, 9, 10, 11, 12, 13, 160)) = '' "
                          "THEN NULL ELSE %1 END)")
        .arg(expression);
}

namespace detail {

bool IsBlankUtf8(const char* utf8, size_t length)
{
    for (size_t i = 0; i < length; ++i) {
        switch (static_cast<unsigned char>(utf8[i])) {
        case ' ': case '\t': case '\n': case '\v': case '\f': case '\r':
            continue;
        case 0xC2:   // U+00A0 is C2 A0
            if (i + 1 < length && static_cast<unsigned char>(utf8[i + 1]) == 0xA0) {
                ++i;
                continue;
            }
            return false;
        default:
            return false;
        }
    }
    return true;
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
