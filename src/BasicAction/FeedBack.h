#pragma once

#include "Utilities/Types.h"

class Agent;

// A reflex that throws the arms to catch a fall the accelerometer announces; nothing calls it
// during play.
class FeedBack {
public:
    // Set by the entry point once the agent exists; read-only afterwards.
    static inline Agent* agent = nullptr;

    IsNearFall isNearFall();
    bool execute();
    bool fall();
};
