/*
 * Checks the admin list end to end: bytes go into a file in a temporary folder, CAdmins::Read
 * loads it, and GetAdminCount and IsAdmin tell what was kept. The file formats are rows of tables
 * run by ExpectAdminsOf, which gives each row its own folder and list, so that no row sees the
 * entries of another. The 31-byte limit that the rows rely on is first checked on CSteamId alone.
 * Where the platform's text mode changes the bytes, the expected rows are chosen at compile time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "admins.h"
#include "temp_folder.h"

using namespace std::string_literals;

namespace
{
// The length matters to the path test: of these 14 characters just the first nine fit behind a
// folder of 250.
const char kAdminFile[] = "vek_admins.cfg";

// The constructor and setSteamId must cut alike, so both get the same 40-byte text.
TEST(SteamId, KeepsAtMost31Bytes)
{
    const std::string id40(40, 'x');
    EXPECT_STREQ(CSteamId().getSteamId(), "");
    EXPECT_STREQ(CSteamId("STEAM_0:1:234").getSteamId(), "STEAM_0:1:234");
    // With a std::string on one side EXPECT_EQ compares the text, not the pointers.
    EXPECT_EQ(CSteamId(id40.c_str()).getSteamId(), id40.substr(0, 31));

    CSteamId entry("STEAM_0:1:234");
    entry.setSteamId(id40.c_str());
    EXPECT_EQ(entry.getSteamId(), id40.substr(0, 31));
    // An empty text after a long one shows that nothing of the old ID stays behind.
    entry.setSteamId("");
    EXPECT_STREQ(entry.getSteamId(), "");
}

// A failed Read must leave a list that still answers questions, and the empty ID must not match in
// it.
TEST(Admins, MissingFileGivesNoAdmins)
{
    TempFolder folder;
    CAdmins admins;
    EXPECT_FALSE(admins.Read(folder.Dir().c_str(), kAdminFile));
    EXPECT_EQ(admins.GetAdminCount(), 0);
    EXPECT_FALSE(admins.IsAdmin(""));
    EXPECT_FALSE(admins.IsAdmin("STEAM_0:1:234"));
}

// One file and what the list must say after reading it. The count is kept apart from the IDs
// because it counts entries: the same ID on two lines gives 2, though a single ID is asked for.
struct FileCase
{
    const char* name;
    // A std::string, so that the content may hold NUL bytes.
    std::string content;
    int count;
    std::vector<std::string> admins;
    std::vector<std::string> strangers;
};

void ExpectAdminsOf(const std::vector<FileCase>& cases)
{
    for (const FileCase& c : cases)
    {
        // Read appends to what a list holds, so a list shared between the cases would add up their
        // counts.
        TempFolder folder;
        WriteBytes(folder.Path() / kAdminFile, c.content);
        CAdmins admins;
        EXPECT_TRUE(admins.Read(folder.Dir().c_str(), kAdminFile)) << c.name;
        EXPECT_EQ(admins.GetAdminCount(), c.count) << c.name;
        for (const std::string& id : c.admins)
            EXPECT_TRUE(admins.IsAdmin(id.c_str())) << c.name << ": " << id;
        for (const std::string& id : c.strangers)
            EXPECT_FALSE(admins.IsAdmin(id.c_str())) << c.name << ": " << id;
    }
}

// Each line is an entry of its first 31 bytes, not trimmed; comments start at
// the first byte; a line of more than 255 bytes ends the reading.
TEST(Admins, ReadsTheAdminFileLineByLine)
{
    // The lengths lie around two limits: 40 is over the 31 bytes of an entry, 255 is the longest
    // line read whole and 256 is one too long. The 256-byte line still gives an entry of its first
    // 31 bytes, hence a count of 1, but the ID on the next line is not reached.
    const std::string line40(40, 'a'), line255(255, 'b'), line256(256, 'c');
    ExpectAdminsOf({
        {"empty file", "", 0, {}, {""}},
        {"comments and empty lines", "# admins\n\n#STEAM_0:1:234\n\n", 0, {}, {"#STEAM_0:1:234"}},
        {"one ID",
         "STEAM_0:1:234\n",
         1,
         {"STEAM_0:1:234", "steam_0:1:234"},
         {"STEAM_0:1:23", "STEAM_0:1:2345", ""}},
        {"blanks are kept",
         "STEAM_0:1:1 \n STEAM_0:1:2\n\tSTEAM_0:1:3\n",
         3,
         {"STEAM_0:1:1 ", " STEAM_0:1:2", "\tSTEAM_0:1:3"},
         {"STEAM_0:1:1", "STEAM_0:1:2", "STEAM_0:1:3"}},
        {"a blank before the comment sign", " #STEAM_0:1:1\n", 1, {" #STEAM_0:1:1"}, {}},
        {"a lone carriage return stays",
         "STEAM_0:1:1\rX\n",
         1,
         {"STEAM_0:1:1\rX"},
         {"STEAM_0:1:1"}},
        {"entries keep 31 bytes",
         line40 + "\n",
         1,
         {line40.substr(0, 31)},
         {line40, line40.substr(0, 32)}},
        {"a line of 255 bytes is whole",
         line255 + "\nSTEAM_0:1:9\n",
         2,
         {line255.substr(0, 31), "STEAM_0:1:9"},
         {}},
        {"a longer line ends the reading",
         line256 + "\nSTEAM_0:1:9\n",
         1,
         {line256.substr(0, 31)},
         {"STEAM_0:1:9"}},
        {"a longer comment ends the reading",
         "#" + line256 + "\nSTEAM_0:1:9\n",
         0,
         {},
         {"STEAM_0:1:9"}},
        {"last line without a line feed",
         "STEAM_0:1:1\nSTEAM_0:1:2",
         2,
         {"STEAM_0:1:1", "STEAM_0:1:2"},
         {}},
        {"empty lines at the end", "STEAM_0:1:1\n\n\n", 1, {"STEAM_0:1:1"}, {""}},
        {"the same ID twice", "STEAM_0:1:1\nsteam_0:1:1\n", 2, {"STEAM_0:1:1"}, {}},
        {"a byte-order mark stays",
         "\xef\xbb\xbfSTEAM_0:1:1\n",
         1,
         {"\xef\xbb\xbfSTEAM_0:1:1"},
         {"STEAM_0:1:1"}},
        {"NUL bytes end an entry", "STEAM\0_0:1:1\n"s, 1, {"STEAM"}, {"STEAM_0:1:1"}},
    });
}

// Windows text mode turns CR LF into LF and ends the file at a 0x1A byte;
// on Linux both are ordinary bytes of the line.
TEST(Admins, ReadsInThePlatformsTextMode)
{
    // The middle line holds nothing but its line end. In text mode on Windows it becomes empty and
    // is skipped, which leaves 2 entries; elsewhere its carriage return is a byte of the line and
    // makes a third.
    const std::string crlf = "STEAM_0:1:1\r\n\r\nSTEAM_0:1:2\r\n";
    const std::string eofByte = "STEAM_0:1:1\n\x1aSTEAM_0:1:2\nSTEAM_0:1:3\n";
#if defined(_WIN32)
    ExpectAdminsOf({
        {"carriage return line ends",
         crlf,
         2,
         {"STEAM_0:1:1", "STEAM_0:1:2"},
         {"STEAM_0:1:1\r", "\r"}},
        {"0x1A ends the file",
         eofByte,
         1,
         {"STEAM_0:1:1"},
         {"STEAM_0:1:2", "STEAM_0:1:3", "\x1aSTEAM_0:1:2"}},
    });
#else
    ExpectAdminsOf({
        {"carriage returns are kept",
         crlf,
         3,
         {"STEAM_0:1:1\r", "\r", "STEAM_0:1:2\r"},
         {"STEAM_0:1:1", "STEAM_0:1:2"}},
        {"0x1A is an ordinary byte",
         eofByte,
         3,
         {"STEAM_0:1:1", "\x1aSTEAM_0:1:2", "STEAM_0:1:3"},
         {"STEAM_0:1:2"}},
    });
#endif
}

TEST(Admins, ReadAppendsAfterTheEntriesHeld)
{
    TempFolder folder;
    WriteBytes(folder.Path() / kAdminFile, "STEAM_0:1:1\n");
    CAdmins admins;
    ASSERT_TRUE(admins.Read(folder.Dir().c_str(), kAdminFile));
    // WriteBytes replaces the file, so the first ID can only come from the earlier Read.
    WriteBytes(folder.Path() / kAdminFile, "STEAM_0:1:2\n");
    ASSERT_TRUE(admins.Read(folder.Dir().c_str(), kAdminFile));
    EXPECT_EQ(admins.GetAdminCount(), 2);
    EXPECT_TRUE(admins.IsAdmin("STEAM_0:1:1"));
    EXPECT_TRUE(admins.IsAdmin("STEAM_0:1:2"));
}

// The path holds at most 259 characters: a long folder cuts the file name.
TEST(Admins, PathIsCutAt259Characters)
{
    TempFolder root;
    std::string dir = root.NestedDir(250);
    // NestedDir gives back a longer path when the temporary folder is itself longer than asked,
    // and the sum below would then be wrong.
    ASSERT_EQ(dir.size(), 250u);
    // The file gets the name as it is after the cut: 250 characters of folder and 9 of "vek_admin"
    // make 259. Read is given the full name and must still open this file.
    WriteBytes(std::filesystem::path(dir) / "vek_admin", "STEAM_0:1:1\n");

    CAdmins admins;
    EXPECT_TRUE(admins.Read(dir.c_str(), kAdminFile));
    EXPECT_TRUE(admins.IsAdmin("STEAM_0:1:1"));
}
} // namespace
