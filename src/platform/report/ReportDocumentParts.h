#pragma once
// What the files of the report document share: the page's measures, the
// rows' fonts and the small rules every job of the document follows.

#include "platform/db/FieldTypes.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportTemplate.h"

#include <QFont>
#include <QString>
#include <QVariant>

namespace report {

inline constexpr double kMarginMm = 15;
inline constexpr double kLabelWidthMm = 45;
// The fonts' numbers in the document's kept text shapes.
inline constexpr int kNormalShapes = 0;
inline constexpr int kBoldShapes = 1;
inline constexpr int kTitleShapes = 2;

// The rows' font, and the smallest it is set to fit a line.
inline constexpr double kRowPoints = 9;
inline constexpr double kSmallestPoints = 7;

// The space between the texts of two neighbouring columns, whatever their
// alignment: each cell keeps half of it free at either side.
inline constexpr double kColumnGapMm = 3;
inline constexpr double kCellInset = kColumnGapMm / 2 * kDotsPerInch / 25.4;   // in dots

// A short text is one whose line takes at most this share of the line: its
// column is widened to hold it on one line before any row wraps.
inline constexpr double kShortTextShare = 0.4;
// The steps in which short texts are counted by their width: half a millimetre.
inline constexpr double kWidthStep = 0.5 * kDotsPerInch / 25.4;

// A short text of a row takes at most this many lines while the line has
// room left; more is a sign of a column too narrow for it. Memos take what
// they need, and so does a text where the columns fill the line.
inline constexpr int kShortTextLines = 2;

QFont fontOf(double points, bool bold);
bool isWholeNumber(const QVariant& v);
// Fields of numbers: whole ones, amounts and fractions.
bool isNumberField(db::FieldType type);
bool isWholeNumberField(db::FieldType type);
// Whether a number shows as a number in this format: not as a date, a time
// or a word such as "Ja".
bool showsAsNumber(const QString& format);
Qt::Alignment alignOf(Align a);

// What of a text painted into a cell of the given width does not show
// whole: a part that cannot break wider than the cell is cut (`missing`:
// by how much); a wrapping text that takes more than maxLines lines (0: any
// number) is wrapped beyond its band. False: all of it shows.
bool cutOf(TextMeasure& m, double width, const QString& text, bool wraps, int maxLines,
           ReportDocument::CutCell::Kind* kind, double* missing);

} // namespace report
