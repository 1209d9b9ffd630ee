#pragma once
// How the program compares and sorts text, decided here once: German,
// case-insensitive, umlauts and accented letters with their base letter
// ("Ärger" among the a's, ß as ss), equal base letters ordered by their
// accents ("Apfel" before "äpfel"). Every connection registers this order as
// the collation "DE". Table and index definitions keep SQLite's built-in
// collations, so any SQLite tool can read and check the file; the order is
// applied where text is sorted or compared: in the saved queries, by the
// builders of sorts, filters and searches through the terms below, and by
// the recordset's own Sort, Filter and Find.

#include "platform/db/FieldTypes.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <string>

namespace db {

// The name of the collation, as a query writes it after COLLATE.
inline constexpr const char* kTextCollation = "DE";

// True for the field types whose values sort and compare as text.
bool SortsAsText(FieldType type);

// A sort term: "expression COLLATE DE" for a text field, the expression as
// it is for numbers and dates (an index on them can then serve the sort);
// " DESC" added when descending.
QString SortTerm(const QString& expression, FieldType type, bool descending = false);

// "expression = parameter" ("parameter" written :Name): text compared the
// German way ("MÜLLER" finds "Müller"), other types as they are.
QString EqualsTerm(const QString& expression, FieldType type, const QString& parameter);

// The comparison the database applies to two texts: < 0, 0 or > 0.
int CompareText(const QString& a, const QString& b);

// A key that is the same for two texts exactly when CompareText holds them
// equal ("Bücher" and "bücher"): for finding texts in a hash as the
// database layer tells them apart.
QByteArray EqualTextKey(const QString& text);

// A text that says nothing: empty, or nothing but blanks, white space of
// any kind Unicode knows (spaces of every width, tabs, line breaks, the
// non-breaking and ideographic spaces), and the zero-width no-break space
// U+FEFF that many texts from files begin with. A form stores "" when a field is
// cleared and " " when a space is typed; lists take both for no value.
bool IsBlankText(const QString& text);

// The text without the blanks IsBlankText knows at either end: the value
// a list groups by, whatever blanks it was typed with.
QString WithoutOuterBlanks(const QString& text);

// The expression as a list's group sees it: a text without blanks at
// either end (WithoutOuterBlanks), Null where nothing else is left;
// other values as they are.
QString GroupValue(const QString& expression);

namespace detail {

// WithoutOuterBlanks on UTF-8 bytes: utf8 and length narrowed to the
// part between the blanks at either end (length 0 for a blank text).
void TrimBlanksUtf8(const char*& utf8, size_t& length);

// The collation itself, on UTF-8 bytes.
int CompareGermanUtf8(const void* a, int lengthA, const void* b, int lengthB);

// Appends a key whose bytes compare (as unsigned bytes, shorter first on a
// common start) as the collation compares the text. False for a text with a
// NUL character, which has no such key.
bool AppendGermanSortKey(const void* utf8, int length, std::string& out);
// The same key's first bytes, at least limit of them where the key is as
// long (more may follow); false where the whole text has no key.
bool AppendGermanSortKeyHead(const void* utf8, int length, size_t limit, std::string& out);

// A criteria or sort text of the older dialect in which every name of a text
// column (isText decides) is compared and sorted the German way: "[Name] =
// 'x'" reads "([Name] COLLATE DE) = 'x'". Names that carry a collation
// already, qualified names and function calls stay as they are. Each :Name
// parameter is passed through renameParameter when one is given.
QString WithTextOrder(const QString& text, const std::function<bool(const QString& name)>& isText,
                      const std::function<QString(const QString& parameter)>& renameParameter = {});

} // namespace detail

} // namespace db
