#pragma once
// Finds German texts a window shows cut: labels, buttons, check boxes,
// options, group and tab titles, combo boxes, read-only boxes, and the
// entries of lists, trees and grids whose column or row is narrower than
// the text. Each finding names the widget, the text and the room it lacks.

#include <QStringList>

class QWidget;

namespace textfit {

// The texts of `window` and its visible children that do not fit their
// room, as "objectName: 'text' needs N px, has M px". Empty when all fit.
// Items of lists, trees and grids are checked up to `maxRows` rows each;
// a drop-down list is checked at the width it opens with.
QStringList CutTexts(QWidget* window, int maxRows = 200);

// CutTexts on every visible page of the form's tab control "SSTab1",
// clicked to the front as a user would; each finding starts with the
// page's caption. Ends on the page the form was on.
QStringList CutTextsOnEveryPage(QWidget* form, int maxRows = 200);

// Visible controls of `window` that overlap a visible sibling, lie partly
// outside their parent, or buttons covered by a control drawn above them,
// as "objectName: overlaps other by W x H px", "objectName: lies N px
// outside parent", "objectName: hidden behind other". Frames and panels
// that hold controls placed over them are containers, not overlaps.
QStringList Misplaced(QWidget* window);

// CutTexts, Misplaced and the frames' findings (FrameFindings without a
// margin to the window's edges) on every visible page of the form's
// "SSTab1", each finding starting with the page's caption.
QStringList LayoutFindingsOnEveryPage(QWidget* form, int maxRows = 200);

// Boxes that can be typed into whose value, a number, amount, date or code
// ("2007/00003"), is wider than the box: cut, it reads as another value
// ("2007/0000"). A longer text scrolls as it is typed and is not counted.
// As "objectName: 'value' needs N px, has M px".
QStringList CutValues(QWidget* window);

// CutValues on every visible page of the form's "SSTab1", each finding
// starting with the page's caption.
QStringList CutValuesOnEveryPage(QWidget* form);

// CutTexts and Misplaced on the form's list page, page 0 of "SSTab1", which
// the form keeps hidden while the access keys of its controls still work it:
// shown for the check, hidden again afterwards. Each finding starts with
// the page's caption. Empty for a form without such a page.
QStringList ListPageFindings(QWidget* form, int maxRows = 200);

// The frames (group boxes) of the window as they are drawn: a control of a
// frame outside the room the style leaves inside the frame's title and
// border ("objectName: N px over the title or border of frame"), a frame
// that runs into another ("frame: runs into other"), and a frame of the
// window itself closer than `margin` px to one of the window's edges
// ("frame: N px from the window's left edge, needs M"). Empty when none.
QStringList FrameFindings(QWidget* window, int margin);

// The window's frame where it reaches past the available area of its
// screen, as "past the screen: frame (x, y) w x h, screen (x, y) w x h";
// empty when the whole frame lies on the screen.
QStringList OutsideScreen(const QWidget* window);

// Columns of the window's visible grids and lists whose caption reaches past
// the list's visible part (behind its scroll bar or beyond its edge), as
// "objectName[Spalte]: 'caption' past the list's edge by N px".
QStringList ColumnsPastTheEdge(QWidget* window);

} // namespace textfit
