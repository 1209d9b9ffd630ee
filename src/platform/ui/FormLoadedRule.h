#pragma once
// A rule of the shared layer that every form takes once its load handler
// has run (its controls filled), before it is first shown.

class QWidget;

void SetFormLoadedRule(void (*rule)(QWidget& form));

// A rule every form takes once its first activation has run: what that
// activation filled in, before the user works in the form.
void SetFormFirstActivatedRule(void (*rule)(QWidget& form));
