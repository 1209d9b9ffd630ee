#pragma once
// Median wall time of repeated runs after one warm-up run.

#include <algorithm>
#include <chrono>
#include <vector>

template <class F>
double TimeMs(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count();
}

template <class F>
double MedianMs(int repetitions, F&& f)
{
    f();
    std::vector<double> times;
    for (int i = 0; i < repetitions; ++i)
        times.push_back(TimeMs(f));
    std::sort(times.begin(), times.end());
    const size_t n = times.size();
    return n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
}
