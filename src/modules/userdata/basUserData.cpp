/*
 * Reads rows of the older storage form, whose password and secrets are plain or scrambled text.
 * The form passes a typed password to CheckLegacyPassword and hands the answer to LegacySecret for
 * each secret, so one decision about the password governs how the whole row is read. No state is
 * kept between calls; the only shared data is the constant field table.
 */
#include "modules/userdata/basUserData.h"

#include "services/settings/Scrambler.h"

namespace basUserData {

const std::array<SecretField, 7>& SecretFields()
{
    static const std::array<SecretField, 7> fields = {{{"EC-Karte", "txtEC_PIN"},
                                                        {"Credit-PIN", "txtCreditcard"},
                                                        {"OnlinePW", "txtOnline"},
                                                        {"HomebankingPW", "txtBanking"},
                                                        {"HandyPIN", "txtHandy"},
                                                        {"Sonstiges", "txtSonstiges"},
                                                        {"Notizen", "txtOtherPins"}}};
    return fields;
}

QString TextOf(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    if (value.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(value.toByteArray());
    return value.toString();
}

bool LooksReadable(const QString& storedPassword)
{
    if (storedPassword.isEmpty())
        return false;
    const int c = storedPassword.at(0).unicode();
    return c > 48 && c < 122;
}

QString Unscrambled(const QString& stored)
{
    QString text = stored;
    qint16 mode = 0;
    QString key;   // empty: the scrambler's own key
    return Scrambler::ScrambleText(text, mode, key);
}

LegacyMatch CheckLegacyPassword(const QString& storedPassword, const QString& typed)
{
    // With no stored password only an empty typed one fits. It counts as Scrambled, so the
    // conversion logs in without asking for the password again.
    if (storedPassword.isEmpty())
        return typed.isEmpty() ? LegacyMatch::Scrambled : LegacyMatch::Wrong;
    if (LooksReadable(storedPassword))
        return storedPassword == typed ? LegacyMatch::Readable : LegacyMatch::Wrong;
    return Unscrambled(storedPassword) == typed ? LegacyMatch::Scrambled : LegacyMatch::Wrong;
}

QString LegacySecret(const QVariant& stored, LegacyMatch how)
{
    const QString text = TextOf(stored);
    // An empty value is returned as it is and does not reach the scrambler.
    if (how == LegacyMatch::Readable || text.isEmpty())
        return text;
    return Unscrambled(text);
}

} // namespace basUserData
