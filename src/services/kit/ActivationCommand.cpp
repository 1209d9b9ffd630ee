/*
 * Holds a single command slot: a later RunOnNextActivation replaces the command waiting there, and
 * TakeActivationCommand moves it out and leaves the slot empty.
 */
#include "services/kit/ActivationCommand.h"

#include <utility>

namespace basVelunda {

namespace {
std::function<void(QWidget&)>& stored()
{
    static std::function<void(QWidget&)> command;
    return command;
}
} // namespace


void RunOnNextActivation(std::function<void(QWidget& form)> command)
{
    stored() = std::move(command);
}

std::function<void(QWidget& form)> TakeActivationCommand()
{
    return std::exchange(stored(), {});
}

} // namespace basVelunda
