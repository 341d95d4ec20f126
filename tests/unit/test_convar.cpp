/*
 * Checks how console variables turn text into values and how variables and commands are
 * registered. Each SetValue is followed by a look at the float, the integer and the text, which
 * must agree after clamping. Callbacks and registration are watched through small recorders that
 * note what they are handed. The callback recorder is static state, so a test clears it before
 * use.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tier1/convar.h"

namespace
{
// The callback is a plain function pointer without a context argument, so the record has to be
// static.
struct ChangeLog
{
    static std::vector<std::string> oldValues;
    static void Record(ConVar*, const char* pOldString) { oldValues.push_back(pOldString); }
};
std::vector<std::string> ChangeLog::oldValues;

TEST(ConVar, BoundsClampAndTheIntegerValueIsCutTowardZero)
{
    ConVar bounded("test_bounded", "80", FCVAR_NOTIFY, "help", true, 1.0f, true, 1000.0f, nullptr);
    ConVar free("test_free", "3", FCVAR_NOTIFY, "help", nullptr);
    struct Case
    {
        ConVar* var;
        const char* text;
        float expectedFloat;
        int expectedInt;
        const char* expectedString;
    };
    // A value inside the bounds keeps its text as given, while a clamped one is printed anew with
    // six decimals: "5000" becomes "1000.000000". Text that is not a number gives 0, and "nan"
    // ends at the lower bound. Floats beyond the int range give the nearest int limit; the lowest
    // is written as a difference because 2147483648 does not fit an int.
    const Case cases[] = {
        {&bounded, "5000", 1000.0f, 1000, "1000.000000"},
        {&bounded, "0.5", 1.0f, 1, "1.000000"},
        {&bounded, "nan", 1.0f, 1, "1.000000"},
        {&bounded, "250.5", 250.5f, 250, "250.5"},
        {&free, "2.9", 2.9f, 2, "2.9"},
        {&free, "-5", -5.0f, -5, "-5"},
        {&free, "-2.9", -2.9f, -2, "-2.9"},
        {&free, "0.5", 0.5f, 0, "0.5"},
        {&free, "words", 0.0f, 0, "words"},
        {&free, "1e30", 1e30f, 2147483647, "1e30"},
        {&free, "-1e30", -1e30f, -2147483647 - 1, "-1e30"},
    };
    for (const Case& c : cases)
    {
        c.var->SetValue(c.text);
        EXPECT_EQ(c.var->GetFloat(), c.expectedFloat) << c.text;
        EXPECT_EQ(c.var->GetInt(), c.expectedInt) << c.text;
        EXPECT_STREQ(c.var->GetString(), c.expectedString) << c.text;
    }
}

TEST(ConVar, TheCallbackRunsAfterEachChangeWithThePreviousText)
{
    ChangeLog::oldValues.clear();
    ConVar var("test_callback", "1.0", FCVAR_NONE, "help", true, 0.1f, true, 10.0f,
               ChangeLog::Record);
    EXPECT_TRUE(ChangeLog::oldValues.empty()) << "building a variable is no change";
    var.SetValue("60");
    var.SetValue("60");
    var.SetValue(2);
    // Three calls give two entries. The first "60" is clamped to 10 and reports "1.0"; the second
    // is clamped to the same value and counts as no change; setting 2 reports "10.000000".
    EXPECT_EQ(ChangeLog::oldValues, (std::vector<std::string>{"1.0", "10.000000"}));
    EXPECT_STREQ(var.GetDefault(), "1.0");
}

// Stands in for the engine's side of registration. It clears the link of each base it gets, so
// OneTimeInit must still reach the rest of the list after that.
struct RecordingAccessor : IConCommandBaseAccessor
{
    std::vector<std::string> names;
    bool RegisterConCommandBase(ConCommandBase* pBase) override
    {
        names.push_back(pBase->GetName());
        pBase->AddFlags(FCVAR_PLUGIN);
        pBase->SetNext(nullptr);
        return true;
    }
};

TEST(ConCommandBaseMgr, RegistersEachBaseOnceNewestFirst)
{
    ConVar first("test_first", "0", FCVAR_NOTIFY, "help", nullptr);
    ConCommand second("test_second", nullptr, "help");
    RecordingAccessor accessor;
    ConCommandBaseMgr::OneTimeInit(&accessor);
    // At least two, since other variables or commands of the program may be in the list; the two
    // built last come first.
    ASSERT_GE(accessor.names.size(), 2u);
    EXPECT_EQ(accessor.names[0], "test_second");
    EXPECT_EQ(accessor.names[1], "test_first");
    EXPECT_EQ(first.GetFlags(), FCVAR_NOTIFY | FCVAR_PLUGIN);
    EXPECT_EQ(second.GetFlags(), FCVAR_PLUGIN);
    EXPECT_TRUE(first.IsRegistered());

    // Bases handed over once are not offered to a second accessor.
    RecordingAccessor again;
    ConCommandBaseMgr::OneTimeInit(&again);
    EXPECT_TRUE(again.names.empty());
}
} // namespace
