/*
 * Checks that bounded copy, append and format calls keep the terminating null inside the given
 * size and cut text that does not fit.
 */
#include <gtest/gtest.h>

#include <string>

#include "vstdlib/strtools.h"

namespace
{
TEST(StrTools, StrncpyCutsAndTerminates)
{
    char buffer[8];
    Q_strncpy(buffer, "abcdefghij", sizeof(buffer));
    EXPECT_STREQ(buffer, "abcdefg");
    Q_strncpy(buffer, "ab", sizeof(buffer));
    EXPECT_STREQ(buffer, "ab");
}

TEST(StrTools, StrncatStopsAtTheDestinationSize)
{
    struct Case
    {
        const char* start;
        const char* append;
        // Whole destination size, not the room left: with 8, "abc" leaves space for four more
        // characters and the null.
        size_t size;
        // Caps the characters taken from append, so 2 gives "abcde" despite free space.
        int limit;
        const char* expected;
    };
    const Case cases[] = {
        {"abc", "def", 16, COPY_ALL_CHARACTERS, "abcdef"},
        {"abc", "defghij", 8, COPY_ALL_CHARACTERS, "abcdefg"},
        {"abc", "defghij", 16, 2, "abcde"},
        {"abcdefg", "x", 8, COPY_ALL_CHARACTERS, "abcdefg"},
        {"", "", 8, COPY_ALL_CHARACTERS, ""},
    };
    for (const Case& c : cases)
    {
        char buffer[16] = {};
        Q_strncpy(buffer, c.start, sizeof(buffer));
        Q_strncat(buffer, c.append, c.size, c.limit);
        EXPECT_STREQ(buffer, c.expected) << c.start << " + " << c.append;
    }
}

TEST(StrTools, SnprintfReportsACut)
{
    char buffer[6];
    EXPECT_EQ(Q_snprintf(buffer, sizeof(buffer), "%d", 1234), 4);
    EXPECT_STREQ(buffer, "1234");
    // A cut returns -1, not the 7 that standard snprintf would give, yet the first five characters
    // are still stored.
    EXPECT_EQ(Q_snprintf(buffer, sizeof(buffer), "%s", "toolong"), -1);
    EXPECT_STREQ(buffer, "toolo");
}
} // namespace
