// Arbitrary bytes as a scenario script: the run ends either at the last line
// or at an error that names the script and the line. Lines that would load a
// module are left out, so that no library the input names is ever opened.
#include <stdint.h>
#include <string.h>

#include <sstream>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "scenario.h"
#include "words.h"

namespace
{
const char kSource[] = "fuzz.scn";

bool LoadsAModule(const std::string& line)
{
    std::vector<std::string> words;
    std::string error;
    return sim::SplitWords(line, words, error) && !words.empty() && words[0] == "load";
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static sim::Server server;
    server.Transcript().Clear();

    std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream script;
    for (std::string line; std::getline(input, line);)
        if (!LoadsAModule(line))
            script << line << '\n';

    sim::Scenario scenario(server, "");
    std::istringstream lines(script.str());
    if (!scenario.RunStream(lines, kSource))
        Require(scenario.Error().compare(0, strlen(kSource) + 1, std::string(kSource) + ":") == 0);
    return 0;
}
