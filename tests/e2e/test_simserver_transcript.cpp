/*
 * Checks how sim::Quoted turns text into one printable line, and how sim::Transcript keeps records
 * in order while copying them to an optional echo stream. Newline and tab get short escapes; other
 * bytes outside printable ASCII become \x and two capital hex digits.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "transcript.h"

namespace
{
TEST(SimTranscript, TextIsQuotedAndEscapedOntoOneLine)
{
    struct Case
    {
        std::string text;
        std::string quoted;
    };
    const Case cases[] = {
        {"plain text", R"("plain text")"},
        {"", R"("")"},
        {"line\n", R"("line\n")"},
        {"tab\there", R"("tab\there")"},
        {"back\\slash", R"("back\\slash")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"cr\r", R"("cr\x0D")"},
        {std::string("nul\0byte", 8), R"("nul\x00byte")"},
        {"\x1f\x7f\x80\xff", R"("\x1F\x7F\x80\xFF")"},
        {"~ and space", R"("~ and space")"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sim::Quoted(c.text), c.quoted) << c.quoted;
}

TEST(SimTranscript, RecordsKeepTheirOrderAndAreEchoedAsAdded)
{
    sim::Transcript transcript;
    EXPECT_EQ(transcript.Text(), "");
    std::ostringstream echo;
    transcript.SetEcho(&echo);
    transcript.Add("load", "true");
    transcript.Add("module", "unloaded");
    // A null echo ends the copying but not the recording, so the note below reaches only the
    // transcript.
    transcript.SetEcho(nullptr);
    transcript.Add("note", sim::Quoted("x"));

    EXPECT_EQ(transcript.Text(), "load true\nmodule unloaded\nnote \"x\"\n");
    EXPECT_EQ(echo.str(), "load true\nmodule unloaded\n");
    transcript.Clear();
    EXPECT_TRUE(transcript.Lines().empty());
}
} // namespace
