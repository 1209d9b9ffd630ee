/*
 * Derives keys from passwords, makes and checks password verifiers, and encrypts single text
 * fields with libsodium. A field's path starts with a salt and a parameter text, from which
 * DeriveKey fills a Key; Seal and Open then work with that Key. The verifier is separate: it
 * carries its own salt and cost and yields no key. The functions that hash or encrypt first ask
 * Ready, which starts the library once. Cost is shared by the whole process, while derivation uses
 * the cost in the parameter text it is given.
 */
#include "modules/userdata/UserCrypto.h"

#include <sodium.h>

#include <QStringList>

namespace usercrypto {

namespace {

constexpr char LayoutVersion = 0x01;
const QString Algorithm = QStringLiteral("argon2id13");

KdfCost& currentCost()
{
    static KdfCost cost = DefaultCost();
    return cost;
}

// The text bound into every sealed value: whose field it is.
QByteArray boundPrefix(qint64 userId, const QString& column)
{
    return QByteArray::number(userId) + '|' + column.toUtf8() + '|';
}

} // namespace

KdfCost DefaultCost()
{
    return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

KdfCost LowestCost()
{
    return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
}

KdfCost Cost() { return currentCost(); }
void SetCost(const KdfCost& cost) { currentCost() = cost; }

QString ParamsText(const KdfCost& cost)
{
    return QStringLiteral("%1;ops=%2;mem=%3").arg(Algorithm).arg(cost.ops).arg(qulonglong(cost.mem));
}

// Accepts just the form ParamsText writes: "argon2id13;ops=2;mem=67108864" gives ops 2 and mem
// 67108864. Another order, another algorithm, a non-number or a value outside libsodium's limits
// gives nothing, so DeriveKey refuses before it hashes.
std::optional<KdfCost> ParseParams(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(';'));
    if (parts.size() != 3 || parts[0] != Algorithm || !parts[1].startsWith(QLatin1String("ops="))
        || !parts[2].startsWith(QLatin1String("mem=")))
        return std::nullopt;
    bool okOps = false;
    bool okMem = false;
    const qulonglong ops = parts[1].mid(4).toULongLong(&okOps);
    const qulonglong mem = parts[2].mid(4).toULongLong(&okMem);
    if (!okOps || !okMem || ops < crypto_pwhash_OPSLIMIT_MIN || ops > crypto_pwhash_OPSLIMIT_MAX
        || mem < crypto_pwhash_MEMLIMIT_MIN || mem > qulonglong(crypto_pwhash_MEMLIMIT_MAX))
        return std::nullopt;
    return KdfCost{ops, std::size_t(mem)};
}

void Key::Wipe()
{
    sodium_memzero(m_bytes.data(), m_bytes.size());
    m_set = false;
}

// Marks the key as set before its bytes are written, so a caller whose derivation fails has to
// wipe it again.
unsigned char* Key::fill()
{
    Wipe();
    m_set = true;
    return m_bytes.data();
}

bool Ready()
{
    // sodium_init returns 1 when the library is already running, so only a negative result is a
    // failure.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

QByteArray NewSalt()
{
    QByteArray salt(crypto_pwhash_SALTBYTES, '\0');
    if (Ready())
        randombytes_buf(salt.data(), std::size_t(salt.size()));
    return salt;
}

bool DeriveKey(const QString& password, const QByteArray& salt, const QString& params, Key& key)
{
    // Wiped before the checks, so a refused call cannot leave an earlier key in use.
    key.Wipe();
    const std::optional<KdfCost> cost = ParseParams(params);
    if (!Ready() || !cost || salt.size() != crypto_pwhash_SALTBYTES)
        return false;
    QByteArray typed = password.toUtf8();
    unsigned char* out = key.fill();
    // 32 bytes is the key length crypto_secretbox takes. The same password, salt and cost give the
    // same key again.
    const int rc = crypto_pwhash(out, 32, typed.constData(), std::size_t(typed.size()),
                                 reinterpret_cast<const unsigned char*>(salt.constData()), cost->ops, cost->mem,
                                 crypto_pwhash_ALG_ARGON2ID13);
    WipeBytes(typed);
    if (rc != 0)
        key.Wipe();
    return rc == 0;
}

QByteArray MakeVerifier(const QString& password)
{
    if (!Ready())
        return {};
    QByteArray typed = password.toUtf8();
    char out[crypto_pwhash_STRBYTES] = {};
    const KdfCost cost = Cost();
    const int rc = crypto_pwhash_str_alg(out, typed.constData(), std::size_t(typed.size()), cost.ops, cost.mem,
                                         crypto_pwhash_ALG_ARGON2ID13);
    WipeBytes(typed);
    // The output is a terminated text, so the array ends at its terminator and not at the full
    // buffer size.
    return rc == 0 ? QByteArray(out) : QByteArray();
}

bool CheckVerifier(const QByteArray& verifier, const QString& password)
{
    // STRBYTES counts the terminator, so a valid verifier is at least one byte shorter.
    if (!Ready() || verifier.isEmpty() || verifier.size() >= crypto_pwhash_STRBYTES)
        return false;
    const QByteArray text = verifier + '\0';   // the check reads a terminated string
    QByteArray typed = password.toUtf8();
    const bool ok = crypto_pwhash_str_verify(text.constData(), typed.constData(), std::size_t(typed.size())) == 0;
    WipeBytes(typed);
    return ok;
}

QByteArray Seal(const Key& key, qint64 userId, const QString& column, const QString& plain)
{
    if (!Ready() || !key.IsSet())
        return {};
    // The owner is encrypted along with the text, so Open can tell when a value was moved to
    // another user or column.
    QByteArray message = boundPrefix(userId, column) + plain.toUtf8();
    // Version, nonce, MAC, then text: for user 7, column "Name" and text "abc" the message has 7 +
    // 3 bytes, and the whole 1 + 24 + 16 + 10 = 51.
    QByteArray out(1 + crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + message.size(), '\0');
    auto* bytes = reinterpret_cast<unsigned char*>(out.data());
    bytes[0] = LayoutVersion;
    unsigned char* nonce = bytes + 1;
    // Each call needs a fresh nonce, since one must not repeat under the same key.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(message.constData()),
                          qulonglong(message.size()), nonce, key.data());
    WipeBytes(message);
    return out;
}

std::optional<QString> Open(const Key& key, qint64 userId, const QString& column, const QByteArray& sealed)
{
    const qsizetype head = 1 + crypto_secretbox_NONCEBYTES;
    // Anything under 41 bytes is refused, which keeps the sizes below from going negative. A
    // 51-byte value leaves 26 for the cipher and 10 for the message.
    if (!Ready() || !key.IsSet() || sealed.size() < head + qsizetype(crypto_secretbox_MACBYTES)
        || sealed.at(0) != LayoutVersion)
        return std::nullopt;
    const auto* bytes = reinterpret_cast<const unsigned char*>(sealed.constData());
    const qsizetype cipherSize = sealed.size() - head;
    QByteArray message(cipherSize - qsizetype(crypto_secretbox_MACBYTES), '\0');
    // Fails on a wrong key as well as on changed bytes; both give no value.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(message.data()), bytes + head,
                                   qulonglong(cipherSize), bytes + 1, key.data())
        != 0)
        return std::nullopt;
    const QByteArray prefix = boundPrefix(userId, column);
    std::optional<QString> plain;
    // A prefix without text behind it opens as an empty string, which differs from no value.
    if (message.startsWith(prefix))
        plain = QString::fromUtf8(message.constData() + prefix.size(), message.size() - prefix.size());
    WipeBytes(message);
    return plain;
}

void WipeBytes(QByteArray& bytes)
{
    // data() on shared bytes would make a copy and zero just that copy.
    if (!bytes.isEmpty() && !bytes.isDetached())
        bytes.clear();   // shared: another owner still holds the bytes
    else if (!bytes.isEmpty())
        sodium_memzero(bytes.data(), std::size_t(bytes.size()));
    bytes.clear();
}

void WipeText(QString& text)
{
    // The size counts UTF-16 units of two bytes, so 8 characters need 16 bytes zeroed.
    if (!text.isEmpty() && text.isDetached())
        sodium_memzero(text.data(), std::size_t(text.size()) * sizeof(QChar));
    text.clear();
}

} // namespace usercrypto
