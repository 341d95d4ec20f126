/*
 * Wraps the system's library calls in a few functions with one signature per platform, so that
 * Module itself has no platform code. Load frees what was held, opens the file and resolves the
 * factory; a failure after opening goes back through Unload. Unload then asks the system whether
 * the library is really gone.
 */
#include "module.h"

#include <filesystem>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>
#endif

#include "transcript.h"

namespace sim
{
namespace
{
#if defined(_WIN32)
std::string SystemError()
{
    char* pText = nullptr;
    // With ALLOCATE_BUFFER the system allocates the text and stores its address in pText, which is
    // why a pointer to the pointer is passed and LocalFree follows.
    DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, GetLastError(), 0, reinterpret_cast<char*>(&pText), 0, nullptr);
    std::string text = length ? std::string(pText, length) : "unknown error";
    LocalFree(pText);
    // System messages end in a full stop and a line break, which would split the error line they
    // are put into.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == '.'))
        text.pop_back();
    return text;
}

void* OpenLibrary(const std::string& path)
{
    return LoadLibraryA(path.c_str());
}

void* FindSymbol(void* pHandle, const char* pName)
{
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(pHandle), pName));
}

void CloseLibrary(void* pHandle)
{
    FreeLibrary(static_cast<HMODULE>(pHandle));
}

bool IsResident(const std::string& path)
{
    return GetModuleHandleA(path.c_str()) != nullptr;
}
#else
std::string SystemError()
{
    // dlerror clears the pending error as it returns it, so it can be read only once for each
    // failure.
    const char* pText = dlerror();
    return pText ? pText : "unknown error";
}

void* OpenLibrary(const std::string& path)
{
    // RTLD_NOW makes an unresolved symbol fail here instead of at its first use; RTLD_LOCAL keeps
    // the module's symbols from later libraries.
    return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* FindSymbol(void* pHandle, const char* pName)
{
    return dlsym(pHandle, pName);
}

void CloseLibrary(void* pHandle)
{
    dlclose(pHandle);
}

bool IsResident(const std::string& path)
{
    // RTLD_NOLOAD gives a handle only if the library is already loaded, but that handle counts as
    // a reference and must be closed again.
    void* pHandle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!pHandle)
        return false;
    dlclose(pHandle);
    return true;
}
#endif
} // namespace

bool Module::Load(const std::string& path)
{
    // This must come before m_systemPath changes, because Unload checks residency under the old
    // path.
    Unload();
    // An absolute path, so that the system loads this very file and does not
    // search its library folders for a bare name.
    std::error_code ignored;
    m_systemPath = std::filesystem::absolute(path, ignored).make_preferred().string();
    m_pHandle = OpenLibrary(m_systemPath);
    if (!m_pHandle)
    {
        m_error = "cannot load module " + Excerpt(path) + ": " + SystemError();
        return false;
    }
    m_pFactory = reinterpret_cast<CreateInterfaceFn>(FindSymbol(m_pHandle, "CreateInterface"));
    if (!m_pFactory)
    {
        m_error = "module " + Excerpt(path) + " exports no CreateInterface";
        // Unload also clears the handle, so IsLoaded() is false after this failure.
        Unload();
        return false;
    }
    return true;
}

bool Module::Unload()
{
    if (!m_pHandle)
        return false;
    CloseLibrary(m_pHandle);
    m_pHandle = nullptr;
    // The factory's code lies in the freed library, so the pointer must go with the handle.
    m_pFactory = nullptr;
    return !IsResident(m_systemPath);
}

std::string ExecutableDirectory()
{
#if defined(_WIN32)
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, path, sizeof(path));
    std::string file(path, length);
#else
    char path[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", path, sizeof(path));
    // readlink adds no terminator, so its length sets the end; -1 on failure becomes an empty
    // string instead of a huge size.
    std::string file(path, length > 0 ? static_cast<size_t>(length) : 0);
#endif
    return std::filesystem::path(file).parent_path().string() + CORRECT_PATH_SEPARATOR_S;
}

} // namespace sim
