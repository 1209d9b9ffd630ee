// Tables that name no code page: how the guess reads texts written in 850
// and in 1252, each text alone in a table (as written, and in capitals in
// 850) and two neighbouring texts in one table. It counts; it times
// nothing. `corpus.sh` makes the word lists it was run on.
//
//   codepage_corpus [--wrong] FILE...   (UTF-8, one text a line)

#include "exchange/CodePages.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringEncoder>
#include <QTextStream>

#include <cstdio>

using exchange::UnnamedCodePage;

namespace {

// The text in that code page; nothing where it holds a character the code
// page lacks.
QByteArray Encoded(const char* codec, const QString& text)
{
    QStringEncoder encode(codec);
    const QByteArray bytes = encode(text);
    return encode.hasError() ? QByteArray() : bytes;
}

// The text in capitals as German writes them: ß stays ß.
QString Capitals(const QString& text)
{
    QString upper;
    for (const QChar c : text)
        upper += c == QChar(0x00DF) ? c : c.toUpper();
    return upper;
}

int Taken(const QList<QByteArray>& texts)
{
    UnnamedCodePage seen;
    for (const QByteArray& bytes : texts)
        seen.see(bytes);
    return seen.number();
}

struct Count {
    int of = 0;
    int right = 0;
    QStringList wrong;
    void add(bool ok, const QString& text)
    {
        ++of;
        right += ok;
        if (!ok)
            wrong << text;
    }
    QString said() const { return QStringLiteral("%1 of %2").arg(right).arg(of); }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList files = app.arguments().mid(1);
    const bool showWrong = files.removeAll(QStringLiteral("--wrong")) > 0;
    QTextStream out(stdout);
    for (const QString& path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
            return 1;
        }
        QStringList texts;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QString text = QString::fromUtf8(line).trimmed();
            if (!text.isEmpty())
                texts << text;
        }
        Count dos, capitals, windows, dosPairs, windowsPairs;
        for (qsizetype i = 0; i < texts.size(); ++i) {
            const QString& text = texts.at(i);
            const QByteArray in850 = Encoded("IBM850", text);
            const QByteArray in1252 = Encoded("windows-1252", text);
            if (!in850.isEmpty())
                dos.add(Taken({in850}) == 850, text);
            const QByteArray upper = Encoded("IBM850", Capitals(text));
            if (!upper.isEmpty())
                capitals.add(Taken({upper}) == 850, Capitals(text));
            if (!in1252.isEmpty())
                windows.add(Taken({in1252}) == 1252, text);
            if (i + 1 < texts.size()) {
                const QString& next = texts.at(i + 1);
                const QByteArray next850 = Encoded("IBM850", next);
                const QByteArray next1252 = Encoded("windows-1252", next);
                if (!in850.isEmpty() && !next850.isEmpty())
                    dosPairs.add(Taken({in850, next850}) == 850, text + QStringLiteral(" / ") + next);
                if (!in1252.isEmpty() && !next1252.isEmpty())
                    windowsPairs.add(Taken({in1252, next1252}) == 1252, text + QStringLiteral(" / ") + next);
            }
        }
        out << path << ": " << texts.size() << " texts\n"
            << "  alone: 850 right " << dos.said() << ", capitals in 850 " << capitals.said() << ", 1252 " << windows.said() << "\n"
            << "  two in a table: 850 " << dosPairs.said() << ", 1252 " << windowsPairs.said() << "\n";
        if (showWrong) {
            out << "  wrong in 850: " << dos.wrong.join(QStringLiteral(", ")) << "\n"
                << "  wrong in capitals: " << capitals.wrong.join(QStringLiteral(", ")) << "\n"
                << "  wrong in 1252: " << windows.wrong.join(QStringLiteral(", ")) << "\n";
        }
    }
    return 0;
}
