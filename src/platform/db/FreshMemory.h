#pragma once
// Large buffers about to be filled: their pages made present in one call.
// Each page touched for the first time otherwise stops the thread once,
// which costs more than filling it (most of all in a virtual machine).

#include <cstddef>
#include <cstdint>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace db::detail {

// The whole pages within [from, from + bytes), made present and writable;
// nothing where the system cannot (the first writes then fault them in).
inline void MakePagesPresent(const void* from, size_t bytes)
{
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    constexpr uintptr_t kPage = 4096;
    constexpr size_t kWorth = 16 * kPage;   // smaller buffers come from memory already in use
    if (bytes < kWorth)
        return;
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(from) + kPage - 1) & ~(kPage - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(from) + bytes) & ~(kPage - 1);
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
    (void)from;
    (void)bytes;
#endif
}

// Room for n elements, its pages present.
template <class T>
void ReservePresent(std::vector<T>& v, size_t n)
{
    if (n <= v.capacity())
        return;
    v.reserve(n);
    MakePagesPresent(v.data() + v.size(), (v.capacity() - v.size()) * sizeof(T));
}

// Room for n elements, its pages present and each written once: on some
// hypervisors a page the system made present still stops the thread at its
// first access. For a thread preparing memory that another one fills.
template <class T>
void ReserveTouched(std::vector<T>& v, size_t n)
{
    if (n <= v.capacity())
        return;
    ReservePresent(v, n);
    auto* from = reinterpret_cast<volatile unsigned char*>(v.data() + v.size());
    const size_t bytes = (v.capacity() - v.size()) * sizeof(T);
    for (size_t at = 0; at < bytes; at += 4096)
        from[at] = 0;
}

} // namespace db::detail
