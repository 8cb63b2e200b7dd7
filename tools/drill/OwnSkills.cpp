/*
 * Logs the player's skills as a list of changes and puts into words what ran just before a given
 * time. see adds an entry only on a change, so an entry's start is the moment its skill began.
 * before searches those starts by bisection, which needs see to be called with times that never go
 * back.
 */
#include "drill/OwnSkills.h"

#include "BasicAction/OmniWalk.h"
#include "BasicAction/Walk.h"
#include "Decision/Actions.h"

#include <algorithm>
#include <iterator>

namespace drill {

namespace {

std::string actionName(ActionType action) {
    switch (action) {
    case AT_NONE:
        return "none";
    case AT_FORWALK:
    case AT_BACKWALK:
    case AT_SIDEWALK_LEFT:
    case AT_SIDEWALK_RIGHT:
        return "straight gait";
    case AT_OMNIWALK:
        return "steering walk";
    case AT_OMNIBACKWALK:
        return "backward steering walk";
    case AT_OMNISIDEWALK:
        return "sideways steering walk";
    case AT_TURN:
        return "turn";
    case AT_TURN_AROUND_BALL:
        return "turn around the ball";
    case AT_RESET:
        return "stance";
    case AT_STANDUP_FRONT:
        return "get-up from the front";
    case AT_STANDUP_BACK:
        return "get-up from the back";
    case AT_FLIP:
        return "roll onto the back";
    case AT_DIVE:
        return "dive";
    case AT_UNSTABLE_KICK:
    case AT_UNSTABLE1_KICK:
    case AT_KICK:
    case AT_STABLE_KICK:
        return "kick";
    default:
        return "action " + std::to_string(static_cast<int>(action));
    }
}

}  // namespace

void OwnSkills::see(float time, OurPlayer& agent) {
    const Actions& actions = *agent.actions;
    const OmniWalk& walk = *agent.walk->_omniWalk;
    const Entry now{time, actions.getNowAction().actionType, walk.actionType, actions.endStepIsRequired,
                    walk.p};
    // The ramp is left out of the comparison and only refreshed in the last entry; otherwise each
    // change of it would split one walk into many entries and restart its duration.
    if (entries.empty() || entries.back().action != now.action || entries.back().walkMode != now.walkMode ||
        entries.back().endStep != now.endStep)
        entries.push_back(now);
    else
        entries.back().walkRamp = now.walkRamp;
}

std::string OwnSkills::before(float time) const {
    // An entry that starts exactly at the time is passed over. With starts at 0, 5 and 7.5 s,
    // asking for 7.5 describes the entry from 5 as lasting 2.5 s, after the one from 0.
    auto at = std::lower_bound(entries.begin(), entries.end(), time,
                               [](const Entry& e, float t) { return e.start < t; });
    if (at == entries.begin())
        return "no skill yet";
    --at;
    std::string text = describe(*at) + " for " + std::to_string(time - at->start) + " s";
    if (at != entries.begin())
        text += ", after " + describe(*std::prev(at));
    return text;
}

std::string OwnSkills::describe(const Entry& e) {
    std::string text = actionName(e.action);
    // Mode and ramp are recorded whatever the action, but shown only while the steering walk is
    // the one running.
    if (e.action == AT_OMNIWALK)
        text += " (mode " + std::to_string(e.walkMode) + ", ramp " + std::to_string(e.walkRamp) + ")";
    if (e.endStep)
        text += " with end step due";
    return text;
}

}  // namespace drill
