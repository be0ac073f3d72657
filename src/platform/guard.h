#pragma once
// The one place where a failure is caught: wherever Qt calls into our code (a signal, an event,
// a timer), the handler runs inside guarded(), which shows the failure in a message box titled
// "Melvora" and returns, leaving the windows as they are. No exception crosses the event loop.
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

// Runs the handler; returns false when it failed (the failure has been shown).
bool guarded(const std::function<void()>& handler);

namespace guard_detail {
// Calls the handler with as many of the leading arguments as it takes (a signal may pass more,
// such as QTimer's private tag).
template <typename F, typename Tuple, std::size_t... I>
void callFirst(F& handler, Tuple& args, std::index_sequence<I...>) {
    if constexpr (std::is_invocable_v<F&, std::tuple_element_t<I, Tuple>...>) {
        handler(std::get<I>(args)...);
    } else {
        static_assert(sizeof...(I) > 0, "handler does not take the signal's arguments");
        if constexpr (sizeof...(I) > 0)
            callFirst(handler, args, std::make_index_sequence<sizeof...(I) - 1>{});
    }
}
} // namespace guard_detail

// Wraps a handler for connecting to a signal; the handler runs inside guarded().
template <typename F> auto guard(F handler) {
    return [handler = std::move(handler)](auto&&... args) mutable {
        guarded([&] {
            auto all = std::forward_as_tuple(args...);
            guard_detail::callFirst(handler, all, std::make_index_sequence<sizeof...(args)>{});
        });
    };
}
