#pragma once
// Booleans stored as text, as settings, text fields and older files hold
// them. The one reader of such texts: every stored Boolean is read here.

#include <QString>

#include <optional>

namespace vb {

// The words a text may use besides a number.
enum class BooleanWords {
    TrueFalse,  // "True"/"False" and German "Wahr"/"Falsch"
    AnyFormat,  // also the words of the Yes/No and On/Off formats: Yes/Ja, No/Nein, On/Ein, Off/Aus
};

// The Boolean a text stands for: one of the words (any case, blanks around
// ignored) or a number (0 is False, any other True). Nothing for any other
// text, the empty one included.
std::optional<bool> BooleanFromText(const QString& text, BooleanWords words = BooleanWords::TrueFalse);

} // namespace vb
