#include "services/settings/Scrambler.h"

#include "platform/settings/Settings.h"
#include "services/settings/AnsiCodePage.h"

namespace Scrambler {

QString DefaultKey()
{
    const QString stored = settings::GetSetting(QStringLiteral("VELUNDA"), QStringLiteral("InternalKeys"),
                                                QStringLiteral("ScrambleKey"), BuiltInKey);
    return stored.isEmpty() ? BuiltInKey : stored;
}

namespace {

int codeOrDefault(QChar ch)
{
    const int code = AnsiCodePage::CodeOf(ch);
    return code < 0 ? AnsiCodePage::DefaultChar : code;
}

// The new code of one character, or -1 when the shift leaves the code page
// (only a key character above 224 can cause that).
int shifted(int code, int keyCode, bool scramble)
{
    if (scramble) {
        int n = code + keyCode;
        if (n > 255)
            n -= 224;
        return n > 255 ? -1 : n;
    }
    int n = code - keyCode;
    if (n < 32)
        n += 224;
    return n;
}

} // namespace

QString ScrambleText(QString& text, qint16& mode, QString& key)
{
    if (key.isEmpty())
        key = DefaultKey();
    const bool scramble = (mode == -1);
    qsizetype keyPos = 0;
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar ch = text.at(i);
        // A character beyond the first 65,536 (an emoji) comes as two
        // halves; it is one character the code page lacks.
        if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
            ch = QChar(AnsiCodePage::DefaultChar);
        }
        const int code = codeOrDefault(ch);
        if (code >= 32) {
            if (++keyPos > key.size())
                keyPos = 1;
            const int n = shifted(code, codeOrDefault(key.at(keyPos - 1)), scramble);
            if (n >= 0)
                ch = AnsiCodePage::CharOf(n);
            else if (AnsiCodePage::CodeOf(ch) < 0)
                ch = QChar(AnsiCodePage::DefaultChar);
        }
        result.append(ch);
    }
    text = result;
    return text;
}

} // namespace Scrambler
