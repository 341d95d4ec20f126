// User messages as the engine gets them: the body a plug-in writes with the
// bit writer, decoded by its index into chat lines, shakes or raw bytes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/eiface.h"
#include "engine/irecipientfilter.h"
#include "server.h"
#include "tier1/bitbuf.h"

namespace
{
using Lines = std::vector<std::string>;

// A recipient list that a test can set directly. The index vector is public so that it can be
// changed while a message is open.
class ListFilter final : public IRecipientFilter
{
public:
    explicit ListFilter(std::vector<int> indices) : m_indices(std::move(indices)) {}
    bool IsReliable() const override { return false; }
    bool IsInitMessage() const override { return false; }
    int GetRecipientCount() const override { return static_cast<int>(m_indices.size()); }
    // The slot is not checked: the caller must stay between 0 and the recipient count minus one.
    int GetRecipientIndex(int slot) const override { return m_indices[static_cast<size_t>(slot)]; }
    std::vector<int> m_indices;
};

class SimUserMessages : public testing::Test
{
protected:
    void SetUp() override
    {
        // The game directory decides which message index is a shake; with this one it is 11, which
        // the tests below depend on.
        server.SetGameDir("/srv/css/cstrike");
        engine = static_cast<IVEngineServer*>(
            sim::EngineFactory(INTERFACEVERSION_VENGINESERVER, nullptr));
        ASSERT_NE(engine, nullptr);
    }

    // Sends one message and answers its record.
    std::string Send(int index, const std::function<void(bf_write&)>& write,
                     IRecipientFilter* pFilter)
    {
        // Removes earlier records, so that exactly one line can be expected after the message. The
        // server's list of kept messages is not cleared.
        server.Transcript().Clear();
        bf_write* pBody = engine->UserMessageBegin(pFilter, index);
        // ASSERT_NE returns without a value and cannot be used in a function that returns a
        // string, hence the separate check before writing.
        EXPECT_NE(pBody, nullptr);
        if (pBody)
            write(*pBody);
        engine->MessageEnd();
        EXPECT_EQ(server.Transcript().Lines().size(), 1u);
        return server.Transcript().Lines().empty() ? "" : server.Transcript().Lines().back();
    }

    sim::Server server;
    IVEngineServer* engine = nullptr;
};

// WriteString also writes the closing NUL, so "hi" becomes the four bytes 00 68 69 00.
void Chat(bf_write& body, const char* text)
{
    body.WriteByte(0);
    body.WriteString(text);
}

// The body is 13 bytes: one byte and three floats of four bytes each. The decoder expects exactly
// this length.
void Shake(bf_write& body, float amplitude, float frequency, float duration)
{
    body.WriteByte(0);
    body.WriteFloat(amplitude);
    body.WriteFloat(frequency);
    body.WriteFloat(duration);
}

TEST_F(SimUserMessages, BodiesAreDecodedByTheirIndexAndMalformedOnesSaySo)
{
    using Write = std::function<void(bf_write&)>;
    struct Case
    {
        int index;
        Write write;
        std::string record;
    };
    // A body that does not fit its layout falls back to a raw hex record with the reason. A chat
    // without its NUL is too short, and a byte after the NUL is trailing. The shake with two
    // floats has 1 + 4 + 4 = 9 bytes where 13 are needed, and a single extra bit is enough to be
    // trailing: it shows as one more byte, 01. An index without a layout is dumped as hex without
    // complaint.
    const Case cases[] = {
        {3, [](bf_write& b) { Chat(b, "100% \"camper\"\n"); },
         R"(chat to=1,3 byte=0 "100% \"camper\"\n")"},
        {3, [](bf_write& b) { Chat(b, ""); }, R"(chat to=1,3 byte=0 "")"},
        {3, [](bf_write& b) { b.WriteByte(2), b.WriteString("hi"); }, R"(chat to=1,3 byte=2 "hi")"},
        {3, [](bf_write&) {}, R"(usermessage 3 to=1,3 bytes=none malformed="chat: too short")"},
        {3, [](bf_write& b) { b.WriteByte(0), b.WriteByte('h'); },
         R"(usermessage 3 to=1,3 bytes=0068 malformed="chat: too short")"},
        {3, [](bf_write& b) { Chat(b, "hi"), b.WriteByte(7); },
         R"(usermessage 3 to=1,3 bytes=0068690007 malformed="chat: trailing bytes")"},
        {11, [](bf_write& b) { Shake(b, 80.0f, 0.1f, 2.0f); },
         "shake to=1,3 byte=0 amplitude=80 frequency=0.1 duration=2"},
        {11, [](bf_write& b) { Shake(b, 0.0f, 0.1f, -0.0f); },
         "shake to=1,3 byte=0 amplitude=0 frequency=0.1 duration=-0"},
        {11, [](bf_write& b) { b.WriteByte(0), b.WriteFloat(80.0f), b.WriteFloat(0.1f); },
         R"(usermessage 11 to=1,3 bytes=000000a042cdcccc3d malformed="shake: too short")"},
        {11, [](bf_write& b) { Shake(b, 1.0f, 2.0f, 3.0f), b.WriteOneBit(1); },
         R"(usermessage 11 to=1,3 bytes=000000803f000000400000404001 malformed="shake: trailing bytes")"},
        {5, [](bf_write& b) { b.WriteByte(0x0A), b.WriteByte(0xFF); },
         "usermessage 5 to=1,3 bytes=0aff"},
        {5, [](bf_write&) {}, "usermessage 5 to=1,3 bytes=none"},
        // Only the game's own shake index is a shake.
        {10, [](bf_write& b) { Shake(b, 80.0f, 0.1f, 2.0f); },
         "usermessage 10 to=1,3 bytes=000000a042cdcccc3d00000040"},
    };
    ListFilter filter({1, 3});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.record);
        EXPECT_EQ(Send(c.index, c.write, &filter), c.record);
    }
}

// An overflow is reported ahead of any layout fault, and even for an index that has no layout,
// where the kind is named "body".
TEST_F(SimUserMessages, AnOverflowedWriterMakesAnyBodyMalformed)
{
    ListFilter filter({2});
    const std::string longText(sim::UserMessages::kMaxBodyBytes, 'x');
    const std::string fullBody =
        "00" + std::string(2 * (sim::UserMessages::kMaxBodyBytes - 1), '0');
    struct Case
    {
        int index;
        const char* kind;
    };
    for (const Case& c : {Case{3, "chat"}, Case{11, "shake"}, Case{5, "body"}})
    {
        SCOPED_TRACE(c.kind);
        const std::string record = Send(
            c.index,
            [](bf_write& b)
            {
                // Fills the buffer exactly, and the zero after the loop is the byte too many.
                // WriteByte keeps the low eight bits of the counter, so the dump begins 00010203
                // and ends fcfdfe; the extra zero must not appear.
                for (int i = 0; i < sim::UserMessages::kMaxBodyBytes; ++i)
                    b.WriteByte(i);
                b.WriteByte(0);
            },
            &filter);
        const std::string prefix =
            "usermessage " + std::to_string(c.index) + " to=2 bytes=00010203";
        EXPECT_EQ(record.substr(0, prefix.size()), prefix);
        const std::string suffix = std::string("fcfdfe malformed=\"") + c.kind + ": overflowed\"";
        ASSERT_GE(record.size(), suffix.size());
        EXPECT_EQ(record.substr(record.size() - suffix.size()), suffix);
        ASSERT_FALSE(server.UserMessages().empty());
        // The bytes that fitted are kept and the flag is set beside them, so a test can still
        // inspect an overflowed message.
        EXPECT_EQ(server.UserMessages().back().body.size(),
                  static_cast<size_t>(sim::UserMessages::kMaxBodyBytes));
        EXPECT_TRUE(server.UserMessages().back().overflowed);
    }

    // The longest chat text that fits, with its byte and its NUL.
    const std::string longest(sim::UserMessages::kMaxBodyBytes - 2, 'y');
    // One byte, the text and its NUL add up to exactly the maximum, so a full buffer must not
    // count as an overflow.
    EXPECT_EQ(Send(
                  3, [&](bf_write& b) { Chat(b, longest.c_str()); }, &filter),
              "chat to=2 byte=0 \"" + longest + "\"");
}

TEST_F(SimUserMessages, EveryMessageIsKeptWithItsIndexRecipientsAndRawBody)
{
    ListFilter filter({4, 1});
    bf_write* pBody = engine->UserMessageBegin(&filter, 3);
    ASSERT_NE(pBody, nullptr);
    filter.m_indices = {7}; // the recipients are those at the begin
    Chat(*pBody, "hi");
    engine->MessageEnd();
    // A null filter is allowed: the message is kept with an empty recipient list and recorded as
    // to=none.
    Send(
        5, [](bf_write& b) { b.WriteByte(9); }, nullptr);

    const std::vector<sim::UserMessage>& sent = server.UserMessages();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].index, 3);
    EXPECT_EQ(sent[0].recipients, (std::vector<int>{4, 1}));
    EXPECT_EQ(sent[0].body, (std::vector<unsigned char>{0, 'h', 'i', 0}));
    EXPECT_FALSE(sent[0].overflowed);
    EXPECT_EQ(sent[1].index, 5);
    EXPECT_TRUE(sent[1].recipients.empty());
    EXPECT_EQ(sent[1].body, (std::vector<unsigned char>{9}));
    // Sending the second message cleared the transcript, so only its record is left, while the
    // server's list holds both messages.
    EXPECT_EQ(server.Transcript().Lines(), Lines{"usermessage 5 to=none bytes=09"});
}

// A misused begin or end is recorded and the engine carries on. The second begin discards the open
// message, so the first end after it completes the shake and the next end has nothing to close.
// Only the shake is kept; the chat text appears nowhere.
TEST_F(SimUserMessages, UnpairedBeginsAndEndsAreEngineErrors)
{
    ListFilter filter({1});
    engine->MessageEnd();
    bf_write* pFirst = engine->UserMessageBegin(&filter, 3);
    ASSERT_NE(pFirst, nullptr);
    Chat(*pFirst, "lost");
    bf_write* pSecond = engine->UserMessageBegin(&filter, 11);
    ASSERT_NE(pSecond, nullptr);
    Shake(*pSecond, 40.0f, 0.1f, 1.0f);
    engine->MessageEnd();
    engine->MessageEnd();

    EXPECT_EQ(
        server.Transcript().Lines(),
        (Lines{
            R"(engine error "MessageEnd without a user message begun")",
            R"(engine error "UserMessageBegin 11 while message 3 is open: the open one is dropped")",
            "shake to=1 byte=0 amplitude=40 frequency=0.1 duration=1",
            R"(engine error "MessageEnd without a user message begun")",
        }));
    ASSERT_EQ(server.UserMessages().size(), 1u);
    EXPECT_EQ(server.UserMessages()[0].index, 11);
}

TEST(SimShakeIndex, TheGameIsTheLastPartOfTheGameDirectory)
{
    struct Case
    {
        const char* gameDir;
        int shakeIndex;
    };
    // Both kinds of slash separate parts, and a slash at the end is ignored. The last part must
    // match whole and in exact case: a longer name, a parent directory or capitals give 0, which
    // stands for a game without a known shake index.
    const Case cases[] = {
        {"/srv/css/cstrike", 11},
        {"/srv/hl2dm/hl2mp/", 10},
        {"C:\\srv\\dods\\dod", 9},
        {"cstrike", 11},
        {"/srv/tf", 0},
        {"/srv/cstrike_beta", 0},
        {"/srv/cstrike/maps", 0},
        {"/srv/CSTRIKE", 0},
        {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sim::ShakeMessageIndexOf(c.gameDir), c.shakeIndex) << c.gameDir;
}

// The directory in force when a message is sent counts, so changing it on a live server takes
// effect at once. The same body at index 9 is a shake under the first directory and plain bytes
// under the second, where no index is a shake.
TEST(SimShakeIndex, TheServersGameDecidesWhichIndexIsAShake)
{
    sim::Server server;
    auto* engine =
        static_cast<IVEngineServer*>(sim::EngineFactory(INTERFACEVERSION_VENGINESERVER, nullptr));
    ListFilter filter({1});
    auto send = [&](int index)
    {
        Shake(*engine->UserMessageBegin(&filter, index), 1.0f, 0.1f, 1.0f);
        engine->MessageEnd();
    };
    server.SetGameDir("/srv/dods/dod");
    send(9);
    send(11);
    server.SetGameDir("/srv/tf");
    send(9);
    EXPECT_EQ(server.Transcript().Lines(),
              (Lines{
                  "shake to=1 byte=0 amplitude=1 frequency=0.1 duration=1",
                  "usermessage 11 to=1 bytes=000000803fcdcccc3d0000803f",
                  "usermessage 9 to=1 bytes=000000803fcdcccc3d0000803f",
              }));
}
} // namespace
