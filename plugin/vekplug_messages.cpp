// What the plug-in sends to players: chat lines, screen shakes and sounds,
// each to a filter of its own that lives for the one call.
#include "MRecipientFilter.h"
#include "engine/IEngineSound.h"
#include "engine/eiface.h"
#include "pluginplayer.h"
#include "tier1/bitbuf.h"
#include "vekplug.h"

namespace
{
// The chat-text user message has this index in every game.
const int s_iSayTextMsgIndex = 3;

// The parameters of every sound the plug-in plays.
const int s_iSoundChannel = 0;
const float s_flSoundVolume = 1.0f;
const float s_flSoundAttenuation = 0.6f;
const int s_iSoundFlags = 0;
const int s_iSoundPitch = 100;
const int s_iNoSpeakerEntity = -1;

int ClientIndex(const CPluginPlayer* pPlayer)
{
    return engine->IndexOfEdict(pPlayer->GetEnt());
}

void SendSayText(MRecipientFilter& filter, const char* pszText)
{
    bf_write* pBody = engine->UserMessageBegin(&filter, s_iSayTextMsgIndex);
    pBody->WriteByte(0);
    pBody->WriteString(pszText);
    engine->MessageEnd();
}
} // namespace

void CVEKPlugin::SayTextToPlayer(const CPluginPlayer* pPlayer, const char* pszText) const
{
    MRecipientFilter filter;
    filter.AddRecipient(ClientIndex(pPlayer));
    SendSayText(filter, pszText);
}

void CVEKPlugin::SayTextToAll(const char* pszText) const
{
    MRecipientFilter filter;
    filter.AddAllPlayers(m_iPlayerCount, playerinfomanager);
    SendSayText(filter, pszText);
}

void CVEKPlugin::ShakePlayer(const CPluginPlayer* pPlayer, unsigned int strength) const
{
    // On a game that was not recognised the shake has no known index: index 0
    // is whatever message that game registered first, so nothing is sent.
    if (m_iShakeMsgIndex == 0)
        return;

    MRecipientFilter filter;
    filter.AddRecipient(ClientIndex(pPlayer));
    bf_write* pBody = engine->UserMessageBegin(&filter, m_iShakeMsgIndex);
    pBody->WriteByte(0);                                    // start a shake
    pBody->WriteFloat(static_cast<float>(strength * 40.0)); // amplitude
    pBody->WriteFloat(0.1f);                                // frequency
    pBody->WriteFloat(static_cast<float>(strength * 1.0));  // duration in seconds
    engine->MessageEnd();
}

void CVEKPlugin::PlaySoundToAll(const CPluginPlayer* pSource, const char* pszSample,
                                Vector origin) const
{
    MRecipientFilter filter;
    filter.AddAllPlayers(m_iPlayerCount, playerinfomanager);
    esounds->EmitSound(filter, ClientIndex(pSource), s_iSoundChannel, pszSample, s_flSoundVolume,
                       s_flSoundAttenuation, s_iSoundFlags, s_iSoundPitch, &origin, nullptr,
                       nullptr, true, 0.0f, s_iNoSpeakerEntity);
}
