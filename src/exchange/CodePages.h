#pragma once
// The code pages of the dBase, FoxPro and Paradox tables the import reads.
// Tables from DOS programs are mostly in 437 or 850, those from Windows in
// 1252; a table names its code page in its header. Only the single-byte
// code pages with a table here can be read; texts in others (the East
// Asian ones, those of the Macintosh, Kamenicky and Mazovia) cannot.

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

namespace exchange {

class CodePage {
public:
    // Windows-1252, the code page of a table that names none.
    CodePage() = default;

    // The code page of that number; 0 (none named) is 1252; nothing when
    // the program cannot decode it.
    static std::optional<CodePage> Of(int number);

    int number() const { return m_number; }
    // Every byte has a character: a byte the code page leaves unassigned
    // becomes the control character of the same number.
    QString decode(const QByteArray& bytes) const;

private:
    int m_number = 1252;
    const std::array<char16_t, 128>* m_upper = nullptr;   // 0x80 .. 0xFF; none: 1252
};

// The number of the code page a dBase or FoxPro table's language byte (byte
// 29 of its header) names; 0 for none: the byte 0, or one that names no
// code page.
int DbaseCodePage(unsigned char languageByte);

// The refusal of a table written in a code page the program cannot decode.
QString UnreadableCodePageText(const QString& file, int number);

} // namespace exchange
