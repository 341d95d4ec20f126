// Arbitrary bytes as an admin file: Read answers true, makes no more entries
// than the file has lines, and takes the first line as the rules say.
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <string>

#include "admins.h"
#include "fuzz_support.h"

namespace
{
const char kFile[] = "vek_admins.cfg";
const size_t kLongestLine = 255;
const size_t kLongestId = 31;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CAdmins admins;
    Require(admins.Read(PutInput(kFile, data, size), kFile));

    const char* text = reinterpret_cast<const char*>(data);
    size_t lines = static_cast<size_t>(std::count(text, text + size, '\n')) + 1;
    Require(static_cast<size_t>(admins.GetAdminCount()) <= lines);

    // The first line's entry: at most 31 bytes, up to a NUL byte.
    const char* lineEnd = std::find(text, text + size, '\n');
    size_t lineLength = static_cast<size_t>(lineEnd - text);
    std::string id(text, std::min(lineLength, kLongestId));
    id.resize(strlen(id.c_str()));
    bool firstIsEntry = !id.empty() && id[0] != '#';
    if (firstIsEntry)
        Require(admins.IsAdmin(id.c_str()));
    if (lineLength > kLongestLine)
        Require(admins.GetAdminCount() == (firstIsEntry ? 1 : 0));
    return 0;
}
