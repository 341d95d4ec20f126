// What the fuzz targets share: a private temporary folder into which each
// input is written as a file, and the check that ends the run on a broken
// rule.
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

// Aborts, which libFuzzer reports as a crash, when a rule does not hold.
inline void Require(bool condition)
{
    if (!condition)
        abort();
}

// Removed when the fuzzer exits.
class FuzzFolder
{
public:
    FuzzFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vek-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            abort();
        m_Dir = pattern + "/";
    }
    ~FuzzFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_Dir, ignored);
    }
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

    // The folder, ending in the separator.
    const char* Dir() const { return m_Dir.c_str(); }

    void Put(const char* name, const uint8_t* data, size_t size) const
    {
        std::ofstream out(m_Dir + name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out.flush())
            abort();
    }

private:
    std::string m_Dir;
};

// Writes the input as the file name in the private folder and returns the
// folder, ending in the separator.
inline const char* PutInput(const char* name, const uint8_t* data, size_t size)
{
    static const FuzzFolder folder;
    folder.Put(name, data, size);
    return folder.Dir();
}
