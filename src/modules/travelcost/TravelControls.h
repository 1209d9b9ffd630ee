#pragma once
// Small layout helpers shared by the travel-expense dialogs: captions and
// boxes placed in twips.

#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

namespace travelcost {

QLabel* Label(QWidget* parent, const QString& text, int left, int top, int width, int height = 240);
QLineEdit* Box(QWidget* parent, const QString& name, int left, int top, int width, int height = 315);

} // namespace travelcost
