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
#include <utility>
#include <vector>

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

// A text read from a field without the blanks that pad it: the ASCII blanks
// and line ends around it. A space beyond ASCII (the no-break space, 1252's
// 0xA0 and DOS's 0xFF) is a character of the text and stays.
QString WithoutPadding(const QString& text);

// A table that names no code page, written under DOS, holds its German
// letters in the bytes 437 and 850 share (ä 0x84, ö 0x94, ü 0x81, Ä 0x8E,
// Ö 0x99, Ü 0x9A, ß 0xE1) and its other signs in the bytes where they
// differ (437's Σ ≈ ≤ and frames ╒ ╕, 850's ø Í È ³); one written under
// Windows holds them in those of 1252 (Ä 0xC4 ... ü 0xFC). Its texts, seen
// here as they are read (blanks around them left out), tell which. Each
// byte beyond ASCII is read in 437, in 850 and in 1252, and costs what it
// is there beside its neighbours:
// - a letter: the letter pairs it stands in (a word's start and end
//   included) as LetterPairs.h has them, -ln of how likely the one follows
//   the other in words of the languages a household's tables hold; more
//   for each three letters in a row around it that those words never hold,
//   and for one that breaks its word's case ("FirmaÖ", "äZitat", "MENš",
//   "BÚziers"; a ß only between a capital and a small letter, so "STRAßE"
//   is whole; a capital alone as a word after a word of small letters:
//   "Soupe Ó l'oignon"); a pair those words never hold costs at most as much as box
//   drawing touching a word, and Turkish's dotless ı counts as i;
// - a sign costs its own: a sign that stands beside numbers (½ ° ² ³ ⁿ µ ± €
//   and 437's Σ ≈ ≤ Ω √ ...) little beside a digit, also a blank away ("8 °C",
//   "≈ 5 km"; ÷ and × only between numbers, a fraction not before a number
//   alone), a little more alone or at a unit ("m³", "kΩ", "°C", "½Pfd"; °
//   before one that holds a capital: not "°st", 1252's "øst"), as much as any
//   sign where one of 437's Greek letters stands far from numbers, much
//   between letters or alone between two words ("Soupe α l'oignon": 1252's
//   "Soupe à l'oignon"), joined to the word before it by a hyphen or an apostrophe
//   ("vis-α-vis", "c'Φ": 1252's "vis-à-vis", "c'è") or glued to other signs
//   with no number near ("Σ÷ⁿ▀"), as much as box drawing touching a word where
//   a Greek letter of 437 begins a word longer than a unit ("πPTICA", 850's
//   "ÒPTICA"); box drawing next to nothing in a text that draws a frame (three
//   in a row), a little alone or as a frame's sides │ ║ tight around words on
//   their line ("│Summe│"), a corner alone that turns away from the word a
//   blank beside it as any sign ("╗ Der Prozess"; not "┌ Summe"), more than a rare letter at a word's start where it
//   touches a word ("L──NE", "╟elik"), more still inside one; § before a
//   number ("§ 823 BGB") as a sign beside numbers, glued to a letter as one
//   between letters ("N§ 12"; 850's "Nº 12", whose º and ª after a letter
//   of its own before a number stand beside numbers); a quotation mark or
//   bracket on its side of a word a little (« » ‹ › a blank away too: "« Le
//   Petit Prince »"; « » pointing inwards around words as a pair of them:
//   "»Die Verwandlung«", "» Der Prozess «"), less where it is one of a pair around words ("„bitte nicht
//   knicken“"), more on the other side („ and ‚, which only open, after a word
//   as a sign between letters: "Ker„„", 850's "Kerää"); ™ ® … after a word a
//   little; a dash glued to a word's end, nothing or a blank after it, as
//   box drawing touching a word ("Cefal—", "pi— brodo": 850's "Cefalù",
//   "più brodo"), a no-break space as any sign where it
//   begins or ends a text (" baco", 850's "ábaco"); any sign between two
//   letters ("K”ln"; a dash, ’, the soft hyphen and the middle dot of "l·l"
//   excepted) much, and a byte the code page leaves unassigned (1252: 0x81,
//   0x8D, 0x8F, 0x90, 0x9D) more; a sign beside a letter is a word's end or
//   start in the pairs too. DOS's soft line break 0x8D 0x0A costs nothing
//   anywhere.
// Of 437 and 850, the table is in 437 where more of the bytes that the two
// read otherwise cost less in 437 than in 850 (the frames ╒ ╕, Σ or ≈
// beside numbers), else, where as many do (a Danish name's ø beside one of
// 437's frames), in 850. That code page is taken where it costs less than
// 1252 over all texts, and clearly less (by kClearly) where the older
// weighing of where letters stand (a letter inside a word or the middle
// dot of "l·l" counts for its code page, a sign between letters or a
// broken case against it, a capital vowel after a word's first capital
// before a small letter too: "CÓceres"; German letters where
// German writes them settle a tie) says 1252: a Windows table stays in
// 1252 unless its texts clearly say DOS (see number()). Where that weighing
// holds nothing against DOS, DOS is taken too where its words cost clearly
// less with what their triples of letters around the letters beyond ASCII
// cost beside their pairs ("MOZAÏEK", "PARAMÈTRE" in 850); and where 1252
// reads no byte of any text as a letter, where with them it costs just
// less than needed ("Università", 1252's "Universit…").
// Each distinct text is weighed once: a text met again (a town, a
// category) tells nothing new. A text that reads as nothing in a DOS code
// page (a block or a piece of a frame alone, letters glued to them: "Ü"
// as 850's "▄") cannot make it cheaper than 1252, nor vote for it.
// A large table is sampled: its first kWhole distinct texts with a byte
// beyond ASCII are weighed, after them a text only where it holds such a
// byte that fewer than kRare texts weighed held, and one in kEvery.
class UnnamedCodePage {
public:
    void see(QByteArrayView bytes);
    // 850, 437 or 1252, as the texts seen so far weigh.
    int number() const;
    // Whether a byte above ASCII was seen: only then does the choice matter.
    bool matters() const { return m_high; }
    // The protocol's line on the code page taken, with the first word seen
    // that shows why, as read in the code page taken and in the others:
    // for 437 the first word of a byte that costs less there than in 850,
    // read in 437, 850 and 1252; for 850 and 1252 the first word of a
    // letter beyond ASCII that costs less there than in the other of the
    // two, else of any such byte, else any byte beyond ASCII, read in 850
    // and 1252; and for 850, where bytes that 437 reads otherwise cost less
    // in 437, and for 1252, where 437 was the DOS code page weighed against
    // it, the first word of one read in 437 too ("¾", in 437 "≤"; "ä", in
    // 437 "Σ").
    QString note() const;
    // What the texts weighed cost in that code page (437, 850 or 1252).
    qint64 cost(int number) const { return m_cost[number == 437 ? 0 : number == 850 ? 1 : 2]; }
    // ... and with what the triples of letters around their letters beyond
    // ASCII cost beside their pairs.
    qint64 costWithTriples(int number) const { return cost(number) + m_triples[number == 437 ? 0 : number == 850 ? 1 : 2]; }

    // How much less a DOS code page must cost than 1252, in the costs'
    // units (a quarter of -ln of a probability): where the older weighing
    // says 1252, kClearly and kPerWeight more for each point 1252 weighs
    // more there; where it ties and 1252 reads letters, kTie; both only
    // kOwn where the texts read in DOS as its own (see number()); where
    // it says DOS, kDosAhead less than nothing for each point DOS weighs
    // more and kGermanAhead for each it looks more German.
    static constexpr qint64 kClearly = 32;
    static constexpr qint64 kPerWeight = 16;
    static constexpr qint64 kTie = 24;
    static constexpr qint64 kOwn = 2;
    static constexpr qint64 kDosAhead = 10;
    static constexpr qint64 kGermanAhead = 16;
    // Where the older weighing holds nothing against DOS and DOS costs no
    // less than needed, DOS is still taken where with the letters' triples
    // it costs kTriplesClearly more than needed less than 1252.
    static constexpr qint64 kTriplesClearly = 24;
    // Where 1252 reads no byte of any text as a letter, DOS is taken where
    // with the triples it costs kTriplesAlone more than needed (or than
    // nothing, where the older weighing says DOS) less than 1252.
    static constexpr qint64 kTriplesAlone = 2;
    // A large table's sampling (see above).
    static constexpr qint64 kWhole = 500;
    static constexpr int kRare = 32;
    static constexpr qint64 kEvery = 16;
    // A long text is weighed up to the word of its kMostHigh-th byte beyond
    // ASCII, where no byte after it reads otherwise in 437 than in 850.
    static constexpr qsizetype kMostHigh = 16;

    // The older weighing's sums: what the texts weigh in 850 and in 1252
    // (for a letter inside a word, against a sign between letters), how
    // German they look there, and box drawing that counted for neither.
    struct Placed {
        qint64 dos = 0;
        qint64 windows = 0;
        qint64 dosGerman = 0;
        qint64 windowsGerman = 0;
        qint64 drawing = 0;
        qint64 letters = 0;   // bytes that 1252 reads as letters
    };

    const Placed& placed() const { return m_placed; }
    // The bytes that 437 and 850 read otherwise that cost less in 437, and
    // those that cost less in 850.
    std::pair<qint64, qint64> votes() const { return {m_votes437, m_votes850}; }

private:
    // What one text adds to the sums.
    struct Weighed {
        std::array<qint64, 3> cost{};
        std::array<qint64, 3> triples{};   // what the letters' triples cost more
        qint64 windowsLetters = 0;   // whether 1252 reads a byte as a letter
        qint64 votes437 = 0;
        qint64 votes850 = 0;
        Placed placed;
    };
    // The texts weighed, each once: a text met again tells nothing new.
    // Each is kept where the hash of its bytes points (or the next free
    // place), and known again by its length and bytes; of a text longer
    // than kMetBytes (a memo) only its first bytes are kept, and its hash
    // must match as well.
    class Met {
    public:
        static constexpr qsizetype kMetBytes = 64;
        // (hash: qHash of the text's bytes, found once for both)
        bool again(const uchar* text, qsizetype size, quint64 hash) const;
        void keep(const uchar* text, qsizetype size, quint64 hash);

    private:
        struct Slot {
            quint64 hash = 0;   // to place it again as the table grows
            qsizetype at = -1;   // where its bytes begin in `bytes`; -1: empty
            qsizetype size = 0;
        };
        std::vector<Slot> m_slots;
        std::vector<uchar> m_bytes;
        qsizetype m_count = 0;
    };
    // What the words of letters weighed last cost in 437, 850 and 1252
    // (a word of up to kWordBytes), each where the hash of its bytes
    // points: a word costs the same wherever it stands.
    static constexpr int kWords = 512;
    static constexpr int kWordBytes = 15;
    struct Word {
        std::array<char, kWordBytes> text;
        quint8 size = 0;
        // (both well within 16 bits for a word of kWordBytes; an entry
        // stays 20 bytes)
        qint16 cost = 0;
        qint16 triples = 0;   // what its letters' triples cost beside their pairs
    };
    struct Recent {
        Recent() = default;
        Recent(const Recent&) {}
        Recent& operator=(const Recent&) { return *this; }
        std::unique_ptr<std::array<std::array<Word, kWords>, 3>> words;
    };

    Weighed weigh(const uchar* text, qsizetype size, qsizetype first);
    void add(const Weighed& weighed);

    std::array<qint64, 3> m_cost{};   // in 437, 850 and 1252
    std::array<qint64, 3> m_triples{};   // what the letters' triples cost more there
    qint64 m_votes437 = 0;   // bytes 437 and 850 read otherwise that cost less in 437
    qint64 m_votes850 = 0;   // and in 850
    qint64 m_windowsLetters = 0;   // texts of which 1252 reads a byte as a letter
    Placed m_placed;
    bool m_high = false;
    qint64 m_texts = 0;   // texts with a byte beyond ASCII
    std::array<int, 128> m_byteTexts{};   // texts weighed that held each byte beyond ASCII (up to kRare)
    enum Sample { DosLetter, DosAny, WindowsLetter, WindowsAny, Vote437, Any };
    std::array<QByteArray, 6> m_samples;
    // a text's cost of each byte in each code page, and where its bytes
    // beyond ASCII stand, kept for the next
    std::array<std::vector<int>, 3> m_costs;
    std::vector<qsizetype> m_highs;
    Met m_met;
    Recent m_recent;
};

} // namespace exchange
