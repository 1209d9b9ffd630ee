/*
 * Works out how an overview column looks before the grid shows it. LookFor takes the larger of the
 * class width and the room for the caption, then lets the field type set alignment and format.
 * Date columns also depend on the stored date setting, which can widen them.
 */
#include "overview/ColumnLook.h"

namespace overview {

namespace {
constexpr int TwipsPerCaptionCharacter = 140;
constexpr int WideDateColumn = 2000;
constexpr int LongDateColumn = 2500;
} // namespace

int WidthOfClass(const QString& code)
{
    static const struct {
        const char* code;
        int twips;
    } classes[] = {{"DB", 1200}, {"WB", 1500}, {"LF", 3000}, {"XF", 4000}, {"MF", 2000}, {"KF", 1000}};
    for (const auto& c : classes) {
        if (code == QLatin1String(c.code))
            return c.twips;
    }
    return 2000;
}

ColumnLook LookFor(const QString& caption, const QString& widthClass, int type, const QString& dateFormat)
{
    ColumnLook look;
    // The caption can widen a column but never narrow it: "KF" gives 1000, yet the ten letters of
    // "Spieldauer" need 1400, so 1400 wins.
    look.width = qMax(WidthOfClass(widthClass), int(caption.size()) * TwipsPerCaptionCharacter);
    switch (type) {
    case db::dbCurrency:
        look.rightAligned = true;
        look.numberFormat = QStringLiteral("Currency");
        break;
    case db::dbDate:
        look.rightAligned = true;
        // With no setting or with "-", numberFormat stays empty and the grid shows dates its own
        // way.
        if (!dateFormat.isEmpty() && dateFormat != QLatin1String("-"))
            look.numberFormat = dateFormat;
        if (dateFormat == QLatin1String("-") && look.width < WideDateColumn)
            look.width = WideDateColumn;
        if (dateFormat == QLatin1String("Long Date") && look.width < WideDateColumn)
            look.width = LongDateColumn;
        break;
    case db::dbLong:
    case db::dbDouble:
    case db::dbInteger:
        look.rightAligned = true;
        look.numberFormat = QStringLiteral("General Number");
        break;
    default:
        break;
    }
    return look;
}

} // namespace overview
