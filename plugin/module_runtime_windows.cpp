// The module carries its C++ runtime, and with it the runtime's thread
// library, which is not made to be unloaded: the first time the runtime uses
// it, it takes a thread-local index of the process and, for the calling
// thread, a record holding two handles, and gives none of them back. Every
// load would keep them for good, and a host that reloads the module would run
// out of thread-local indices after about a thousand loads.
//
// The library's TlsAlloc goes through this module's import slot, filled here,
// so the index is known. When the module's last static object is destroyed,
// the thread that unloads the module (the engine's, the only one that calls
// the plug-in) is detached from the library as if it ended, which runs its
// thread-local destructors and closes the handles; then its record and the
// index are freed.
#include <stdlib.h>
#include <windows.h>

// The thread library's own TLS callback.
extern "C" const PIMAGE_TLS_CALLBACK __xl_f;

namespace
{
typedef DWORD(WINAPI* TlsAllocFn)();

DWORD s_threadLibraryIndex = TLS_OUT_OF_INDEXES;

DWORD WINAPI NotedTlsAlloc()
{
    // No static of this function: its guard would take the runtime's locks.
    const auto systemTlsAlloc = reinterpret_cast<TlsAllocFn>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "TlsAlloc")));
    const DWORD index = systemTlsAlloc ? systemTlsAlloc() : TLS_OUT_OF_INDEXES;
    if (s_threadLibraryIndex == TLS_OUT_OF_INDEXES)
        s_threadLibraryIndex = index;
    return index;
}

// Made before every other static object of the module, so destroyed after
// all of them.
struct ThreadLibraryRelease
{
    ~ThreadLibraryRelease()
    {
        if (s_threadLibraryIndex == TLS_OUT_OF_INDEXES)
            return;
        // Detached, the record goes to the library's list of spare records,
        // which goes with the module.
        void* pRecord = TlsGetValue(s_threadLibraryIndex);
        __xl_f(nullptr, DLL_THREAD_DETACH, nullptr);
        free(pRecord);
        TlsFree(s_threadLibraryIndex);
    }
} s_threadLibraryRelease __attribute__((init_priority(101)));
} // namespace

// The import slot the linker would otherwise take from kernel32's import
// library.
extern "C" const TlsAllocFn tlsAllocImport __asm__("__imp__TlsAlloc@0");
const TlsAllocFn tlsAllocImport = NotedTlsAlloc;
