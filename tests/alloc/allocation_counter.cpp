#include "allocation_counter.h"

#include <cstdlib>
#include <new>

#ifdef VEK_COUNT_MALLOC
extern "C"
{
    void* __real_malloc(std::size_t size);
    void* __real_calloc(std::size_t count, std::size_t size);
    void* __real_realloc(void* p, std::size_t size);
}
#endif

namespace
{
thread_local bool t_counting = false;
thread_local AllocationCount t_count;

// The C library's malloc, past the counting one.
void* UncountedMalloc(std::size_t size)
{
#ifdef VEK_COUNT_MALLOC
    return __real_malloc(size);
#else
    return std::malloc(size);
#endif
}

void* AllocateOrThrow(std::size_t size)
{
    if (t_counting)
        ++t_count.news;
    if (void* p = UncountedMalloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
} // namespace

CountingScope::CountingScope()
{
    t_count = AllocationCount();
    t_counting = true;
}

CountingScope::~CountingScope()
{
    t_counting = false;
}

AllocationCount CountingScope::Count() const
{
    return t_count;
}

CountingPause::CountingPause() : m_wasCounting(t_counting)
{
    t_counting = false;
}

CountingPause::~CountingPause()
{
    t_counting = m_wasCounting;
}

// The aligned forms are not replaced: nothing here allocates over-aligned
// objects.
void* operator new(std::size_t size)
{
    return AllocateOrThrow(size);
}

void* operator new[](std::size_t size)
{
    return AllocateOrThrow(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return AllocateOrThrow(size);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept
{
    return operator new(size, tag);
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete[](void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

#ifdef VEK_COUNT_MALLOC
// The linker's --wrap sends the calls here; the __real_ names reach the C
// library's own functions. Exported, since the libraries the program loads
// (the sanitizers' runtime among them) may be bound to them too.
#define VEK_WRAPPER __attribute__((visibility("default")))
extern "C"
{
    VEK_WRAPPER void* __wrap_malloc(std::size_t size)
    {
        if (t_counting)
            ++t_count.mallocs;
        return __real_malloc(size);
    }

    VEK_WRAPPER void* __wrap_calloc(std::size_t count, std::size_t size)
    {
        if (t_counting)
            ++t_count.mallocs;
        return __real_calloc(count, size);
    }

    VEK_WRAPPER void* __wrap_realloc(void* p, std::size_t size)
    {
        if (t_counting)
            ++t_count.mallocs;
        return __real_realloc(p, size);
    }
}
#endif
