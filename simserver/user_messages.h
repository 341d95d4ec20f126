// User messages: the engine hands out a body writer for each message begun,
// and at its end decodes and records the body with its recipients.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tier1/bitbuf.h"
#include "transcript.h"

class IRecipientFilter;

namespace sim
{

// The index of the chat-text message in every game.
const int kChatMessageIndex = 3;

// The index of the screen-shake message in the game whose directory this is,
// told by its last part: "cstrike" 11, "hl2mp" 10, "dod" 9; 0 for any other.
int ShakeMessageIndexOf(const std::string& gameDir);

// One message as it was ended.
struct UserMessage
{
    int index = 0;
    std::vector<int> recipients; // as the filter listed them at the begin
    std::vector<unsigned char> body;
    bool overflowed = false; // a write did not fit the body; it was dropped
};

// Records the message as its index says it is:
//   chat to=<recipients> byte=<n> "<text>"        (a byte, a terminated string)
//   shake to=<recipients> byte=<n> amplitude=<f> frequency=<f> duration=<f>
//   usermessage <index> to=<recipients> bytes=<hex>     (any other index)
// A chat or shake body that is too short, has bytes after its end or whose
// writer overflowed is recorded as usermessage with
// malformed="<chat|shake|body>: <too short|trailing bytes|overflowed>".
void RecordUserMessage(Transcript& transcript, const UserMessage& message, int shakeIndex);

class UserMessages
{
public:
    // The most body bytes a message takes: writes beyond overflow the writer.
    static constexpr int kMaxBodyBytes = 255;

    explicit UserMessages(Transcript& transcript) : m_transcript(transcript) {}
    UserMessages(const UserMessages&) = delete;
    UserMessages& operator=(const UserMessages&) = delete;

    // 0 when the game has no shake message: every message of that index is
    // then recorded raw.
    void SetShakeIndex(int index) { m_shakeIndex = index; }

    // Starts a message and answers the writer of its body. A message still
    // open is dropped, recorded as an `engine error`.
    bf_write* Begin(const IRecipientFilter* pFilter, int index);
    // Ends the open message: kept in Sent() and recorded. Without one, an
    // `engine error` is recorded.
    void End();

    // Every message ended so far, in order.
    const std::vector<UserMessage>& Sent() const { return m_sent; }

private:
    Transcript& m_transcript;
    int m_shakeIndex = 0;
    unsigned char m_buffer[kMaxBodyBytes] = {};
    std::optional<bf_write> m_writer;
    UserMessage m_open;
    std::vector<UserMessage> m_sent;
};

} // namespace sim
