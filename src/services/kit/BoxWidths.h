#pragma once
// Room for the texts of list boxes and read-only boxes, taken from the room
// a window has free, never from its size or from its other controls.
//
// A box wishes the width of the widest text it has shown: a list box its
// chosen entry (its list drops down as wide as its longest entry), a
// read-only box its value, a box that can be typed into a value whose every
// character counts (a number, an amount, a date, a code such as
// "2007/00003"), shown while the box is not being typed into. A box in a layout takes its wish as its minimum as far as the room
// its layouts share (the window, or a frame placed at a fixed place) still
// holds the minimum of everything in it: its column grows into the free room
// of the page, the neighbouring columns narrow down to what their own texts
// need, and where that is not enough the box gets what there is. A box at a
// fixed place grows to the right into free room of its parent, up to the
// next control on its line and never past the parent's edge. A box whose
// width the form fixes keeps it. Wishes only grow: a page does not jump
// back and forth from record to record.
//
// A window that a layout sizes takes wishes once its size is fixed (a
// module form when it loads); until then they wait. Where its boxes still
// lack room then, before it is first shown, the window grows by what they
// lack (up to the screen's width) and keeps that size: the text wins.

class QComboBox;
class QLineEdit;
class QWidget;

namespace boxwidths {

// A list of at most this many entries shows its longest in its box: its
// entries size the box. A longer list's entries size its drop-down only.
constexpr int kShortList = 40;

// The list box takes its wish from now on, whenever it shows a wider entry;
// its list drops down as wide as its longest entry.
void FitList(QComboBox* list);
// The box takes its wish from now on, whenever it shows a wider value: any
// value when it is read-only, a number, date or code when it can be typed
// into.
void FitShown(QLineEdit* box);
// The box keeps the width its page gives it whatever it shows: a value of
// any length (a file's path) that no column could hold.
void KeepWidth(QWidget* box);
// FitList and FitShown for every list box and text box under window, and
// their wishes taken now.
void FitAll(QWidget& window);
// FitAll for a form of a fixed size once its load handler has run, unless
// it ran already: every such form and dialog gets the rule.
void FitLoaded(QWidget& window);
// After the first activation of a window FitLoaded fitted: what it filled in
// is shared out now, and the window grows once more for it.
void FitFirstActivated(QWidget& window);

// A box at a fixed place takes `wanted` px where its parent has room for it
// to the right, never less than the width it was placed with; a box in a
// layout is left to the layout.
void GrowIntoFreeRoom(QWidget* box, int wanted);

} // namespace boxwidths
