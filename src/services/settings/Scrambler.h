#pragma once
// Reversible character shift with a cycling key, used to keep confidential
// fields of the personal-data records out of plain sight in the database.
// It only hides text from a casual look; it is not encryption.

#include <QString>

namespace Scrambler {

// The default of the key used whenever the caller passes an empty key. The
// key itself is read from the settings (InternalKeys, "ScrambleKey"), so an
// installation can carry its own; texts already stored depend on the key in
// force when they were written: never change the default.
inline const QString BuiltInKey =
    QStringLiteral("Im Haus am Brunnen wohnt ein alter Kater mit Namen Leo und Mond-Gesang");

// mode -1 scrambles, any other value unscrambles. The result has a
// character for each of the text's (the two halves of one beyond the first
// 65,536 are one); characters below code 32 pass unchanged and use no key
// character. Characters are taken by their 8-bit code page number; one the
// code page lacks counts as "?". The text is changed in place to the
// result, and an empty key is replaced by the built-in one.
QString ScrambleText(QString& text, qint16& mode, QString& key);

// The key that applies when the caller passes none.
QString DefaultKey();

} // namespace Scrambler
