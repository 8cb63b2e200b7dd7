#pragma once

#include "Agent/OurPlayer.h"
#include "Utilities/Types.h"

#include <string>
#include <vector>

namespace drill {

// The skill the drill's own player ran, by the arbiter's action in progress: a new entry
// whenever the action, the steering walk's mode or the end step changes.
class OwnSkills {
public:
    // The player after its cycle at that game time (s).
    void see(float time, OurPlayer& agent);
    // The skill at the time and the one before it, in words, such as "steering walk (mode 1, ramp
    // 0.300000) with end step due for 2.4 s, after get-up from the back".
    std::string before(float time) const;

private:
    struct Entry {
        float start = 0.0f;  // s, game time
        ActionType action = AT_NONE;
        int walkMode = 0;
        bool endStep = false;   // a walk that will need its end step runs (or the end step itself)
        double walkRamp = 0.0;  // the steering walk's speed ramp factor in the entry's last cycle
    };
    static std::string describe(const Entry& e);
    std::vector<Entry> entries;
};

}  // namespace drill
