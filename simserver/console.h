// The engine's console: the variables and commands that modules registered,
// found by name, set, read, run and listed.
#pragma once

#include <string>
#include <vector>

#include "icvar.h"
#include "transcript.h"

class ConCommandBase;

namespace sim
{

class Console final : public ICvar
{
public:
    explicit Console(Transcript& transcript) : m_transcript(transcript) {}

    // Keeps the base, in call order, and records
    // `register <name> <cvar|command> flags=<n>`.
    void RegisterConCommandBase(ConCommandBase* pCommandBase) override;

    // Forgets every registered base: their module is going away with them.
    void ForgetAll() { m_bases.clear(); }

    // The base of that name, compared case-insensitively; null when none.
    ConCommandBase* Find(const std::string& name) const;

    // One console line, split into words. A variable's name alone reads it
    // (`value`); with further words they, joined by blanks, become its value
    // through the variable's own SetValue. A command's name runs it with the
    // further words as its arguments. "cvarlist" lists every base (`cvarlist`),
    // and any other word is answered `unknown`.
    void Execute(const std::vector<std::string>& words);

    // The words after the command's name while a command runs.
    const std::vector<std::string>& Arguments() const { return m_arguments; }

private:
    void List();

    Transcript& m_transcript;
    std::vector<ConCommandBase*> m_bases;
    std::vector<std::string> m_arguments;
};

} // namespace sim
