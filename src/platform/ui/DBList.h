#pragma once
// A list filled from a row source: it shows the ListField of every row and
// yields the BoundColumn of the chosen row as BoundText; bound to a field
// through a DataControl like the data-bound combo. Typing a letter selects
// the next entry that starts with it.
//
// Click fires when the user chooses an entry (mouse or keyboard), DblClick on
// a double click; Change fires whenever the chosen entry's text changes,
// also by code or binding.

#include "platform/ui/LookupList.h"

#include <QListWidget>
#include <QString>
#include <QVariant>

class DBList : public QListWidget, public LookupList {
    Q_OBJECT
public:
    explicit DBList(QWidget* parent = nullptr);

    // The chosen entry's text, "" when none; setting it chooses the first
    // entry with that text (ignoring case), or none.
    QString Text() const;
    void setText(const QString& text);
    QVariant BoundText() const override;

signals:
    void Change();
    void Click();
    void DblClick();
    void DataChanged();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    QString shownText() const override { return Text(); }
    void applyValue(const QVariant& value) override;
    // A list already shown reads its new rows at once.
    void rowSourceSet() override;
    void emitChange() override { emit Change(); }
    void emitDataChanged() override { emit DataChanged(); }

private:
    void rebuildItems();
    void selectRow(int row);
    void rowChangedByWidget();
};
