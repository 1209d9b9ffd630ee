#pragma once
// The fixed entries of the slide-show option lists; the list position is
// the value stored and handed to the painter.

#include <QStringList>

namespace media {

// Drawing effects and transitions share one list of 114 entries.
const QStringList& EffectList();
// 24 fills: positions 0 to 7 patterns, 8 to 23 gradients.
const QStringList& FillStyleList();
// The pause between pictures, in seconds, as the list offers it.
const QStringList& DelayList();
// Thumbnail widths in twips.
const QStringList& ThumbWidthList();

inline constexpr int DefaultEffect = 73;
inline constexpr int DefaultTransition = 36;
inline constexpr int DefaultFillStyle = 19;

} // namespace media
