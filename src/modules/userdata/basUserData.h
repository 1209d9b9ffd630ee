#pragma once
// Rules of the personal data store's records: the seven secret fields, and
// how rows written by an earlier version (the password and secrets readable
// or scrambled) are recognised and read.

#include <QString>
#include <QVariant>

#include <array>

namespace basUserData {

// CryptFormat of a row: text of an earlier version, or encrypted.
inline constexpr int LegacyFormat = 1;
inline constexpr int EncryptedFormat = 2;

// The longest password, typed or pasted, in every password box: the store
// keeps only a verifier, so the length is not limited by the field.
inline constexpr int MaxPasswordLength = 128;

struct SecretField {
    const char* field;   // column of qryUserData
    const char* box;     // the form's text box
};
// In the order the form shows and stores them.
const std::array<SecretField, 7>& SecretFields();

// The answer when the store has no user.
inline const QString NoEntries = QStringLiteral("Keine Eintragungen gefunden.");

// A stored value read as text; a missing value gives "".
QString TextOf(const QVariant& value);

// An old row counts as readable when its stored password begins with a
// character of code 49 to 121 ("1".."9", the capitals, "a".."y" and the
// signs between them); "0", "z" and an empty password do not.
bool LooksReadable(const QString& storedPassword);

// The text of a scrambled value.
QString Unscrambled(const QString& stored);

// How a typed password fits an old row's stored one.
enum class LegacyMatch {
    Wrong,
    Readable,    // stored readable: its secrets are readable too
    Scrambled,   // stored scrambled, or no password at all
};
LegacyMatch CheckLegacyPassword(const QString& storedPassword, const QString& typed);

// A secret of an old row as text, read the way its password was stored.
QString LegacySecret(const QVariant& stored, LegacyMatch how);

} // namespace basUserData
