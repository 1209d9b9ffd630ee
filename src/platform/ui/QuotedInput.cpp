#include "platform/ui/QuotedInput.h"

namespace ui {

QString QuotedInput(const QString& text)
{
    if (text.size() <= kQuotedInputLength)
        return text;
    qsizetype cut = kQuotedInputLength;
    // A character beyond the first plane is two code units: kept whole or not at all.
    if (text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut) + QChar(0x2026);
}

} // namespace ui
