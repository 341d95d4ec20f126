// A module loaded from a shared library: its CreateInterface, and unloading
// that runs its static destructors.
#pragma once

#include <string>

#include "tier1/interface.h"

namespace sim
{

class Module
{
public:
    Module() = default;
    ~Module() { Unload(); }
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    // Loads the library and resolves its CreateInterface. False, with Error()
    // saying why, when the file does not load or exports no CreateInterface;
    // nothing stays loaded then.
    bool Load(const std::string& path);

    bool IsLoaded() const { return m_pHandle != nullptr; }
    CreateInterfaceFn Factory() const { return m_pFactory; }
    const std::string& Error() const { return m_error; }

    // Frees the library. True when the system no longer holds it, false when
    // it stays resident (or nothing was loaded).
    bool Unload();

private:
    void* m_pHandle = nullptr;
    CreateInterfaceFn m_pFactory = nullptr;
    std::string m_systemPath;
    std::string m_error;
};

// The folder of the running program, ending in its separator.
std::string ExecutableDirectory();

} // namespace sim
