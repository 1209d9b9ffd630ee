#pragma once
// Encryption of the personal data store. Each user's key is derived from the
// password (Argon2id with a salt of the user's own); each secret is sealed
// under it with a fresh nonce, which travels inside the stored value. The
// password itself is kept only as a verifier. Nothing here keeps a password
// or a key beyond the call that needs it, except the Key object its owner
// wipes.

#include <QByteArray>
#include <QString>

#include <array>
#include <cstddef>
#include <optional>

namespace usercrypto {

// The cost of deriving a key or checking a password.
struct KdfCost {
    unsigned long long ops = 0;
    std::size_t mem = 0;
};

// The cost new keys and verifiers are made with: the interactive level,
// unless lowered (the tests do, so that each log-in stays quick). Stored
// values keep the cost they were made with.
KdfCost Cost();
void SetCost(const KdfCost& cost);
KdfCost DefaultCost();
KdfCost LowestCost();

// "argon2id13;ops=<n>;mem=<bytes>", as stored beside the salt.
QString ParamsText(const KdfCost& cost);
std::optional<KdfCost> ParseParams(const QString& text);

// The 32 bytes of a user's key. Wiped when replaced, by Wipe and when destroyed.
class Key {
public:
    Key() = default;
    ~Key() { Wipe(); }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;

    bool IsSet() const { return m_set; }
    void Wipe();
    const unsigned char* data() const { return m_bytes.data(); }
    unsigned char* fill();   // wipes, then hands out the bytes to be written

private:
    std::array<unsigned char, 32> m_bytes{};
    bool m_set = false;
};

// False when the library cannot start; nothing can be encrypted then.
bool Ready();

QByteArray NewSalt();
// The key of a password under the stored salt and cost; false when the salt
// or the cost is unusable or the derivation fails.
bool DeriveKey(const QString& password, const QByteArray& salt, const QString& params, Key& key);

// The verifier of a password (its own salt and cost inside), and the check
// of a typed password against it.
QByteArray MakeVerifier(const QString& password);
bool CheckVerifier(const QByteArray& verifier, const QString& password);

// One secret sealed for one field of one user: layout byte, nonce, then the
// authenticated ciphertext. The user's key and the field's name are bound
// into it, so a value copied to another row or column does not open.
QByteArray Seal(const Key& key, qint64 userId, const QString& column, const QString& plain);
// The secret, or nothing when the value does not open under this key for
// this user and field.
std::optional<QString> Open(const Key& key, qint64 userId, const QString& column, const QByteArray& sealed);

// Overwrites the bytes of a buffer that held a secret.
void WipeBytes(QByteArray& bytes);
void WipeText(QString& text);

} // namespace usercrypto
