#pragma once
// The code pages of the dBase, FoxPro and Paradox tables the import reads.
// Tables from DOS programs are mostly in 437 or 850, those from Windows in
// 1252; a table names its code page in its header. Texts are decoded by
// Qt's decoders; a code page they do not know (Kamenicky, Mazovia) cannot
// be read.

#include <QByteArray>
#include <QString>

#include <array>
#include <memory>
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
    // Below 0x80 every code page is ASCII. In a code page of one byte a
    // character every byte has one: a byte the code page leaves unassigned
    // becomes the character of the same number.
    QString decode(const QByteArray& bytes) const;

private:
    struct Decoder;

    int m_number = 1252;
    // A code page of one byte a character, as a table of its 256; none: 1252.
    std::shared_ptr<const std::array<char16_t, 256>> m_chars;
    // A code page of one or two bytes a character; copies share it, as one
    // table's texts are read one after the other.
    std::shared_ptr<Decoder> m_decoder;
};

// The number of the code page a dBase or FoxPro table's language byte (byte
// 29 of its header) names; 0 for none: the byte 0, or one that names no
// code page.
int DbaseCodePage(unsigned char languageByte);

// The refusal of a table written in a code page the program cannot decode.
QString UnreadableCodePageText(const QString& file, int number);

} // namespace exchange
