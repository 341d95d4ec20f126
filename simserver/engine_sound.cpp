/*
 * Copies every sound the game emits into a Sound of its own, writes that copy to the transcript
 * and then keeps it. Pointers passed by the caller are read during the call and not stored, so
 * kept sounds stay valid afterwards.
 */
#include "engine_sound.h"

#include "fields.h"

namespace sim
{
namespace
{
// Null becomes an empty optional, which keeps "not given" apart from a vector of zeros.
template <class T> std::optional<T> Given(const T* pValue)
{
    return pValue ? std::optional<T>(*pValue) : std::nullopt;
}

std::string OriginsText(const std::optional<std::vector<Vector>>& origins)
{
    // A missing list and a list without elements are different answers: the first gives "none",
    // the second "empty".
    if (!origins || origins->empty())
        return origins ? "empty" : "none";
    std::string text;
    for (const Vector& origin : *origins)
    {
        // VectorText always yields at least its brackets, so the text is empty only before the
        // first origin and no comma leads the list.
        if (!text.empty())
            text += ',';
        text += VectorText(origin);
    }
    return text;
}
} // namespace

bool EngineSound::PrecacheSound(const char* pSample, bool bPreload)
{
    m_transcript.Add("precache",
                     "sound " + Quoted(pSample ? pSample : "") + " preload=" + BoolText(bPreload));
    return true;
}

void EngineSound::EmitSound(IRecipientFilter& filter, int iEntIndex, int iChannel,
                            const char* pSample, float flVolume, float flAttenuation, int iFlags,
                            int iPitch, const Vector* pOrigin, const Vector* pDirection,
                            CUtlVector<Vector>* pUtlVecOrigins, bool bUpdatePositions,
                            float soundtime, int speakerentity)
{
    Sound sound;
    sound.recipients = RecipientsOf(&filter);
    sound.entity = iEntIndex;
    sound.channel = iChannel;
    sound.sample = pSample ? pSample : "";
    sound.volume = flVolume;
    sound.attenuation = flAttenuation;
    sound.flags = iFlags;
    sound.pitch = iPitch;
    sound.origin = Given(pOrigin);
    sound.direction = Given(pDirection);
    // The vector is built from the pointer range Base() to Base() + Count(). A null list leaves
    // the optional unset, while a list of zero elements sets it to an empty vector, the difference
    // OriginsText reports.
    if (pUtlVecOrigins)
        sound.origins.emplace(pUtlVecOrigins->Base(),
                              pUtlVecOrigins->Base() + pUtlVecOrigins->Count());
    sound.updatePositions = bUpdatePositions;
    sound.soundTime = soundtime;
    sound.speaker = speakerentity;

    m_transcript.Add(
        "sound",
        "to=" + RecipientsText(sound.recipients) + " entity=" + std::to_string(sound.entity) +
            " channel=" + std::to_string(sound.channel) + " sample=" + Quoted(sound.sample) +
            " volume=" + FloatText(sound.volume) + " attenuation=" + FloatText(sound.attenuation) +
            " flags=" + std::to_string(sound.flags) + " pitch=" + std::to_string(sound.pitch) +
            " origin=" + OptionalText(sound.origin) + " direction=" +
            OptionalText(sound.direction) + " origins=" + OriginsText(sound.origins) +
            " update=" + BoolText(sound.updatePositions) + " time=" + FloatText(sound.soundTime) +
            " speaker=" + std::to_string(sound.speaker));
    // The move comes last because it empties the sample, recipients and origins that the record
    // above still reads.
    m_emitted.push_back(std::move(sound));
}

} // namespace sim
