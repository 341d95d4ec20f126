// The admins' marker commands where the files fail them: a save that cannot
// be written keeps what was saved before, and texts too long for their
// buffers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game_dir.h"
#include "mapdata.h"
#include "plugin_session.h"

namespace
{
namespace fs = std::filesystem;

const Lines kSaveFailed = {
    R"(msg "CVEKPlugin::Save: de_dust.vekdat\n")",
    R"(chat to=1 byte=0 "VEKPlugin: Mapdata save failed.\n")",
    R"(msg "CVEKPlugin: Mapdata save failed.\n")",
};

// The built plug-in on a level of de_dust whose game directory has ada in
// its admin file and one marker at (1 2 3); ada stands at (7 8 9).
class AdminOnDeDust : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_gameDir.WriteAdmins("STEAM_0:1:42\n");
        ASSERT_TRUE(m_gameDir.WriteMarkers("de_dust", {Vector(1.0f, 2.0f, 3.0f)}));
        m_pSession = std::make_unique<PluginSession>(m_gameDir.Path());
        ASSERT_TRUE(m_pSession->Loaded());
        ASSERT_TRUE(Server().ChangeLevel("de_dust", 4, 5));
        ASSERT_TRUE(Server().Join("ada", "STEAM_0:1:42"));
        Server().FindClient("ada")->SetOrigin(Vector(7.0f, 8.0f, 9.0f));
    }

    sim::Server& Server() { return m_pSession->Server(); }

    // The command's records from the plug-in, without those of the command
    // itself and of its answer.
    Lines Command(const std::string& word)
    {
        m_pSession->TakeLines();
        EXPECT_TRUE(Server().ClientCommand("ada", {word})) << Server().LastError();
        Lines effects;
        for (const std::string& line : m_pSession->TakeLines())
            if (line.rfind("client ", 0) != 0)
                effects.push_back(line);
        return effects;
    }

    // The markers of de_dust's marker file.
    Lines SavedMarkers() const
    {
        CMapData store;
        EXPECT_TRUE(store.Read((m_gameDir.ConfigFolder() / "").string().c_str(), "de_dust"));
        Lines markers;
        for (int i = 0; i < store.GetVectorCount(); ++i)
        {
            const Vector v = store.GetVector(i);
            markers.push_back(std::to_string(v.x) + " " + std::to_string(v.y) + " " +
                              std::to_string(v.z));
        }
        return markers;
    }

    GameDir m_gameDir;
    std::unique_ptr<PluginSession> m_pSession;
};

TEST_F(AdminOnDeDust, ASaveIntoAConfigFolderGoneSinceTheLevelStartFailsAndMakesNoFolder)
{
    fs::remove_all(m_gameDir.ConfigFolder());
    EXPECT_EQ(Command("vek_savevecs"), kSaveFailed);
    EXPECT_FALSE(fs::exists(m_gameDir.ConfigFolder()));
}

TEST_F(AdminOnDeDust, AFailedSaveKeepsTheMarkerFileSavedBefore)
{
    Command("vek_addvec");
    // Where the new file would be written first.
    fs::create_directory(m_gameDir.ConfigFolder() / "de_dust.vekdat.tmp");
    EXPECT_EQ(Command("vek_savevecs"), kSaveFailed);
    EXPECT_EQ(SavedMarkers(), Lines{"1.000000 2.000000 3.000000"});

    fs::remove(m_gameDir.ConfigFolder() / "de_dust.vekdat.tmp");
    EXPECT_EQ(Command("vek_savevecs"), (Lines{R"(msg "CVEKPlugin::Save: de_dust.vekdat\n")",
                                              R"(chat to=1 byte=0 "VEKPlugin: Mapdata save OK.\n")",
                                              R"(msg "CVEKPlugin: Mapdata save OK.\n")"}));
    EXPECT_EQ(SavedMarkers(), (Lines{"1.000000 2.000000 3.000000", "7.000000 8.000000 9.000000"}));
}

TEST_F(AdminOnDeDust, AMarkerLineTooLongForItsBufferIsCutInChatAndConsoleButNotOnTheServer)
{
    Server().FindClient("ada")->SetOrigin(Vector(-1e30f, -1e30f, -1e30f));
    const Lines added = Command("vek_addvec");
    ASSERT_EQ(added.size(), 4u);
    const std::string coordinate = "-1000000015047466219876688855040.000000";
    const std::string whole =
        "VEK stored vec:2 V: " + coordinate + " " + coordinate + " " + coordinate + "\\n";
    // 126 bytes and the terminator: the line end is lost with the tail.
    EXPECT_EQ(added[2], R"(chat to=1 byte=0 ")" + whole.substr(0, 126) + R"(")");
    EXPECT_EQ(added[3], R"(msg ")" + whole + R"(")");

    const Lines dumped = Command("vek_dumpvecs");
    ASSERT_EQ(dumped.size(), 4u);
    const std::string line = "VEK i:1 V: " + coordinate + " " + coordinate + " " + coordinate;
    EXPECT_EQ(dumped[2], R"(print "ada" ")" + line.substr(0, 126) + R"(")");
    EXPECT_EQ(dumped[3], R"(msg ")" + line + R"(\n")");
}
} // namespace
