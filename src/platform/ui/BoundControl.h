#pragma once
// A control of our own that a DataControl can bind to a field (data-bound
// combo and list, date picker with an empty state, ...). Plain Qt widgets
// (line edits, text edits, labels, check boxes, date edits) are bound by the
// DataControl directly; a control that is none of those implements this
// interface and emits the Qt signal "DataChanged()" whenever its value
// changes, by the user or by code. The DataControl ignores that signal while
// it fills its controls from the record itself.

#include <QVariant>

class BoundControl {
public:
    virtual ~BoundControl() = default;
    // The value to store in the bound field (Null as an invalid QVariant).
    virtual QVariant BoundValue() const = 0;
    // Shows a field's value (Null included).
    virtual void SetBoundValue(const QVariant& value) = 0;
};
