// Counts the heap allocations made on this thread while a counting scope is
// open: every call of the global operator new (all its forms) and, where the
// linker can route them here (VEK_COUNT_MALLOC), every malloc, calloc and
// realloc. A pause inside a scope stops the count for the code it covers.
#pragma once

#include <ostream>

struct AllocationCount
{
    long news = 0;
    long mallocs = 0;
    bool operator==(const AllocationCount& other) const
    {
        return news == other.news && mallocs == other.mallocs;
    }
};

inline void PrintTo(const AllocationCount& count, std::ostream* os)
{
    *os << count.news << " operator new, " << count.mallocs << " malloc";
}

class CountingScope
{
public:
    CountingScope();
    ~CountingScope();
    CountingScope(const CountingScope&) = delete;
    CountingScope& operator=(const CountingScope&) = delete;

    AllocationCount Count() const;
};

class CountingPause
{
public:
    CountingPause();
    ~CountingPause();
    CountingPause(const CountingPause&) = delete;
    CountingPause& operator=(const CountingPause&) = delete;

private:
    bool m_wasCounting;
};
