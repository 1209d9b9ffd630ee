#pragma once
// A combo box filled from a row source: it lists the ListField of every row
// and yields the BoundColumn of the chosen row as BoundText. Bound to a field
// (through a DataControl), a combo whose bound column is a key shows the
// lookup text and stores the key; one whose bound column is its list field
// (or that has none) stores the text, and in the typing style also a text
// that is not in the list.
//
// A bound value that no row carries is kept as it is (the combo shows no
// text for a key), so a record is never rewritten just because its lookup
// row has gone.
//
// Change fires whenever the shown text changes: each keystroke, a pick from
// the list, and changes made by code or by the binding. Click(Area) fires for
// the user's clicks: 0 the drop-down button, 1 the text part, 2 an entry
// chosen from the list.

#include "platform/ui/LookupList.h"

#include <QComboBox>
#include <QString>
#include <QVariant>

class DBCombo : public QComboBox, public LookupList {
    Q_OBJECT
public:
    enum Style { DropdownCombo = 0, DropdownList = 2 };
    enum Area { AreaButton = 0, AreaEdit = 1, AreaList = 2 };

    explicit DBCombo(QWidget* parent = nullptr);
    // Made in that style at once: no typing line made and dropped again.
    explicit DBCombo(Style style, QWidget* parent = nullptr);

    // DropdownCombo lets the user type any text; DropdownList only picks
    // (typing a letter selects the next entry that starts with it).
    Style ComboStyle() const { return m_style; }
    void setComboStyle(Style style);

    QString Text() const { return currentText(); }
    void setText(const QString& text);
    // The bound column's value of the chosen row, the text itself for a
    // combo that stores text, Null when nothing is chosen.
    QVariant BoundText() const override;

    void showPopup() override;

signals:
    void Change();
    void Click(int Area);
    void DataChanged();

protected:
    // The rows are read before the user first meets them.
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    QString shownText() const override { return currentText(); }
    void applyValue(const QVariant& value) override;
    void emitChange() override { emit Change(); }
    void emitDataChanged() override { emit DataChanged(); }

private:
    void rebuildItems();
    void showRow(int row);
    void showText(const QString& text);
    void syncFromWidget();
    void picked(int index);
    void prepareEditor();

    Style m_style = DropdownCombo;
    int m_row = -1;                  // the row the shown text belongs to
};
