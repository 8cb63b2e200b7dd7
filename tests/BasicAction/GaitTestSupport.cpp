/*
 * Drives one of three gaits through the walk facade and records its steps as text that a test can
 * compare. The profiles written here replace tuned figures with fixed ones, small accessors pick
 * the state, phase and last leg from the executor of the chosen gait, and the trace function
 * combines them, commanding and running the gait once per cycle.
 */
#include "BasicAction/GaitTestSupport.h"

#include <cctype>

#include "BasicAction/BackWalk.h"
#include "BasicAction/ForWalk.h"
#include "BasicAction/SideWalk.h"
#include "BasicAction/Walk.h"
#include "Utilities/Config.h"

void useTestProfiles() {
    ConfigGroup& forward = config["forWalk"]["forwalk"];
    forward.add("speed", "0.5");
    forward.add("Xtorso", "0.5");
    forward.add("Ytorso", "1.0");
    forward.add("Ztorso", "1.0");
    forward.add("Xankle", "0.1 0.2 0.2 0.1");
    forward.add("Zankle", "0.4 0.4 -0.4 -0.4");
    ConfigGroup& backward = config["backWalk"]["backwalk"];
    backward.add("speed", "0.5");
    backward.add("Xtorso", "0");
    backward.add("Ytorso", "1.0");
    backward.add("Ztorso", "1.0");
    backward.add("Xankle", "0.1 0.2 0.2 0.1");
    backward.add("Zankle", "0.4 0.4 -0.4 -0.4");
    ConfigGroup& sideways = config["sideWalk"]["sidewalk"];
    sideways.add("speed", "60");
    sideways.add("Xtorso", "10");
    sideways.add("Ytorso", "10");
    sideways.add("Ztorso", "-60");
    sideways.add("Yankle", "5 5 5 5");
    sideways.add("Zankle", "10 10 -10 -10");
}

// The command is given anew on each call, and the executor it returns runs at once. Only the
// forward gait uses the side argument.
bool commandAndRun(Walk& walk, Gait gait, float gain, bool side) {
    switch (gait) {
    case Gait::Forward:
        return walk.forWalk(gain, 1.0f, side, false)->forWalk();
    case Gait::Backward:
        return walk.backWalk(gain, 1.0f)->backWalk();
    case Gait::Sideways:
        return walk.sideWalk(gain)->sideWalk();
    }
    return false;
}

int walkStateOf(const Walk& walk, Gait gait) {
    switch (gait) {
    case Gait::Forward:
        return walk._forWalk->basicWalkState;
    case Gait::Backward:
        return walk._backWalk->basicWalkState;
    case Gait::Sideways:
        return walk._sideWalk->basicWalkState;
    }
    // Differs from 0, the value that stepTrace takes for stance.
    return -1;
}

int phaseOf(const Walk& walk, Gait gait) {
    switch (gait) {
    case Gait::Forward:
        return walk._forWalk->state;
    case Gait::Backward:
        return walk._backWalk->state;
    case Gait::Sideways:
        return walk._sideWalk->state;
    }
    return -1;
}

bool lastStepLegOf(const Walk& walk, Gait gait) {
    switch (gait) {
    case Gait::Forward:
        return walk._forWalk->sideEnd;
    case Gait::Backward:
        return walk._backWalk->sideEnd;
    case Gait::Sideways:
        return walk._sideWalk->sideEnd;
    }
    return false;
}

std::string stepTrace(SkillBody& body, Gait gait, float gain, bool side, int steps, int& stanceCycles) {
    Walk& walk = *body.agent.walk;
    std::string trace;
    stanceCycles = 0;
    int stepsDone = 0;
    for (int cycle = 0; cycle < 500 && stepsDone < steps; ++cycle) {
        // Read before the cycle runs, because the executor may leave the stance during it; the
        // cycle counts for the state it began in.
        const bool inStance = walkStateOf(walk, gait) == 0;
        bool reported = false;
        body.cycle([&] { reported = commandAndRun(walk, gait, gain, side); });
        if (inStance) {
            ++stanceCycles;
            if (reported)
                trace += '!';
            continue;
        }
        // The leg is read only when the step ends, so a placeholder stands in until then, its case
        // keeping the returned value. A step cut off by the cycle limit keeps its placeholders.
        trace += reported ? 'X' : 'x';
        if (phaseOf(walk, gait) != 0)
            continue;
        // The step has ended: its four cycles get the leg it was made with.
        const char leg = lastStepLegOf(walk, gait) ? 'r' : 'l';
        // Relies on a step taking four cycles, ending when the phase is back at 0. For example,
        // xxXx made with the right leg becomes rrRr, and the blank after it keeps the next step's
        // letters apart.
        for (std::size_t i = trace.size() - 4; i < trace.size(); ++i)
            trace[i] = trace[i] == 'X' ? static_cast<char>(std::toupper(leg)) : leg;
        trace += ' ';
        ++stepsDone;
    }
    return trace;
}
