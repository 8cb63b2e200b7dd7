#include "drill/Drills.h"
#include "drill/Measure.h"
#include "drill/Team.h"
#include "drill/Trainer.h"

#include "Utilities/Config.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

namespace drill {

namespace {

constexpr double positionLimit = 0.1;  // m, every player off its formation place
constexpr double headingLimit = 5.0;   // degrees
constexpr int backWithinCycles = 20;   // server cycles after a goal
constexpr int watchCycles = 60;        // server cycles a goal is followed
constexpr int beforeKickOffCycles = 100;
constexpr int modeCycles = 25;
// Where the trainer puts every player before a goal: off its place and turned.
constexpr float scatterX = 1.5f;         // m
constexpr float scatterY = -1.0f;        // m
constexpr float scatterHeading = 60.0f;  // degrees
constexpr float placeHeight = 0.4f;      // m
// Own kick-offs, from before kick-off, two in three after a goal of theirs: the taker must move the
// ball at least 1 m within 3 s, and stay on its feet.
constexpr int kickOffs = 10;
constexpr int kickOffEvery = 3;  // every third straight from before kick-off, the others after a goal first
constexpr int kickOffTaker = 11;
constexpr int takenWithinCycles = 150;  // 3 s
constexpr int watchedCycles = 250;      // 5 s: each kick-off is followed this long
constexpr double cycleSeconds = 0.02;   // s
constexpr double takenMetres = 1.0;     // m
constexpr int beamedCycles = 75;        // before kick-off or after the goal, beamed to the places
constexpr int kickOffsTakenLimit = 9;
constexpr float ballRadius = 0.042f;   // m
constexpr int straightenedCycle = 50;  // 1 s after KickOff: the taker stands in the kick's start pose
constexpr int windUpCycle = 105;       // 2.1 s after KickOff: the taker stands on one leg, wound up

// The worst player's distance from its formation place and turn against its facing there.
struct Spread {
    double position = 0;  // m
    double heading = 0;   // degrees
    bool within() const { return position <= positionLimit && heading <= headingLimit; }
};

Spread spread(const Team& team) {
    Spread worst;
    for (int number = 1; number <= Team::size; ++number) {
        const Team::Offset off = team.offFormation(number);
        worst.position = std::max(worst.position, off.position);
        worst.heading = std::max(worst.heading, off.heading);
    }
    return worst;
}

struct GoalResult {
    int backCycles = -1;    // server cycles until the whole team stood at its places; -1: not seen
    int placedCycles = -1;  // the same for the positions alone (the server's beam noise turns)
    int separateBeams = 0;  // sent by the drill's player
    Spread last;            // at the end of the watch
};

// The trainer scatters the team, then calls the goal, which the team is followed through.
GoalResult goal(Session& session, Team& team, const char* playMode) {
    for (int number = 1; number <= Team::size; ++number) {
        const ConfigValue& place = config["Formation"]["Beam"]["p" + std::to_string(number)];
        session.send(trainer::moveAgent(SIDE_LEFT, number, place[0].asFloat() + scatterX,
                                        place[1].asFloat() + scatterY, placeHeight, scatterHeading));
    }
    team.run(modeCycles);
    GoalResult result;
    session.send(trainer::playMode(playMode));
    int cycles = 0;
    while (cycles < watchCycles) {
        const int beams = team.step();
        result.separateBeams += beams;
        cycles += 1 + beams;
        result.last = spread(team);
        if (result.backCycles < 0 && result.last.within())
            result.backCycles = cycles;
        if (result.placedCycles < 0 && result.last.position <= positionLimit)
            result.placedCycles = cycles;
    }
    return result;
}

void add(Figures& figures, const std::string& prefix, const GoalResult& goal) {
    figures.add(prefix + "_back_cycles", goal.backCycles);
    figures.add(prefix + "_placed_cycles", goal.placedCycles);
    figures.add(prefix + "_separate_beams", goal.separateBeams);
    figures.add(prefix + "_pos_worst_m", goal.last.position);
    figures.add(prefix + "_heading_worst_deg", goal.last.heading);
}

struct KickOffs {
    int taken = 0;         // the ball 1 m from its place within 3 s
    int takenWithin5 = 0;  // the same within 5 s
    int touched = 0;       // play on within 5 s: the kick-off touched the ball
    int fouled = 0;        // a set play of theirs came within 5 s
    int takerFalls = 0;    // within 5 s
    Samples startOff;      // m, the ball off the centre spot at KickOff
    Samples moved;         // m, the ball's largest distance from its place at KickOff within 3 s
    Samples metreSeconds;  // s from KickOff until the ball was 1 m from its place, when within 5 s
};

BallPosition ball(const Session& session) {
    const std::optional<BallPosition> b = session.field().ball();
    if (!b)
        throw DrillError("the scene does not show the ball");
    return *b;
}

// Own kick-offs, one after the other: the trainer calls their goal (each third time not), then
// before kick-off, where the team is beamed to its places and the ball put at the centre spot, then
// our kick-off.
KickOffs ownKickOffs(Session& session, Team& team) {
    KickOffs result;
    for (int k = 0; k < kickOffs; ++k) {
        // After a goal called by the trainer the referee does not put the ball back at the centre
        // spot; before kick-off it does.
        if (k % kickOffEvery != 0) {
            session.send(trainer::playMode("Goal_Right"));
            team.run(beamedCycles);
        }
        session.send(trainer::playMode("BeforeKickOff"));
        team.run(beamedCycles);
        session.send(trainer::playMode("KickOff_Left"));
        team.run(1);
        const BallPosition at = ball(session);
        const std::optional<TorsoPose> placed = session.field().torso(SIDE_LEFT, kickOffTaker);
        double moved = 0;
        int metreCycle = -1;
        bool fell = false, touched = false, fouled = false, started = false;
        // Cycles from KickOff to the first touch, the fall and the foul (-1: none), and the foul's mode.
        int touchCycle = -1, fallCycle = -1, foulCycle = -1;
        std::string foulMode;
        std::optional<TorsoPose> fallPose;
        // The taker once straightened, and its feet in the last scene before the first touch.
        std::optional<TorsoPose> straightened;
        std::optional<Feet> feetBeforeTouch;
        std::optional<TorsoPose> woundUp;
        std::optional<Feet> woundUpFeet;
        for (int i = 0; i < watchedCycles; ++i) {
            team.step();
            const BallPosition b = ball(session);
            const double away = std::hypot(b.x - at.x, b.y - at.y);
            if (i < takenWithinCycles)
                moved = std::max(moved, away);
            if (metreCycle < 0 && away >= takenMetres)
                metreCycle = i + 1;
            const std::optional<TorsoPose> taker = session.field().torso(SIDE_LEFT, kickOffTaker);
            if (i + 1 == straightenedCycle)
                straightened = taker;
            if (i + 1 == windUpCycle) {
                woundUp = taker;
                woundUpFeet = session.field().feet(SIDE_LEFT, kickOffTaker);
            }
            if (!fell && taker && fallen(*taker)) {
                fallCycle = i + 1;
                fallPose = taker;
            }
            fell = fell || (taker && fallen(*taker));
            // The monitor shows the kick-off a few cycles late; what follows it counts.
            const std::string_view mode = session.field().environment().playModeName();
            started = started || mode == "KickOff_Left";
            if (!touched && started && mode == "PlayOn")
                touchCycle = i + 1;
            if (!touched && !(started && mode == "PlayOn"))
                feetBeforeTouch = session.field().feet(SIDE_LEFT, kickOffTaker);
            touched = touched || (started && mode == "PlayOn");
            const bool theirs = started && (mode.find("right") != std::string_view::npos ||
                                            mode.find("Right") != std::string_view::npos);
            if (!fouled && theirs) {
                foulCycle = i + 1;
                foulMode = mode;
            }
            fouled = fouled || theirs;
        }
        const auto seconds = [](int cycle) { return cycle < 0 ? -1.0 : cycle * cycleSeconds; };
        std::cerr << "kickoff " << k << (k % kickOffEvery != 0 ? " after goal" : " before");
        if (placed)
            std::cerr << ", taker at (" << placed->x << ", " << placed->y << ") heading " << placed->heading;
        std::cerr << ": touch " << seconds(touchCycle) << " s, 1m " << seconds(metreCycle) << " s, moved3s "
                  << moved << " m, fall " << seconds(fallCycle) << " s";
        if (fallPose)
            std::cerr << " at (" << fallPose->x << ", " << fallPose->y << ") heading " << fallPose->heading;
        std::cerr << ", foul " << seconds(foulCycle) << " s " << foulMode;
        if (placed && straightened)
            std::cerr << ", taker at 1 s moved " << 100 * (straightened->x - placed->x) << ","
                      << 100 * (straightened->y - placed->y) << " cm turned "
                      << straightened->heading - placed->heading << " deg";
        if (woundUp && woundUpFeet)
            std::cerr << ", at 2.1 s torso " << 100 * (woundUp->x - at.x) << "," << 100 * (woundUp->y - at.y)
                      << " cm heading " << woundUp->heading << " deg, left foot "
                      << 100 * (woundUpFeet->left.x - at.x) << "," << 100 * (woundUpFeet->left.y - at.y)
                      << " cm";
        if (feetBeforeTouch)
            std::cerr << ", right foot before the touch " << 100 * (feetBeforeTouch->right.x - at.x) << ","
                      << 100 * (feetBeforeTouch->right.y - at.y) << " cm from the ball";
        std::cerr << '\n';
        result.moved.add(moved);
        result.taken += moved >= takenMetres ? 1 : 0;
        result.takenWithin5 += metreCycle >= 0 ? 1 : 0;
        if (metreCycle >= 0)
            result.metreSeconds.add(metreCycle * cycleSeconds);
        result.touched += touched ? 1 : 0;
        result.fouled += fouled ? 1 : 0;
        result.takerFalls += fell ? 1 : 0;
        result.startOff.add(std::hypot(at.x, at.y));
    }
    return result;
}

}  // namespace

// A whole team of ours before kick-off: every player at its formation place. Then, after the own
// kick-off has cleared the beam count, the trainer scatters the team and calls a goal for us, and
// after the own kick-in one for them. Limits: before kick-off every player within 0.1 m and 5
// degrees of its place; after each goal the same within 20 cycles; no player ends. Then ten own
// kick-offs, after their goal or from before kick-off: at least nine move the ball 1 m within 3 s,
// and the taker does not fall.
bool kickOffDrill(Session& session, Figures& figures) {
    session.open();
    Team team(session);
    team.join();
    team.run(beforeKickOffCycles);
    const Spread before = spread(team);

    session.send(trainer::playMode("KickOff_Left"));
    team.run(modeCycles);
    session.send(trainer::playMode("PlayOn"));
    team.run(modeCycles);
    const GoalResult ours = goal(session, team, "Goal_Left");

    session.send(trainer::playMode("KickIn_Left"));
    team.run(modeCycles);
    const GoalResult theirs = goal(session, team, "Goal_Right");

    const KickOffs own = ownKickOffs(session, team);

    const int ended = team.ended();
    figures.add("bko_pos_worst_m", before.position);
    figures.add("bko_heading_worst_deg", before.heading);
    add(figures, "our_goal", ours);
    add(figures, "their_goal", theirs);
    figures.add("kickoffs", kickOffs);
    figures.add("kickoffs_taken", own.taken);
    figures.add("kickoffs_taken_5s", own.takenWithin5);
    figures.add("kickoff_1m_median_s", own.metreSeconds.median());
    figures.add("kickoffs_touched", own.touched);
    figures.add("kickoffs_fouled", own.fouled);
    figures.add("kickoff_moved_median_m", own.moved.median());
    figures.add("kickoff_ball_off_centre_worst_m", own.startOff.worst());
    figures.add("taker_falls", own.takerFalls);
    figures.add("ended", ended);
    const auto inTime = [](const GoalResult& g) {
        return g.backCycles >= 0 && g.backCycles <= backWithinCycles;
    };
    return before.within() && inTime(ours) && inTime(theirs) && own.taken >= kickOffsTakenLimit &&
           own.takerFalls == 0 && ended == 0;
}

}  // namespace drill
