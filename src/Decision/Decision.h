#pragma once

class AdvancedAgent;

// Stand-in for the per-cycle decision: it does nothing yet, so every joint is sent speed 0.
class Decision {
public:
    // Set by the entry point once the agent exists; read-only afterwards.
    static inline AdvancedAgent* advancedAgent = nullptr;

    // One decision cycle.
    void decision();
};
