// A private folder under the system's temporary directory for tests that
// touch files, removed with all it holds when the object goes.
#pragma once

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

class TempFolder
{
public:
    TempFolder()
    {
        std::filesystem::path base = std::filesystem::temp_directory_path();
        auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        for (int attempt = 0;; ++attempt)
        {
            m_Path = base / ("vek-test-" + std::to_string(stamp) + "-" + std::to_string(attempt));
            if (std::filesystem::create_directory(m_Path))
                break;
        }
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }

    // The folder as the plug-in hands folders over: ending in the separator.
    std::string Dir() const { return (m_Path / "").string(); }

    // A folder made of nested folders inside this one, given as a path of
    // exactly length characters with its separator (or this folder, when its
    // path is not shorter).
    std::string NestedDir(size_t length) const
    {
        std::string dir = Dir();
        while (dir.size() < length)
        {
            size_t left = length - dir.size();
            dir += std::string(left > 61 ? 50 : left - 1, 'd');
            dir += static_cast<char>(std::filesystem::path::preferred_separator);
        }
        std::filesystem::create_directories(dir);
        return dir;
    }

private:
    std::filesystem::path m_Path;
};

// The names of what a folder holds, sorted.
inline std::vector<std::string> FolderNames(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
