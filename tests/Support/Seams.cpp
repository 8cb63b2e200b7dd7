/*
 * Lets a test replace chosen operations of the agent with fixed results and see which ones were
 * called. Each __wrap_ function takes the calls that the linker redirects from the mangled name it
 * carries, and hands its __real_ counterpart as a callback to through or throughVoid. These ask
 * the active Seams object, whose intercept logs the call and looks for a faked result. Without an
 * active object or a fake, the real operation runs with the arguments of the call.
 */
#include "Support/Seams.h"

#include <stdexcept>

#include "AdvancedAction/Block.h"
#include "AdvancedAction/Clear.h"
#include "AdvancedAction/Dribble.h"
#include "AdvancedAction/GoToGoal.h"
#include "AdvancedAction/GoToKick.h"
#include "AdvancedAction/GoToPoint.h"
#include "AdvancedAction/Mark.h"
#include "Agent/Robot.h"
#include "BasicAction/Dive.h"
#include "BasicAction/ForWalk.h"
#include "BasicAction/Kick.h"
#include "BasicAction/Reset.h"
#include "BasicAction/SeeBall.h"
#include "BasicAction/StandUp.h"
#include "BasicAction/TAB.h"
#include "BasicAction/Turn.h"
#include "BasicAction/Walk.h"
#include "Decision/Decision.h"
#include "WorldModel/FastIC.h"

namespace {

// Null outside the life of a Seams object; the wrappers then go straight to the real operations.
Seams* active = nullptr;

template <typename Real>
bool through(const char* operation, Real&& real) {
    bool result = false;
    // result is meaningful only if intercept returns true. Otherwise the real operation runs and
    // its own value goes back to the caller.
    if (active != nullptr && active->intercept(operation, result))
        return result;
    return real();
}

template <typename Real>
void throughVoid(const char* operation, Real&& real) {
    // An operation without a return value can be faked too: the entry then just means that the
    // real body is skipped, and whether it holds true or false makes no difference.
    bool ignored = false;
    if (active != nullptr && active->intercept(operation, ignored))
        return;
    real();
}

}  // namespace

Seams::Seams() {
    // The check comes before the pointer is set, so a refused second object leaves the first one
    // active. As its constructor threw, its destructor does not run and cannot clear the pointer.
    if (active != nullptr)
        throw std::logic_error("one Seams object at a time");
    active = this;
}

Seams::~Seams() { active = nullptr; }

void Seams::fake(std::string_view operation, bool result) {
    // Only listed names are accepted, so a misspelt one throws instead of quietly leaving the real
    // operation in use. Faking a name again overwrites its earlier result.
    for (const std::string& known : operations())
        if (known == operation) {
            faked[known] = result;
            return;
        }
    throw std::invalid_argument("no seam for " + std::string(operation));
}

// Unlike in fake, a name that is unknown or not faked is ignored. Later calls reach the real
// operation again, and the log of calls is left as it is.
void Seams::unfake(std::string_view operation) {
    const auto found = faked.find(operation);
    if (found != faked.end())
        faked.erase(found);
}

// Covers the void operations as well. A test can block everything this way and then let single
// operations through with unfake.
void Seams::fakeAll(bool result) {
    for (const std::string& operation : operations())
        faked[operation] = result;
}

bool Seams::intercept(const char* operation, bool& result) {
    // Logging comes before the lookup, so operations that run for real are recorded too, and an
    // outer operation stands before those it calls. The return value tells whether there is a
    // fake; the faked value itself goes out through result.
    called.emplace_back(operation);
    const auto found = faked.find(std::string_view(operation));
    if (found == faked.end())
        return false;
    result = found->second;
    return true;
}

const std::vector<std::string>& Seams::operations() {
    // These texts must match those in the wrappers letter for letter: fake accepts nothing else,
    // and intercept searches with the wrapper's text. A new wrapper therefore needs its name here
    // as well.
    static const std::vector<std::string> names = {
        "Walk::forWalk",           "Walk::backWalk",           "Walk::sideWalk",     "Walk::omniWalk",
        "Walk::omniBackWalk",      "Walk::omniSideWalk",       "Turn::execute",      "TAB::execute",
        "Kick::unstable",          "Kick::unstable1",          "Kick::execute",      "Reset::init",
        "Dive::execute",           "StandUp::init_front",      "StandUp::init_back", "StandUp::init_flip",
        "ForWalk::step",           "SeeBall::SeeAll",          "Dribble::execute",   "GoToKick::execute",
        "Decision::attack",        "Decision::halfBack",       "Decision::defence",  "Decision::goalie",
        "Robot::sendBeam",         "GoToPoint::gtpDecide",     "GoToGoal::execute",  "Clear::execute",
        "Block::realBlockExecute", "Block::extraBlockExecute", "Mark::execute",      "FastIC::setPlayers",
        "FastIC::calculate",       "GoToPoint::execute",       "GoToPoint::zelvat",
    };
    return names;
}

// The wrappers the linker puts in place of each operation, and the operations themselves.
extern "C" {
// The names follow the Itanium C++ ABI: 4Walk7forWalk is class and method, each with its length in
// front, and Ev means no parameters. extern "C" keeps the compiler from mangling them a second
// time. The object pointer, implicit in a member function, becomes the first parameter. If an
// operation is renamed or its parameters change, both names here must follow.
bool __real__ZN4Walk7forWalkEv(Walk* self);
bool __wrap__ZN4Walk7forWalkEv(Walk* self) {
    return through("Walk::forWalk", [&] { return __real__ZN4Walk7forWalkEv(self); });
}
bool __real__ZN4Walk8backWalkEv(Walk* self);
bool __wrap__ZN4Walk8backWalkEv(Walk* self) {
    return through("Walk::backWalk", [&] { return __real__ZN4Walk8backWalkEv(self); });
}
bool __real__ZN4Walk8sideWalkEv(Walk* self);
bool __wrap__ZN4Walk8sideWalkEv(Walk* self) {
    return through("Walk::sideWalk", [&] { return __real__ZN4Walk8sideWalkEv(self); });
}
bool __real__ZN4Walk8omniWalkEv(Walk* self);
bool __wrap__ZN4Walk8omniWalkEv(Walk* self) {
    return through("Walk::omniWalk", [&] { return __real__ZN4Walk8omniWalkEv(self); });
}
bool __real__ZN4Walk12omniBackWalkEv(Walk* self);
bool __wrap__ZN4Walk12omniBackWalkEv(Walk* self) {
    return through("Walk::omniBackWalk", [&] { return __real__ZN4Walk12omniBackWalkEv(self); });
}
bool __real__ZN4Walk12omniSideWalkEv(Walk* self);
bool __wrap__ZN4Walk12omniSideWalkEv(Walk* self) {
    return through("Walk::omniSideWalk", [&] { return __real__ZN4Walk12omniSideWalkEv(self); });
}
bool __real__ZN4Turn7executeEv(Turn* self);
bool __wrap__ZN4Turn7executeEv(Turn* self) {
    return through("Turn::execute", [&] { return __real__ZN4Turn7executeEv(self); });
}
bool __real__ZN3TAB7executeEv(TAB* self);
bool __wrap__ZN3TAB7executeEv(TAB* self) {
    return through("TAB::execute", [&] { return __real__ZN3TAB7executeEv(self); });
}
bool __real__ZN4Kick8unstableEv(Kick* self);
bool __wrap__ZN4Kick8unstableEv(Kick* self) {
    return through("Kick::unstable", [&] { return __real__ZN4Kick8unstableEv(self); });
}
bool __real__ZN4Kick9unstable1Ev(Kick* self);
bool __wrap__ZN4Kick9unstable1Ev(Kick* self) {
    return through("Kick::unstable1", [&] { return __real__ZN4Kick9unstable1Ev(self); });
}
// S0_ repeats a type already named: S_ would be Kick, S0_ is KickMood, so the method takes two
// KickMood values.
bool __real__ZN4Kick7executeE8KickMoodS0_(Kick* self, KickMood km, KickMood k);
bool __wrap__ZN4Kick7executeE8KickMoodS0_(Kick* self, KickMood km, KickMood k) {
    return through("Kick::execute", [&] { return __real__ZN4Kick7executeE8KickMoodS0_(self, km, k); });
}
bool __real__ZN5Reset4initEv(Reset* self);
bool __wrap__ZN5Reset4initEv(Reset* self) {
    return through("Reset::init", [&] { return __real__ZN5Reset4initEv(self); });
}
bool __real__ZN4Dive7executeEv(Dive* self);
bool __wrap__ZN4Dive7executeEv(Dive* self) {
    return through("Dive::execute", [&] { return __real__ZN4Dive7executeEv(self); });
}
bool __real__ZN7StandUp10init_frontEv(StandUp* self);
bool __wrap__ZN7StandUp10init_frontEv(StandUp* self) {
    return through("StandUp::init_front", [&] { return __real__ZN7StandUp10init_frontEv(self); });
}
bool __real__ZN7StandUp9init_backEv(StandUp* self);
bool __wrap__ZN7StandUp9init_backEv(StandUp* self) {
    return through("StandUp::init_back", [&] { return __real__ZN7StandUp9init_backEv(self); });
}
bool __real__ZN7StandUp9init_flipEv(StandUp* self);
bool __wrap__ZN7StandUp9init_flipEv(StandUp* self) {
    return through("StandUp::init_flip", [&] { return __real__ZN7StandUp9init_flipEv(self); });
}
// The ending fb stands for the float and the bool.
bool __real__ZN7ForWalk4stepEfb(ForWalk* self, float gain, bool side);
bool __wrap__ZN7ForWalk4stepEfb(ForWalk* self, float gain, bool side) {
    return through("ForWalk::step", [&] { return __real__ZN7ForWalk4stepEfb(self, gain, side); });
}
// The mangled name does not contain the return type, so void or bool must be taken from the
// class's declaration by hand; the linker would not notice a difference.
void __real__ZN7SeeBall6SeeAllEv(SeeBall* self);
void __wrap__ZN7SeeBall6SeeAllEv(SeeBall* self) {
    throughVoid("SeeBall::SeeAll", [&] { __real__ZN7SeeBall6SeeAllEv(self); });
}
// 6Vector means a Vector passed by value; a const reference would read RK6Vector, and the
// declaration here would have to change with it.
bool __real__ZN7Dribble7executeE6Vector(Dribble* self, Vector target);
bool __wrap__ZN7Dribble7executeE6Vector(Dribble* self, Vector target) {
    return through("Dribble::execute", [&] { return __real__ZN7Dribble7executeE6Vector(self, target); });
}
bool __real__ZN8GoToKick7executeE6Vector(GoToKick* self, Vector target);
bool __wrap__ZN8GoToKick7executeE6Vector(GoToKick* self, Vector target) {
    return through("GoToKick::execute", [&] { return __real__ZN8GoToKick7executeE6Vector(self, target); });
}
void __real__ZN8Decision6attackEv(Decision* self);
void __wrap__ZN8Decision6attackEv(Decision* self) {
    throughVoid("Decision::attack", [&] { __real__ZN8Decision6attackEv(self); });
}
void __real__ZN8Decision8halfBackEv(Decision* self);
void __wrap__ZN8Decision8halfBackEv(Decision* self) {
    throughVoid("Decision::halfBack", [&] { __real__ZN8Decision8halfBackEv(self); });
}
void __real__ZN8Decision7defenceEv(Decision* self);
void __wrap__ZN8Decision7defenceEv(Decision* self) {
    throughVoid("Decision::defence", [&] { __real__ZN8Decision7defenceEv(self); });
}
void __real__ZN8Decision6goalieEv(Decision* self);
void __wrap__ZN8Decision6goalieEv(Decision* self) {
    throughVoid("Decision::goalie", [&] { __real__ZN8Decision6goalieEv(self); });
}
void __real__ZN5Robot8sendBeamEv(Robot* self);
void __wrap__ZN5Robot8sendBeamEv(Robot* self) {
    throughVoid("Robot::sendBeam", [&] { __real__ZN5Robot8sendBeamEv(self); });
}
bool __real__ZN9GoToPoint7executeE6Vectorf(GoToPoint* self, Vector point, float distance);
bool __wrap__ZN9GoToPoint7executeE6Vectorf(GoToPoint* self, Vector point, float distance) {
    return through("GoToPoint::execute",
                   [&] { return __real__ZN9GoToPoint7executeE6Vectorf(self, point, distance); });
}
// The ending reads as a Vector, a second Vector and two doubles, whereas the distance of execute
// above is a float and ends in f.
bool __real__ZN9GoToPoint6zelvatE6VectorS0_dd(GoToPoint* self, Vector point, Vector face, double angle,
                                              double distance);
bool __wrap__ZN9GoToPoint6zelvatE6VectorS0_dd(GoToPoint* self, Vector point, Vector face, double angle,
                                              double distance) {
    return through("GoToPoint::zelvat", [&] {
        return __real__ZN9GoToPoint6zelvatE6VectorS0_dd(self, point, face, angle, distance);
    });
}
bool __real__ZN9GoToPoint9gtpDecideE6VectorS0_dd(GoToPoint* self, Vector to, Vector facing, double angle,
                                                 double distance);
bool __wrap__ZN9GoToPoint9gtpDecideE6VectorS0_dd(GoToPoint* self, Vector to, Vector facing, double angle,
                                                 double distance) {
    // The target is noted before the fake is looked up, so a test can read where the agent wanted
    // to go even when gtpDecide is faked and its real body does not run.
    if (active != nullptr)
        active->noteGoTo({to, facing, angle, distance});
    return through("GoToPoint::gtpDecide", [&] {
        return __real__ZN9GoToPoint9gtpDecideE6VectorS0_dd(self, to, facing, angle, distance);
    });
}
bool __real__ZN8GoToGoal7executeEv(GoToGoal* self);
bool __wrap__ZN8GoToGoal7executeEv(GoToGoal* self) {
    return through("GoToGoal::execute", [&] { return __real__ZN8GoToGoal7executeEv(self); });
}
// Both points have the same type, so the compiler would not notice if they were swapped; they must
// be handed on in the order they came.
bool __real__ZN5Clear7executeE6VectorS0_(Clear* self, Vector p2, Vector reachPoint);
bool __wrap__ZN5Clear7executeE6VectorS0_(Clear* self, Vector p2, Vector reachPoint) {
    return through("Clear::execute",
                   [&] { return __real__ZN5Clear7executeE6VectorS0_(self, p2, reachPoint); });
}
bool __real__ZN5Block16realBlockExecuteEv(Block* self);
bool __wrap__ZN5Block16realBlockExecuteEv(Block* self) {
    return through("Block::realBlockExecute", [&] { return __real__ZN5Block16realBlockExecuteEv(self); });
}
bool __real__ZN5Block17extraBlockExecuteEv(Block* self);
bool __wrap__ZN5Block17extraBlockExecuteEv(Block* self) {
    return through("Block::extraBlockExecute", [&] { return __real__ZN5Block17extraBlockExecuteEv(self); });
}
void __real__ZN6FastIC10setPlayersEv(FastIC* self);
void __wrap__ZN6FastIC10setPlayersEv(FastIC* self) {
    throughVoid("FastIC::setPlayers", [&] { __real__ZN6FastIC10setPlayersEv(self); });
}
void __real__ZN6FastIC9calculateEv(FastIC* self);
void __wrap__ZN6FastIC9calculateEv(FastIC* self) {
    throughVoid("FastIC::calculate", [&] { __real__ZN6FastIC9calculateEv(self); });
}
bool __real__ZN4Mark7executeEv(Mark* self);
bool __wrap__ZN4Mark7executeEv(Mark* self) {
    return through("Mark::execute", [&] { return __real__ZN4Mark7executeEv(self); });
}
}
