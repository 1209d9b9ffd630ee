#pragma once
// Controls of one kind addressed by index, with one handler for all of them
// that receives the index of the control that fired:
//
//   ControlArray<QPushButton> cmdButton;
//   cmdButton.set(0, new QPushButton(...));
//   cmdButton.onClicked([this](int index) { cmdButton_Click(index); });
//   ControlArray<QLineEdit> txtDefaultFeld;
//   txtDefaultFeld.connect(&QLineEdit::textChanged, [this](int index) { txtDefaultFeld_Change(index); });
//   txtDefaultFeld(2)->setText("...");
//
// A handler takes the index first and then as many of the signal's own
// arguments as it wants. Handlers also reach controls placed later. Indexes
// need not be contiguous; a missing one raises error 340.

#include "platform/AppError.h"

#include <QAbstractButton>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace controlarray_detail {

template <class H, class Tuple, std::size_t... I>
constexpr bool takesPrefix(std::index_sequence<I...>)
{
    return std::is_invocable_v<H&, int, std::tuple_element_t<I, Tuple>...>;
}

template <class H, class Tuple, std::size_t... I>
void callPrefix(H& handler, int index, Tuple& args, std::index_sequence<I...>)
{
    handler(index, std::get<I>(args)...);
}

// Calls handler(index, a0, a1, ...) with the longest run of leading
// arguments it accepts.
template <std::size_t N, class H, class Tuple>
void callWithIndex(H& handler, int index, Tuple& args)
{
    if constexpr (takesPrefix<H, Tuple>(std::make_index_sequence<N>{})) {
        callPrefix(handler, index, args, std::make_index_sequence<N>{});
    } else {
        static_assert(N > 0, "the handler must take the control's index as its first argument");
        if constexpr (N > 0)
            callWithIndex<N - 1>(handler, index, args);
    }
}

} // namespace controlarray_detail

template <class T>
class ControlArray {
public:
    // Places a control at an index, replacing the one there.
    void set(int index, T* control)
    {
        m_items[index] = control;
        for (const auto& connector : m_connectors)
            connector(index, control);
    }

    T* operator()(int index) const
    {
        const auto it = m_items.find(index);
        if (it == m_items.end() || !it->second)
            throw AppError(340, QStringLiteral("Steuerelementfeld-Element %1 existiert nicht").arg(index));
        return it->second.data();
    }

    bool exists(int index) const
    {
        const auto it = m_items.find(index);
        return it != m_items.end() && it->second;
    }

    // The indexes in use, ascending.
    QList<int> indexes() const
    {
        QList<int> list;
        for (const auto& [index, control] : m_items) {
            if (control)
                list << index;
        }
        return list;
    }

    // Index of a control of this array, -1 when it is none.
    int indexOf(const QObject* control) const
    {
        for (const auto& [index, c] : m_items) {
            if (c && c.data() == control)
                return index;
        }
        return -1;
    }

    // One handler for a signal of every control.
    template <class Signal, class Handler>
    void connect(Signal signal, Handler handler)
    {
        auto connector = [signal, handler](int index, T* control) {
            QObject::connect(control, signal, control, [index, handler](auto&&... args) mutable -> void {
                auto values = std::forward_as_tuple(args...);
                controlarray_detail::callWithIndex<sizeof...(args)>(handler, index, values);
            });
        };
        for (const auto& [index, control] : m_items) {
            if (control)
                connector(index, control.data());
        }
        m_connectors.push_back(connector);
    }

    // Buttons: one click handler taking the index.
    template <class Handler>
    void onClicked(Handler handler)
    {
        static_assert(std::is_base_of_v<QAbstractButton, T>, "onClicked needs buttons");
        connect(&QAbstractButton::clicked, std::move(handler));
    }

private:
    std::map<int, QPointer<T>> m_items;
    std::vector<std::function<void(int, T*)>> m_connectors;
};
