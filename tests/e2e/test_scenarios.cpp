// Every scenario in the scenarios folder that has an expected transcript
// beside it runs on the simulated server, which loads the built plug-in, and
// must give that transcript exactly. Each runs in a fresh copy of the
// scenarios' game folder, so a scenario names its game directory relative to
// it (`gamedir game/cstrike`) and what it saves stays out of the source tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fixture_paths.h"
#include "scenario.h"
#include "server.h"
#include "temp_folder.h"

namespace
{
namespace fs = std::filesystem;

std::vector<std::string> ScenariosWithExpectedTranscripts()
{
    std::vector<std::string> names;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(SIM_SCENARIO_DIR, error))
    {
        const fs::path& path = entry.path();
        if (path.extension() == ".scn" && fs::exists(fs::path(path).replace_extension(".expected")))
            names.push_back(path.stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A line diff of the longest common subsequence in the unified style, with
// three lines of context around each change.
std::string Diff(const std::string& expectedText, const std::string& actualText)
{
    const std::vector<std::string> a = SplitLines(expectedText);
    const std::vector<std::string> b = SplitLines(actualText);
    std::vector<std::vector<size_t>> common(a.size() + 1, std::vector<size_t>(b.size() + 1, 0));
    for (size_t i = a.size(); i-- > 0;)
        for (size_t j = b.size(); j-- > 0;)
            common[i][j] = a[i] == b[j] ? common[i + 1][j + 1] + 1
                                        : std::max(common[i + 1][j], common[i][j + 1]);

    std::vector<std::string> rows;
    for (size_t i = 0, j = 0; i < a.size() || j < b.size();)
    {
        if (i < a.size() && j < b.size() && a[i] == b[j])
        {
            rows.push_back("  " + a[i++]);
            ++j;
        }
        else if (j < b.size() && (i == a.size() || common[i][j + 1] > common[i + 1][j]))
            rows.push_back("+ " + b[j++]);
        else
            rows.push_back("- " + a[i++]);
    }

    if (std::all_of(rows.begin(), rows.end(), [](const std::string& row) { return row[0] == ' '; }))
        return "the texts differ only in their line ends\n";

    const size_t context = 3;
    std::vector<bool> shown(rows.size(), false);
    for (size_t r = 0; r < rows.size(); ++r)
    {
        if (rows[r][0] == ' ')
            continue;
        for (size_t k = r > context ? r - context : 0; k < rows.size() && k <= r + context; ++k)
            shown[k] = true;
    }
    std::string diff = "--- expected\n+++ actual\n";
    for (size_t r = 0; r < rows.size(); ++r)
    {
        if (shown[r])
            diff += rows[r] + "\n";
        else if (r == 0 || shown[r - 1])
            diff += "@@\n";
    }
    return diff;
}

// The working directory of one scenario: a copy of the game folder, left
// and removed at the end.
class ScenarioWorkingDir
{
public:
    ScenarioWorkingDir() : m_previous(fs::current_path())
    {
        fs::copy(fs::path(SIM_SCENARIO_DIR) / "game", m_folder.Path() / "game",
                 fs::copy_options::recursive);
        fs::current_path(m_folder.Path());
    }
    ~ScenarioWorkingDir() { fs::current_path(m_previous); }
    ScenarioWorkingDir(const ScenarioWorkingDir&) = delete;
    ScenarioWorkingDir& operator=(const ScenarioWorkingDir&) = delete;

private:
    TempFolder m_folder;
    fs::path m_previous;
};

// The expected transcripts name the advertisement's web address by the
// setting's name, so they hold whatever address the build was given.
std::string WithAdvertAddress(std::string text)
{
    const std::string setting = "${VEK_ADVERT_URL}";
    const std::string address = VEK_ADVERT_URL;
    for (size_t at = text.find(setting); at != std::string::npos;
         at = text.find(setting, at + address.size()))
        text.replace(at, setting.size(), address);
    return text;
}

class ScenarioFile : public testing::TestWithParam<std::string>
{
};

TEST_P(ScenarioFile, GivesItsExpectedTranscript)
{
    const fs::path base = fs::path(SIM_SCENARIO_DIR) / GetParam();
    ScenarioWorkingDir workingDir;
    sim::Server server;
    sim::Scenario scenario(server, PluginModulePath());
    ASSERT_TRUE(scenario.RunFile(fs::path(base).replace_extension(".scn").string()))
        << scenario.Error();
    const std::string expected =
        WithAdvertAddress(ReadFile(fs::path(base).replace_extension(".expected")));
    const std::string actual = server.Transcript().Text();
    EXPECT_TRUE(actual == expected) << Diff(expected, actual);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, ScenarioFile,
                         testing::ValuesIn(ScenariosWithExpectedTranscripts()),
                         [](const testing::TestParamInfo<std::string>& scenario)
                         {
                             std::string name = scenario.param;
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](char c)
                                 { return !std::isalnum(static_cast<unsigned char>(c)); },
                                 '_');
                             return name;
                         });
// Until the first expected transcript is written, the suite has no case.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ScenarioFile);
} // namespace
