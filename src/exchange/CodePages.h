#pragma once
// The code pages of the dBase, FoxPro and Paradox tables the import reads.
// Tables from DOS programs are mostly in 437 or 850, those from Windows in
// 1252; a table names its code page in its header. Texts are decoded by
// Qt's decoders; a code page they do not know (Kamenicky, Mazovia) cannot
// be read.

#include <QByteArray>
#include <QByteArrayView>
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

// A table that names no code page, written under DOS, holds its German
// letters in the bytes 437 and 850 share (ä 0x84, ö 0x94, ü 0x81, Ä 0x8E,
// Ö 0x99, Ü 0x9A, ß 0xE1); one written under Windows in those of 1252 (Ä
// 0xC4 ... ü 0xFC). Its texts, seen here as they are read, tell which: each
// byte beyond ASCII is read in both code pages and weighed by what it is
// there beside its neighbours (read in the same code page):
// - a letter beside a letter counts for the code page, 2 inside a word
//   (letters on both sides), 1 at a word's start or end; a ß where German
//   writes it (see SharpSWhereGerman) 1 more; ƒ and modifiers such as ˆ
//   are no letters;
// - a letter whose case breaks its word's (a capital after a small letter,
//   a small letter before a capital or after two: "FirmaÖ", "äZitat",
//   "MENš"; a ß after a capital and before a small letter, "Äßk", but not
//   "STRAßE") or a ß after no vowel of German ("Mßlaga", "èßrka") counts 1
//   against it;
// - a character that is no letter between two letters ("K”ln") counts 2
//   against it, a dash, an apostrophe, a middle dot or a soft hyphen
//   excepted; a byte the code page leaves unassigned (1252: 0x81, 0x8D,
//   0x8F, 0x90, 0x9D) counts 2 against it wherever it stands;
// - a quotation mark or a bracket at a word's start or end, on the side it
//   stands on in a text ("„Zitat“", not "Caf‚"), and a sign that follows a
//   word (™ ® © ° ¹ ² ³ … ‰ †) counts 1 for it; a quotation mark before a
//   word paired with the next one after a word, in the same text ("„bitte
//   nicht knicken“"), 1 more each; any other sign right after a word
//   ("Szab¾") 1 against it;
// - anything else counts for neither; nor does, in either code page, a byte
//   beside the same byte (the lines of ─, ═ or ▄), box drawing of 437 or 850
//   beside box drawing (a line's corners and crossings: ┌─, ═╗), in a text
//   that holds three such in a row any box drawing or block (a frame drawn
//   tight around a word: "│Summe│"), and DOS's soft line break 0x8D 0x0A.
// The code page that weighs more is taken. Where both weigh the same, the
// one whose reading looks more like a German household's table: each
// German letter where German writes it (see UmlautWhereGerman and
// SharpSWhereGerman), in a word of no other letter beyond ASCII, counts 1
// for it, and each byte of box drawing or blocks that counted for neither 1
// for DOS; 1252 where that ties too. A table taken for DOS is read in 437
// where more of its box drawing and blocks that counted for neither are
// such in 437 alone (╒ ╕ ╘ ╛ ╓ ╖ ╙ ╜, which 850 reads as letters and
// signs) than its bytes that 850 reads otherwise than 437 count for 850;
// else in 850.
class UnnamedCodePage {
public:
    void see(QByteArrayView bytes);
    // 850, 437 or 1252, as the texts seen so far weigh.
    int number() const;
    // Whether a byte above ASCII was seen: only then does the choice matter.
    bool matters() const { return m_high; }
    // The protocol's line on the code page taken: with the first word seen
    // that shows why, in the code page taken and in the other (850 for 437,
    // else 1252 or 850): where frames decide, the first frame; else the
    // first word with a letter beyond ASCII in the code page taken, else
    // any byte beyond ASCII.
    QString note() const;

private:
    // whether DOS weighs more, or as much and looks more like German or
    // holds frames
    bool dos() const;
    // whether DOS is taken by the frames alone
    bool framesDecide() const;

    qint64 m_dos = 0;       // the weight of the texts read in 850
    qint64 m_windows = 0;   // and in 1252
    qint64 m_dosGerman = 0;       // and how German they look in 850
    qint64 m_windowsGerman = 0;   // and in 1252
    qint64 m_drawing = 0;   // box drawing and blocks that counted for neither
    qint64 m_only437 = 0;   // of them, those that are such in 437 alone
    qint64 m_own850 = 0;    // bytes 850 reads otherwise than 437 that count for 850
    bool m_high = false;
    // the first words with a letter beyond ASCII in 850, in 1252, with any
    // byte beyond ASCII, with box drawing that counted for neither, and with
    // such that is box drawing in 437 alone
    enum Sample { Dos850, Windows1252, Any, Frame, Frame437 };
    std::array<QByteArray, 5> m_samples;
};

} // namespace exchange
