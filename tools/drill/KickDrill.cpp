#include "drill/BeliefWait.h"
#include "drill/Drills.h"
#include "drill/Measure.h"
#include "drill/SkillSteps.h"
#include "drill/Trainer.h"

#include "BasicAction/Kick.h"
#include "BasicAction/Reset.h"
#include "BasicAction/SeeBall.h"
#include "Decision/Actions.h"
#include "Decision/Decision.h"
#include "Mathematics/Degree.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>

namespace drill {

namespace {

constexpr double cycleSeconds = 0.02;  // s, one server cycle
constexpr int kicksPerFoot = 10;
constexpr Pose kickingPlace{-6.0f, 0.0f, 0.0f};  // own team's frame: the aim is along +x
// Where the ball lies for a kick, in the frame of the standing robot's torso: ahead of the kicking
// foot, which stands 0.055 m to the side.
constexpr float ballAhead = 0.13f;       // m
constexpr float ballSideways = 0.06f;    // m, towards the kicking foot
constexpr float ballHeight = 0.042f;     // m, the ball's radius
constexpr int settledStanceCycles = 50;  // more, holding it once reached
constexpr int stanceCycles = 150;        // at most, to take the plain stance before a kick
// At most, for the placed ball to show in the scene (in sync mode the monitor shows it every
// thirty-odd cycles), sent again after each placeResendCycles.
constexpr int placeCycles = 600;
constexpr int placeResendCycles = 100;
constexpr float placedWithin = 0.05f;   // m
constexpr int ballSettleCycles = 10;    // the placed ball comes to rest
constexpr int sightingCycles = 100;     // at most, for the kick to choose its foot
constexpr int setPlayWaitCycles = 250;  // more, for the set play's wait before its kick
// When a set play starts the server keeps every player 0.5 m off the ball for a second; after this
// many cycles the trainer puts the taker back at the ball.
constexpr int setPlayRepelCycles = 75;
constexpr int kickInHeardCycles = 50;     // at most, for the player to hear of the trainer's kick-in
constexpr int kickCycles = 400;           // at most, from the request to the kick's done report
constexpr int rollCycles = 500;           // at most, for the kicked ball to come to rest
constexpr float restSeconds = 0.5f;       // the ball is at rest once it stayed this long
constexpr float restWithin = 0.01f;       // m, within this distance
constexpr float contactDistance = 0.01f;  // m the ball moves when the foot touches it
constexpr int getUpCycles = 1000;         // at most, for a fallen robot to get up between kicks
constexpr int standCycles = 50;           // standing this long after the get-up counts as up
constexpr double medianGoal = 5.0;        // m

// The kick's searched numbers by name, as KICK_PROFILE names them ("shiftGain=20 swingHip=90").
struct ProfileEntry {
    std::string_view name;
    float KickProfile::*value;
};
constexpr ProfileEntry profileEntries[] = {
    {"shiftGain", &KickProfile::shiftGain},
    {"shiftAhead", &KickProfile::shiftAhead},
    {"shiftSide4", &KickProfile::shiftSide4},
    {"shiftSide5", &KickProfile::shiftSide5},
    {"shiftLift", &KickProfile::shiftLift},
    {"pitchBalance", &KickProfile::pitchBalance},
    {"rollBalance", &KickProfile::rollBalance},
    {"holdLean", &KickProfile::holdLean},
    {"swingLean", &KickProfile::swingLean},
    {"preSwingHip", &KickProfile::preSwingHip},
    {"swingHip", &KickProfile::swingHip},
    {"swingRise", &KickProfile::swingRise},
    {"swingSupportHip", &KickProfile::swingSupportHip},
    {"windUpAnkle", &KickProfile::windUpAnkle},
    {"swingKnee", &KickProfile::swingKnee},
    {"swingAnkle", &KickProfile::swingAnkle},
    {"kneeRelease", &KickProfile::kneeRelease},
    {"swingGain", &KickProfile::swingGain},
    {"swingEnd", &KickProfile::swingEnd},
    {"landGain", &KickProfile::landGain},
    {"centreGain", &KickProfile::centreGain},
    {"secondSwingHip", &KickProfile::secondSwingHip},
    {"secondAnkleEarly", &KickProfile::secondAnkleEarly},
    {"secondAnkleLate", &KickProfile::secondAnkleLate},
    {"secondLandGain", &KickProfile::secondLandGain},
    {"secondCentreGain", &KickProfile::secondCentreGain},
    {"secondSwingCycles", &KickProfile::secondSwingCycles},
    {"secondPreSwingHip", &KickProfile::secondPreSwingHip},
    {"secondAnkleStart", &KickProfile::secondAnkleStart},
    {"secondShiftGain", &KickProfile::secondShiftGain},
    {"secondPitchBalance", &KickProfile::secondPitchBalance},
    {"secondRollBalance", &KickProfile::secondRollBalance},
    {"secondLandLean", &KickProfile::secondLandLean},
    {"secondHoldLean", &KickProfile::secondHoldLean},
    {"secondHoldGain", &KickProfile::secondHoldGain},
    {"secondSwingGain", &KickProfile::secondSwingGain},
    {"secondShiftSide", &KickProfile::secondShiftSide},
    {"secondSwingHipRoll", &KickProfile::secondSwingHipRoll},
};

// The ball's place before the foot in metres from the variable name, or fallback when it is not set.
float metresFromEnvironment(const char* name, float fallback) {
    const char* text = std::getenv(name);
    return text != nullptr ? std::stof(text) : fallback;
}

// The shipped profile with the values KICK_PROFILE gives; throws on a name it does not know.
KickProfile profileFromEnvironment() {
    KickProfile profile;
    const char* text = std::getenv("KICK_PROFILE");
    std::istringstream in(text != nullptr ? text : "");
    std::string item;
    while (in >> item) {
        const std::size_t eq = item.find('=');
        const std::string name = item.substr(0, eq);
        const auto* entry = std::find_if(std::begin(profileEntries), std::end(profileEntries),
                                         [&](const ProfileEntry& e) { return e.name == name; });
        if (eq == std::string::npos || entry == std::end(profileEntries))
            throw DrillError("KICK_PROFILE: no number named " + name);
        profile.*(entry->value) = std::stof(item.substr(eq + 1));
    }
    return profile;
}

// The standard kick, the second kick through the arbiter, or the second kick as the decision plays
// it in an own set play.
enum class KickKind { standard, second, setPlay };

struct KickResult {
    double distance = 0;         // m the ball travelled
    double directionError = 0;   // degrees between its travel and the robot's heading
    double contactSeconds = -1;  // from the request to the first move of the ball; -1 no contact
    bool fell = false;
    double fellSeconds = -1;   // from the request to the fall; -1 no fall
    bool footAsChosen = true;  // the foot choice took the foot on the ball's side
    bool done = false;         // the kick reported done
    // The left foot against the right as the kick began, in the torso's frame: m ahead, m to the
    // left, degrees; NaN when the scene did not show them.
    double feetAhead = std::numeric_limits<double>::quiet_NaN();
    double feetLeft = std::numeric_limits<double>::quiet_NaN();
    double feetTurn = std::numeric_limits<double>::quiet_NaN();
    // Where the ball lay in the torso's frame when the foot was chosen, and where the robot believed
    // it then: m ahead along the heading, m to the left.
    double ballAhead = 0;
    double ballLeft = 0;
    double believedAhead = 0;
    double believedLeft = 0;
};

void holdStance(OurPlayer& agent) {
    agent.reset->execute(0, 10, 5);
    agent.reset->init();
}

// Puts the ball at (ahead, sideways) in the torso's frame and waits until the scene shows it at
// rest there; its position.
BallPosition placeBall(Session& session, const TorsoPose& torso, float ahead, float sideways) {
    const double heading = torso.heading * std::numbers::pi / 180.0;
    // The trainer takes the server's frame; the drill's player plays on the left.
    const auto bx = static_cast<float>(torso.x + ahead * std::cos(heading) - sideways * std::sin(heading));
    const auto by = static_cast<float>(torso.y + ahead * std::sin(heading) + sideways * std::cos(heading));
    session.send(trainer::placeBall(bx, by, ballHeight));
    for (int i = 0;; ++i) {
        session.step(holdStance);
        const std::optional<BallPosition> now = session.field().ball();
        if (now && std::hypot(now->x - bx, now->y - by) < placedWithin)
            break;
        if (i == placeCycles)
            throw DrillError("the trainer's ball did not show in the scene");
        if (i % placeResendCycles == placeResendCycles - 1)
            session.send(trainer::placeBall(bx, by, ballHeight));
    }
    session.run(ballSettleCycles);
    const std::optional<BallPosition> start = session.field().ball();
    if (!start)
        throw DrillError("the scene shows no ball");
    return *start;
}

// One kick from the kicking place: the ball is put ahead of the foot, the foot is chosen from it,
// the kick runs through the arbiter until it reports done, and the robot then holds the stance
// while the ball rolls to rest.
KickResult kickOnce(Session& session, const Pose& place, bool rightFoot, KickKind kind) {
    KickResult result;
    session.send(trainer::playMode("PlayOn"));
    session.place(place);
    // The move turns the robot upright unseen by the gyroscope, whose tilt the kick balances on.
    session.step([&](OurPlayer& agent) { believe(agent, place); });
    takeStance(session, stanceCycles);
    // Every kick from a settled stance, as the first one after the beam.
    for (int i = 0; i < settledStanceCycles; ++i)
        session.step(holdStance);
    const TorsoPose torso = session.torso();
    const float ahead = metresFromEnvironment("KICK_BALL_AHEAD", ballAhead);
    const float sideways = metresFromEnvironment("KICK_BALL_SIDEWAYS", ballSideways);
    const BallPosition start = placeBall(session, torso, ahead, rightFoot ? -sideways : sideways);

    // The skill chooses the foot, from a fresh sighting of the ball, as going to a kicking
    // position does.
    bool chosen = rightFoot;
    if (kind == KickKind::standard) {
        bool sighted = false;
        for (int i = 0; i < sightingCycles && !sighted; ++i)
            session.step([&](OurPlayer& agent) {
                holdStance(agent);
                sighted = agent.kick->footFromSighting();
                chosen = agent.kick->side;
                if (!sighted)
                    return;
                const Vector seen = agent.WM->ball->getGlobalPosition();
                const double bearing =
                    Degree::normalizeAngle(static_cast<float>(agent.WM->getAngleTo(seen))) *
                    std::numbers::pi / 180.0;
                const double ground = agent.WM->getAgentPosition().getDistanceOnGround(seen);
                result.believedAhead = ground * std::cos(bearing);
                result.believedLeft = ground * std::sin(bearing);
            });
        if (const std::optional<BallPosition> now = session.field().ball()) {
            const TorsoPose at = session.torso();
            const double h = at.heading * std::numbers::pi / 180.0;
            result.ballAhead = (now->x - at.x) * std::cos(h) + (now->y - at.y) * std::sin(h);
            result.ballLeft = -(now->x - at.x) * std::sin(h) + (now->y - at.y) * std::cos(h);
        }
        if (!sighted)
            throw DrillError("the kick chose no foot");
    }
    if (const std::optional<Feet> feet =
            session.field().feet(session.options().side, session.playerNumber())) {
        const TorsoPose now = session.torso();
        const double h = now.heading * std::numbers::pi / 180.0;
        const double dx = feet->left.x - feet->right.x;
        const double dy = feet->left.y - feet->right.y;
        result.feetAhead = dx * std::cos(h) + dy * std::sin(h);
        result.feetLeft = -dx * std::sin(h) + dy * std::cos(h);
        result.feetTurn = Degree::getDeltaAngle(feet->right.heading, feet->left.heading);
    }
    int cycles = kickCycles;
    if (kind == KickKind::setPlay) {
        // The decision last played on, so the kick-in starts its wait afresh. It takes over only once
        // the player has heard of the kick-in: run in the play on before, it would start a dribble
        // at the ball whose end step still walks there when the wait is over.
        session.step([](OurPlayer& agent) { agent.de->modestate = MS_PLAY_ON; });
        session.send(trainer::playMode("KickIn_Left"));
        bool heard = false;
        for (int i = 0; i < kickInHeardCycles && !heard; ++i)
            session.step([&](OurPlayer& agent) {
                holdStance(agent);
                heard = agent.WM->getPlayMode() == PM_KICK_IN_LEFT;
            });
        if (!heard)
            throw DrillError("the player did not hear of the kick-in");
        cycles += setPlayWaitCycles;
    }
    int kickCycleCount = 0;
    bool setPlayKickRan = false;
    // KICK_HEAD_SCAN=1 runs the head scan before each cycle of the kick, as a game does.
    const char* scanText = std::getenv("KICK_HEAD_SCAN");
    const bool headScan = scanText != nullptr && std::string(scanText) == "1";
    for (int cycle = 1; cycle <= cycles && !result.done; ++cycle) {
        kickCycleCount = cycle;
        if (kind == KickKind::setPlay && cycle == setPlayRepelCycles) {
            // Where it stood when the ball was put at its foot.
            const Pose atBall{torso.x, torso.y, torso.heading};
            session.place(atBall);
            session.step([&](OurPlayer& agent) { believe(agent, atBall); });
        }
        session.step([&](OurPlayer& agent) {
            if (kind == KickKind::setPlay) {
                agent.de->decision();
                // The arbiter still holds the last kick and its done report until the decision asks
                // again: done only once this kick has run.
                const bool kickRuns = agent.actions->getNowAction().actionType == AT_UNSTABLE1_KICK;
                setPlayKickRan = setPlayKickRan || (kickRuns && !agent.actions->preAction);
                result.done = setPlayKickRan && kickRuns && agent.actions->preAction;
                return;
            }
            if (headScan)
                agent.seeBall->SeeAll();
            Kick* kick =
                kind == KickKind::second ? agent.kick->unstable1(true) : agent.kick->unstable(chosen);
            result.done = agent.actions->ChangeAction(kick);
        });
        if (!result.fell && fallen(session.torso())) {
            result.fell = true;
            result.fellSeconds = cycle * cycleSeconds;
        }
        const std::optional<BallPosition> now = session.field().ball();
        if (result.contactSeconds < 0 && now &&
            std::hypot(now->x - start.x, now->y - start.y) > contactDistance)
            result.contactSeconds = cycle * cycleSeconds;
    }
    result.footAsChosen = chosen == rightFoot;

    // At rest once it stayed within a centimetre for half a second of the scene's time (in sync
    // mode the monitor shows the scene only every thirty-odd cycles).
    BallPosition last = start;
    BallPosition anchor = start;
    float anchorTime = session.field().environment().time();
    for (int i = 0; i < rollCycles; ++i) {
        session.step(holdStance);
        if (!result.fell && fallen(session.torso())) {
            result.fell = true;
            result.fellSeconds = (kickCycleCount + i + 1) * cycleSeconds;
        }
        const std::optional<BallPosition> now = session.field().ball();
        if (!now)
            continue;
        last = *now;
        const float time = session.field().environment().time();
        if (std::hypot(now->x - anchor.x, now->y - anchor.y) > restWithin) {
            anchor = *now;
            anchorTime = time;
        } else if (time - anchorTime >= restSeconds) {
            break;
        }
    }
    const double dx = static_cast<double>(last.x) - start.x;
    const double dy = static_cast<double>(last.y) - start.y;
    result.distance = std::hypot(dx, dy);
    if (result.distance > 0) {
        const auto direction = static_cast<float>(std::atan2(dy, dx) * 180.0 / std::numbers::pi);
        result.directionError = std::fabs(Degree::getDeltaAngle(direction, torso.heading));
    }
    return result;
}

// Kicks with one foot (or second kicks), their figures under the prefix. A robot that falls gets
// up before the next kick; one that cannot ends the series. False when the series ended early.
bool kickSeries(Session& session, Figures& figures, const std::string& prefix, const Pose& place,
                bool rightFoot, KickKind kind, int& falls, bool& goal) {
    Samples distance;
    double shortest = 0;  // m
    Samples direction;
    Samples contact;
    int seriesFalls = 0;
    int wrongFoot = 0;
    int undone = 0;
    int kicks = 0;
    bool standing = true;
    const char* getUpText = std::getenv("KICK_GETUP");
    const bool getUps = getUpText == nullptr || std::string(getUpText) != "0";
    const char* runs = std::getenv("KICK_RUNS");
    const int series = runs != nullptr ? std::atoi(runs) : kicksPerFoot;
    while (kicks < series && standing) {
        const KickResult r = kickOnce(session, place, rightFoot, kind);
        shortest = kicks == 0 ? r.distance : std::min(shortest, r.distance);
        ++kicks;
        distance.add(r.distance);
        direction.add(r.directionError);
        if (r.contactSeconds >= 0)
            contact.add(r.contactSeconds);
        seriesFalls += r.fell ? 1 : 0;
        wrongFoot += r.footAsChosen ? 0 : 1;
        undone += r.done ? 0 : 1;
        std::cerr << prefix << " kick " << kicks << ": " << r.distance << " m, " << r.directionError
                  << " deg off, contact after " << r.contactSeconds << " s";
        if (r.fell)
            std::cerr << ", fell after " << r.fellSeconds << " s";
        std::cerr << (r.footAsChosen ? "" : ", wrong foot") << (r.done ? "" : ", not done") << ", feet "
                  << r.feetAhead << " m ahead, " << r.feetLeft << " m left, " << r.feetTurn << " deg, ball "
                  << r.ballAhead << " m ahead, " << r.ballLeft << " m left, believed " << r.believedAhead
                  << " m ahead, " << r.believedLeft << " m left\n";
        // Searches leave the fallen robot to the trainer, who stands it up for the next kick.
        if (fallen(session.torso()) && getUps)
            standing = getUp(session, getUpCycles, standCycles) >= 0;
        // The next kick starts from the start state of every skill, and of the decision's get-up:
        // the robot stands again, whether it got up or the trainer stood it up.
        session.step([](OurPlayer& agent) {
            agent.resetAllVars();
            agent.de->checkstandup = true;
            agent.de->standstate = 0;
        });
    }
    figures.add(prefix + "_kicks", kicks);
    figures.add(prefix + "_dist_median_m", distance.median());
    figures.add(prefix + "_dist_min_m", shortest);
    figures.add(prefix + "_dist_max_m", distance.worst());
    figures.add(prefix + "_dir_err_median_deg", direction.median());
    figures.add(prefix + "_dir_err_worst_deg", direction.worst());
    figures.add(prefix + "_contact_median_s", contact.median());
    figures.add(prefix + "_no_contact", kicks - static_cast<int>(contact.size()));
    figures.add(prefix + "_falls", seriesFalls);
    figures.add(prefix + "_wrong_foot", wrongFoot);
    figures.add(prefix + "_not_done", undone);
    falls += seriesFalls + wrongFoot + undone;
    goal = goal && distance.median() >= medianGoal;
    return standing;
}

}  // namespace

// The standard kick: ten kicks with the right foot and ten with the left, each from the plain
// stance with the ball placed ahead of the kicking foot. Limit: no fall, every kick done with the
// foot on the ball's side. Goal: a median distance of at least 5 m for each foot.
bool kickDrill(Session& session, Figures& figures) {
    session.open(kickingPlace);
    session.player().agent().kick->profile = profileFromEnvironment();
    int broken = 0;
    bool goal = true;
    const char* feet = std::getenv("KICK_FEET");
    const std::string only = feet != nullptr ? feet : "";
    bool standing = true;
    if (only != "left")
        standing =
            kickSeries(session, figures, "right", kickingPlace, true, KickKind::standard, broken, goal);
    if (standing && only != "right")
        kickSeries(session, figures, "left", kickingPlace, false, KickKind::standard, broken, goal);
    figures.add("goal_met", goal ? 1 : 0);
    return broken == 0;
}

// The second kick (right foot), ten times in one run, as the set plays use it. Limit: no fall.
bool secondKickDrill(Session& session, Figures& figures) {
    session.open(kickingPlace);
    session.player().agent().kick->profile = profileFromEnvironment();
    int broken = 0;
    bool goal = true;
    kickSeries(session, figures, "second", kickingPlace, true, KickKind::second, broken, goal);
    figures.add("goal_met", goal ? 1 : 0);
    return broken == 0;
}

// The second kick as the decision plays it: number 10 at its formation place, the ball at its
// right foot, our kick-in; the decision waits its time with the head down and kicks, ten times.
// Limit: no fall, every kick done.
bool setPlayKickDrill(Session& session, Figures& figures) {
    constexpr int taker = 10;
    session.open(std::nullopt, taker);
    session.player().agent().kick->profile = profileFromEnvironment();
    int broken = 0;
    bool goal = true;
    kickSeries(session, figures, "setplay", session.beamTarget(), true, KickKind::setPlay, broken, goal);
    figures.add("goal_met", goal ? 1 : 0);
    return broken == 0;
}

}  // namespace drill
