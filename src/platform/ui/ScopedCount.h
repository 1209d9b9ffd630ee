#pragma once
// Keeps a counter raised for a scope, however the scope is left: how many
// user events or validations are being handled at the moment.

struct ScopedCount {
    explicit ScopedCount(int& counter) : m_counter(counter) { ++m_counter; }
    ~ScopedCount() { --m_counter; }
    ScopedCount(const ScopedCount&) = delete;
    ScopedCount& operator=(const ScopedCount&) = delete;
    int& m_counter;
};
