/*
 * Reads a Boolean from text by trying a fixed word table first and a number second; text that is
 * neither yields nothing.
 */
#include "platform/vb/BooleanText.h"

#include "platform/vb/Variant.h"

namespace vb {

namespace {

struct Word {
    const char* text;
    bool value;
    bool formatWord;  // read with BooleanWords::AnyFormat only
};

constexpr Word kWords[] = {
    {"True", true, false}, {"Wahr", true, false}, {"False", false, false}, {"Falsch", false, false},
    {"Yes", true, true},   {"Ja", true, true},    {"On", true, true},      {"Ein", true, true},
    {"No", false, true},   {"Nein", false, true}, {"Off", false, true},    {"Aus", false, true},
};

} // namespace

std::optional<bool> BooleanFromText(const QString& text, BooleanWords words)
{
    const QString t = text.trimmed();
    for (const Word& w : kWords) {
        // Format words such as "Ja" match only under AnyFormat; with TrueFalse they fall through
        // to the number reading below.
        if ((!w.formatWord || words == BooleanWords::AnyFormat) && t.compare(QLatin1String(w.text), Qt::CaseInsensitive) == 0)
            return w.value;
    }
    // Tried last, so a listed word never reaches the number parser.
    if (const auto number = detail::numberOf(QVariant(t), detail::DoubleDigits::Shortest))
        return !number->isZero();
    return std::nullopt;
}

} // namespace vb
