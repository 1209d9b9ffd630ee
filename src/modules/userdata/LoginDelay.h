#pragma once
// A wrong password is answered only after a pause that doubles with every
// further wrong answer of the run (half a second first, at most eight), so
// that passwords cannot be tried quickly one after another. A right answer
// starts the count afresh.

#include <functional>

namespace logindelay {

// The pause after the given number of wrong answers in a row, in ms.
int DelayFor(int failures);

// Counts one more wrong answer and waits its pause.
void Failed();
// A right answer: the next wrong one waits the shortest pause again.
void Succeeded();
int Failures();

// How the pause is waited; the real one sleeps. nullptr restores it.
using Waiter = std::function<void(int ms)>;
void SetWaiter(Waiter waiter);

} // namespace logindelay
