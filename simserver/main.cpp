// simserver: runs scenario scripts, or commands typed at a prompt, on the
// simulated dedicated server and prints its transcript.
#include <iostream>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
// Windows offers these two functions under underscored names; the mapping lets the terminal test
// in main be written once.
#define isatty _isatty
#define fileno _fileno
#else
#include <unistd.h>
#endif

#include "scenario.h"
#include "server.h"

namespace
{
// SIM_MODULE_FILE is joined to its neighbours by literal concatenation, so it must be defined as a
// quoted string.
const char kUsage[] = "usage: simserver [--module PATH] [SCRIPT...]\n"
                      "Runs each scenario script in order on the simulated dedicated server,\n"
                      "stopping at the first error, and prints the transcript. With no script,\n"
                      "reads the same commands from standard input.\n"
                      "  --module PATH  the module that 'load' without a path loads\n"
                      "                 (default: " SIM_MODULE_FILE " next to this program)\n"
                      "  --help         this text\n";

} // namespace

int main(int argc, char** argv)
{
    std::string module = sim::ExecutableDirectory() + SIM_MODULE_FILE;
    std::vector<std::string> scripts;
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        if (argument == "--help" || argument == "-h")
        {
            std::cout << kUsage;
            return 0;
        }
        if (argument == "--module")
        {
            // The next argument is taken as the path whatever it looks like. If --module comes
            // last, as with argc 2, i goes from 1 to 2 and equals argc. Bad usage exits with 2, a
            // failed scenario with 1.
            if (++i == argc)
            {
                std::cerr << "simserver: --module needs a path\n" << kUsage;
                return 2;
            }
            module = argv[i];
        }
        else if (argument.size() > 1 && argument[0] == '-')
        {
            std::cerr << "simserver: unknown option \"" << argument << "\"\n" << kUsage;
            return 2;
        }
        else
        {
            // A lone "-" also lands here as a script name, because the option test asks for more
            // than one character.
            scripts.push_back(argument);
        }
    }

#if defined(_WIN32)
    // The transcript's line ends stay "\n", so that it reads the same as on Linux.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    sim::Server server;
    server.Transcript().SetEcho(&std::cout);
    sim::Scenario scenario(server, module);
    if (scripts.empty())
    {
        // Typed commands get a prompt, and their errors do not affect the exit code; with piped
        // input a failed line makes it 1.
        const bool atTerminal = isatty(fileno(stdin)) != 0;
        return scenario.RunCommands(std::cin, atTerminal, std::cout, std::cerr) ? 0 : 1;
    }
    // The scripts share one server, so each starts from the state the one before it left.
    for (const std::string& script : scripts)
    {
        if (!scenario.RunFile(script))
        {
            std::cerr << scenario.Error() << std::endl;
            return 1;
        }
    }
    return 0;
}
