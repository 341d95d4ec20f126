/*
 * Gives out a writer for one message body at a time and turns the finished body into a transcript
 * record. Begin fixes the index and recipients, the caller fills the writer, and End copies the
 * body, stores the message and records it. Chat and shake bodies are decoded strictly, and a body
 * that does not fit its layout exactly falls back to a hex record with the problem named. Whether
 * m_writer holds a value is what marks a message as open.
 */
#include "user_messages.h"

#include <cstring>

#include "fields.h"

namespace sim
{
namespace
{
// The fields count only while problem is null.
struct Decoded
{
    std::string fields; // after the recipients
    const char* problem = nullptr;
};

Decoded Malformed(const char* problem)
{
    Decoded decoded;
    decoded.problem = problem;
    return decoded;
}

// The bytes read must be the whole body.
Decoded Checked(Decoded decoded, bf_read& reader, size_t bytesRead, size_t bodyBytes)
{
    // The overflow test comes first, because values read past the end mean nothing whatever the
    // byte count says.
    if (reader.IsOverflowed() || bytesRead > bodyBytes)
        return Malformed("too short");
    if (bytesRead < bodyBytes)
        return Malformed("trailing bytes");
    return decoded;
}

Decoded DecodeChat(const std::vector<unsigned char>& body)
{
    bf_read reader(body.data(), static_cast<int>(body.size()));
    const int first = reader.ReadByte();
    // One byte larger than the longest body, so a string taken from a body has room for its
    // terminator.
    char text[UserMessages::kMaxBodyBytes + 1];
    if (!reader.ReadString(text, sizeof(text)))
        return Malformed("too short");
    Decoded decoded;
    decoded.fields = "byte=" + std::to_string(first) + ' ' + Quoted(text);
    // Counts the leading byte, the text and its terminator: the body 02 'h' 'i' 00 gives 1 + 2 + 1
    // = 4 and passes, and a fifth byte would be reported as trailing.
    return Checked(decoded, reader, 1 + std::strlen(text) + 1, body.size());
}

// Reads all four values without testing each; Checked throws the fields away if the reader ran
// out. A fitting body has 1 + 3 * 4 = 13 bytes.
Decoded DecodeShake(const std::vector<unsigned char>& body)
{
    bf_read reader(body.data(), static_cast<int>(body.size()));
    const int first = reader.ReadByte();
    const float amplitude = reader.ReadFloat();
    const float frequency = reader.ReadFloat();
    const float duration = reader.ReadFloat();
    Decoded decoded;
    decoded.fields = "byte=" + std::to_string(first) + " amplitude=" + FloatText(amplitude) +
                     " frequency=" + FloatText(frequency) + " duration=" + FloatText(duration);
    return Checked(decoded, reader, 1 + 3 * sizeof(float), body.size());
}
} // namespace

int ShakeMessageIndexOf(const std::string& gameDir)
{
    std::string game = gameDir;
    // Trailing separators go first, or the last part would be empty: "games/cstrike/" becomes
    // "games/cstrike", then "cstrike". The comparison below is case-sensitive.
    while (!game.empty() && (game.back() == '/' || game.back() == '\\'))
        game.pop_back();
    const size_t separator = game.find_last_of("/\\");
    if (separator != std::string::npos)
        game.erase(0, separator + 1);
    if (game == "cstrike")
        return 11;
    if (game == "hl2mp")
        return 10;
    if (game == "dod")
        return 9;
    return 0;
}

void RecordUserMessage(Transcript& transcript, const UserMessage& message, int shakeIndex)
{
    const bool chat = message.index == kChatMessageIndex;
    // A shake index of 0 means the game has none, so a message with index 0 must not match it.
    // Chat wins if both indices are equal.
    const bool shake = !chat && shakeIndex != 0 && message.index == shakeIndex;
    const std::string to = "to=" + RecipientsText(message.recipients);
    // An overflowed body is incomplete, so it is not decoded even when its index is known.
    const char* problem = message.overflowed ? "overflowed" : nullptr;
    if ((chat || shake) && !problem)
    {
        Decoded decoded = chat ? DecodeChat(message.body) : DecodeShake(message.body);
        if (!decoded.problem)
        {
            transcript.Add(chat ? "chat" : "shake", to + ' ' + decoded.fields);
            return;
        }
        problem = decoded.problem;
    }
    std::string fields =
        std::to_string(message.index) + ' ' + to + " bytes=" + HexText(message.body);
    if (problem)
        fields += std::string(" malformed=\"") +
                  (chat    ? "chat"
                   : shake ? "shake"
                           : "body") +
                  ": " + problem + '"';
    transcript.Add("usermessage", fields);
}

bf_write* UserMessages::Begin(const IRecipientFilter* pFilter, int index)
{
    if (m_writer)
        m_transcript.Add("engine",
                         "error " + Quoted("UserMessageBegin " + std::to_string(index) +
                                           " while message " + std::to_string(m_open.index) +
                                           " is open: the open one is dropped"));
    std::memset(m_buffer, 0, sizeof(m_buffer));
    m_writer.emplace(m_buffer, kMaxBodyBytes);
    // Starts from a fresh message, since End has moved the previous one out.
    m_open = UserMessage();
    m_open.index = index;
    m_open.recipients = RecipientsOf(pFilter);
    // The pointer leads into m_writer and is good only until End or the next Begin.
    return &*m_writer;
}

void UserMessages::End()
{
    if (!m_writer)
    {
        m_transcript.Add("engine", "error " + Quoted("MessageEnd without a user message begun"));
        return;
    }
    // The body and the overflow flag must be taken before the writer is reset.
    m_open.body.assign(m_buffer, m_buffer + m_writer->GetNumBytesWritten());
    m_open.overflowed = m_writer->IsOverflowed();
    m_writer.reset();
    m_sent.push_back(std::move(m_open));
    RecordUserMessage(m_transcript, m_sent.back(), m_shakeIndex);
}

} // namespace sim
