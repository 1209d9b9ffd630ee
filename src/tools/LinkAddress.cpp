#include "tools/LinkAddress.h"

#include <QRegularExpression>

namespace tools {

std::optional<QString> LinkAddress(const QString& text)
{
    const QString address = text.trimmed();
    if (address.isEmpty())
        return QString();
    // A path (absolute, a drive, a share) is a file, not a web address.
    static const QRegularExpression path(QStringLiteral(R"(^([/\\~.]|[A-Za-z]:))"));
    // At least two characters must stand before the colon, so the drive in "C:\x" is no scheme and
    // falls to the path test.
    static const QRegularExpression scheme(QStringLiteral(R"(^([A-Za-z][A-Za-z0-9+.-]+):)"));
    const QRegularExpressionMatch m = scheme.match(address);
    if (m.hasMatch()) {
        const QString name = m.captured(1).toLower();
        if (name == QLatin1String("http") || name == QLatin1String("https") || name == QLatin1String("mailto"))
            return address;
        // "www.example.de:8080/..." names a host and a port, not a scheme.
        static const QRegularExpression hostPort(QStringLiteral(R"(^[A-Za-z0-9-]+(\.[A-Za-z0-9-]+)+:\d+([/?#]|$))"));
        if (!hostPort.match(address).hasMatch())
            return std::nullopt;
    } else if (path.match(address).hasMatch()) {
        return std::nullopt;
    }
    if (address.contains(QRegularExpression(QStringLiteral(R"([\s"<>\\])"))))
        return std::nullopt;
    return QStringLiteral("http://") + address;
}

QString LinkRefusedText()
{
    return QStringLiteral("Diese Adresse wird nicht übernommen und nicht geöffnet.\r"
                          "Erlaubt sind nur Internet-Adressen (http://, https://) und E-Mail-Adressen (mailto:).");
}

} // namespace tools
