#pragma once
// A rule of the shared layer that every form takes once its load handler
// has run (its controls filled), before it is first shown.

class QWidget;

void SetFormLoadedRule(void (*rule)(QWidget& form));
