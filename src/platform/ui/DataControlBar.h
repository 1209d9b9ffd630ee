#pragma once
// The visible bar of a data control: buttons for the first, previous, next
// and last record around the control's caption. The buttons move the data
// control alone; whatever else follows a record (an overview) does not.
#include <QWidget>

class DataControl;
class QLabel;
class QToolButton;

class DataControlBar : public QWidget {
public:
    explicit DataControlBar(DataControl* data, QWidget* parent = nullptr);

    QToolButton* cmdFirst;
    QToolButton* cmdPrevious;
    QToolButton* cmdNext;
    QToolButton* cmdLast;
    QLabel* lblCaption;
};
