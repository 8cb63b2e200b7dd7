#include "BasicAction/TAB.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

#include "Agent/Agent.h"
#include "BasicAction/Reset.h"
#include "BasicAction/TurningStep.h"
#include "Utilities/ConfigRef.h"
#include "Utilities/Logger.h"
#include "WorldModel/WorldModel.h"

namespace {

// The profile, read at every step.
constinit ConfigRef tabSpeed("TAB", "TAB", "speed");
constinit ConfigRef tabXtorso("TAB", "TAB", "Xtorso");
constinit ConfigRef tabYtorso("TAB", "TAB", "Ytorso");
constinit ConfigRef tabZtorso("TAB", "TAB", "Ztorso");
constinit ConfigRef tabRotZ("TAB", "TAB", "RotZ");
constinit ConfigRef tabYankle("TAB", "TAB", "Yankle");
constinit ConfigRef tabZankle("TAB", "TAB", "Zankle");

// The line every executor call starts with in the "Agent" log.
constexpr const char* kBanner =
    "**************************************&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&***********************";

// The line "angle TAB : <angle>  error : <error>", both in fixed notation with six decimals as the
// log writes floats. Formatted once into the buffer, since it is written twice every cycle, and
// with to_chars, which costs a fraction of the stream's formatting. The buffer holds any two doubles.
std::string_view angleLine(std::array<char, 704>& buffer, double angle, double error) {
    constexpr std::string_view kAngle = "angle TAB : ";
    constexpr std::string_view kError = "  error : ";
    char* out = buffer.data();
    char* const end = buffer.data() + buffer.size();
    out = std::copy(kAngle.begin(), kAngle.end(), out);
    out = std::to_chars(out, end, angle, std::chars_format::fixed, 6).ptr;
    out = std::copy(kError.begin(), kError.end(), out);
    out = std::to_chars(out, end, error, std::chars_format::fixed, 6).ptr;
    *out++ = '\n';
    return {buffer.data(), static_cast<std::size_t>(out - buffer.data())};
}

}  // namespace

TAB::TAB() { resetVars(); }

TAB* TAB::execute(Vector v, double error) {
    logger["Agent"] << "TAB !!!!" << '\n';
    vec = v;
    type = AT_TURN_AROUND_BALL;
    Error = error;
    return this;
}

bool TAB::execute() {
    LogStream& log = logger["Agent"];
    log << kBanner << '\n';
    WorldModel& model = *agent->WM;
    angle = -model.getAngleTo(vec);  // positive: the point lies clockwise of the heading
    myself_pos = model.getAgentPosition();
    log << "turn Arond ball execute!!!!!!!!!" << '\n';
    if (angle > 0) {
        Gain = 1;
        side = rotSide = true;
        otherside = rotOtherSide = false;
    } else if (angle < 0) {
        Gain = -1;
        side = rotSide = false;
        otherside = rotOtherSide = true;
    }

    sp = static_cast<int>(tabSpeed->asFloat());
    Xtorso = tabXtorso->asFloat();
    Ytorso = tabYtorso->asFloat();
    Ztorso = tabZtorso->asFloat();
    sp1 = sp;
    loadSteps();
    return basicWalk(vec, Error);
}

bool TAB::basicWalk(Vector target, double tolerance) {
    if (OWalk) {
        if (angle > 0)
            Gain = 1;
        else if (angle < 0)
            Gain = -1;
        if (angle > 0 || angle < 0) {
            rotSide = side;
            rotOtherSide = otherside;
        }
    }
    angle = std::fabs(-agent->WM->getAngleTo(target));
    LogStream& log = logger["Agent"];
    std::array<char, 704> lineBuffer;
    const std::string_view line = angleLine(lineBuffer, angle, tolerance);
    log << line;

    switch (basicWalkState) {
    case 1: {
        Reset& stance = *agent->reset;
        stance.execute(0, 10, 5);
        if (stance.init())
            basicWalkState = 2;
        break;
    }
    case 2:
        RotZ = {};
        loadSteps();
        if (step(static_cast<float>(Gain), otherside))
            basicWalkState = 3;
        break;
    case 3:
        if (step(static_cast<float>(Gain), side))
            basicWalkState = 40;
        break;
    case 4:
    case 6: {
        // Unwinding: the profile loaded for the rotating step, negated phase by phase.
        const bool unwindSide = basicWalkState == 4;
        int& calls = a[unwindSide ? 0 : 1];
        calls += 1;
        RotZ[static_cast<std::size_t>(state)] = -RotZ[static_cast<std::size_t>(state)];
        if (calls == 1)
            loadSteps();
        if (step(static_cast<float>(Gain), unwindSide ? side : otherside)) {
            RotZ = {};
            OWalk = true;
            a = {0, 0};
            basicWalkState = unwindSide ? 40 : 30;
        }
        break;
    }
    case 5:
        if (step(static_cast<float>(Gain), otherside))
            basicWalkState = 30;
        break;
    default:
        break;
    }
    log << line;  // the angle as measured before the step

    switch (basicWalkState) {
    case 30:
        return afterStepOfOtherside(tolerance);
    case 40:
        return afterStepOfSide(tolerance);
    default:
        return false;
    }
}

// Next comes a step of otherside: an unwinding one unless otherside is the rotating leg.
bool TAB::afterStepOfSide(double tolerance) {
    if (otherside != rotSide) {
        if (state == 0) {
            _sideOmni = otherside;
            _othersideOmni = side;
            basicWalkState = 6;
        }
        return false;
    }
    return headingTest(tolerance, 5);
}

// Next comes a step of side: an unwinding one unless side is the rotating leg.
bool TAB::afterStepOfOtherside(double tolerance) {
    if (side != rotSide) {
        if (state == 0) {
            _sideOmni = side;
            _othersideOmni = otherside;
            basicWalkState = 4;
        }
        return false;
    }
    return headingTest(tolerance, 3);
}

// Made before a swing of the rotating leg; on success the scheduler stays at its decision. A NaN
// heading error passes.
bool TAB::headingTest(double tolerance, int nextState) {
    if (!(angle >= tolerance))
        return true;
    turning::loadProfile(*tabRotZ, RotZ);
    loadSteps();
    basicWalkState = nextState;
    return false;
}

bool TAB::step(float lateralGain, bool stepSide) { return turning::stepPhase(*this, lateralGain, stepSide); }

void TAB::resetVars() {
    basicWalkState = 1;
    state = count = 0;
    a = {0, 0};
    ly = ry = Xtorso = Ytorso = Ztorso = rotate = endStepVal = dist = oy = z = angle = sy = 0;
    angle1 = angle2 = Error = 0;
    t = 1.0;
    sp = sp1 = 60;
    d = 1;
    side = true;
    otherside = false;
    OWalk = true;
    rotSide = true;
    rotOtherSide = false;
    _othersideOmni = false;
    _sideOmni = true;
    sideEnd = false;
    torso = Vector();
    ankle = {};
    myself_pos = Vector();
    vec = Vector();
    Gain = 1;
}

void TAB::loadSteps() {
    turning::loadProfile(*tabYankle, Yankle);
    turning::loadProfile(*tabZankle, Zankle);
}
