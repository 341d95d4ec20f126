// The engine's global-variables block.
#pragma once

class CGlobalVars
{
public:
    float curtime;       // engine time in seconds
    const char* mapname; // the current map, or null
};
