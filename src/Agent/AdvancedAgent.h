#pragma once

#include <memory>

#include "Agent/Agent.h"

class Decision;
class Mark;

// The layer of the remaining tactical behaviours. It also builds the agent's Block, Clear, Dribble
// and Pass, so that every caller reaches the same objects.
class AdvancedAgent : public Agent {
public:
    AdvancedAgent();
    ~AdvancedAgent();
    AdvancedAgent(const AdvancedAgent&) = delete;
    AdvancedAgent& operator=(const AdvancedAgent&) = delete;

    std::unique_ptr<Decision> decision;  // a second decision that nothing runs
    std::unique_ptr<Mark> mark;
};
