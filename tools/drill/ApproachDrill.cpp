#include "drill/BeliefWait.h"
#include "drill/Drills.h"
#include "drill/Measure.h"
#include "drill/SkillSteps.h"
#include "drill/Trainer.h"

#include "AdvancedAction/GoToKick.h"
#include "Agent/OurPlayer.h"
#include "BasicAction/SeeBall.h"
#include "Decision/Actions.h"
#include "Mathematics/Degree.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace drill {

namespace {

constexpr Pose start{-5.0f, 0.0f, 0.0f};
constexpr std::array<float, 3> distances = {1.0f, 3.0f, 6.0f};      // m, the ball from the player
constexpr std::array<float, 3> offHeading = {0.0f, 90.0f, 180.0f};  // degrees, the ball's bearing
const Vector goal(15.0f, 0.0f, 0.0f);                               // the kick's target
constexpr float ballRadius = 0.042f;                                // m
constexpr int seeBallCycles = 25;         // for the ball to be seen before the approach starts
constexpr float limitSeconds = 60.0f;     // of game time: no kick by then is an endless approach
constexpr int rollCycles = 150;           // 3 s for the kicked ball to roll
constexpr double kickedMetres = 1.0;      // a kick moves the ball farther than this
constexpr double kickedWithinDeg = 30.0;  // of the direction to the target
constexpr int beliefCycles = 250;         // at most, for the belief to follow the move
constexpr int stanceCycles = 100;         // at most, before and after the move
constexpr int getUpCycles = 1000;         // at most, for a fallen robot to get up
constexpr int standCycles = 25;           // standing after the get-up
constexpr double degreesPerRadian = 57.29577951308232;

struct Outcome {
    bool unsettled = false;   // the belief had not followed the move when the run began
    int startState = 0;       // the approach-and-kick state the run began in
    std::string states;       // the states it went through, "!" where it fell
    double kickSeconds = -1;  // of game time until the kick was over, -1 without a kick
    int falls = 0;
    std::string resumed;  // the state each get-up went on in
    // Before each fall, the arbiter's last actions: kind@cycle of the run it began in.
    std::string beforeFalls;
    bool lying = false;  // the robot could not get up: the run ended there
    bool success = false;
    double movedM = 0;  // how far the ball went from where the kick began (or from its place), m
    double offDeg = 0;  // its direction off the direction to the target, degrees
    // Where the ball lay in the torso's frame when the kick chose its foot (m ahead, m to the left),
    // and the foot it chose: the last choice of the run.
    bool chose = false;
    double aheadM = 0;
    double leftM = 0;
    bool right = true;
    // Where the robot believed the ball then (m ahead along its heading, m to the left).
    double beliefAheadM = 0;
    double beliefLeftM = 0;
    // The left foot against the right then, in the torso's frame: m ahead, m to the left, degrees.
    bool feetSeen = false;
    double feetAheadM = 0;
    double feetLeftM = 0;
    double feetTurnDeg = 0;
    // The torso's tilt off the vertical then, degrees: as the gyroscope has it, and as it is; and the
    // believed heading off the true one.
    double gyroTiltDeg = 0;
    double trueTiltDeg = 0;
    double headingErrDeg = 0;
    // The accelerometer's tilt then, degrees, and the ball as the camera saw it, levelled by the
    // accelerometer's vertical instead of the gyroscope's (m ahead, m to the left).
    double accTiltDeg = 0;
    double levelAheadM = 0;
    double levelLeftM = 0;
    double rolledM = 0;        // how far the ball went from the kick state's start to the foot's choice
    double headingOffDeg = 0;  // the torso's heading off the direction from the ball to the target then
    // Where the ball lay in the torso's frame when the last creep began (m ahead, m to the left).
    bool crept = false;
    double creepAheadM = 0;
    double creepLeftM = 0;
};

// The ball's place in the frame of the torso (ahead, to the left), m.
void ballInTorsoFrame(const TorsoPose& torso, const BallPosition& b, double& ahead, double& left) {
    const double h = torso.heading / degreesPerRadian;
    const double dx = b.x - torso.x;
    const double dy = b.y - torso.y;
    ahead = dx * std::cos(h) + dy * std::sin(h);
    left = -dx * std::sin(h) + dy * std::cos(h);
}

BallPosition ball(const Session& session) {
    const std::optional<BallPosition> b = session.field().ball();
    if (!b)
        throw DrillError("the scene does not show the ball");
    return *b;
}

// Every skill and tactical action back at its start, the approach and kick among them, as a beam
// does, and the arbiter free to start the next request.
void freshStart(OurPlayer& agent) {
    agent.resetAllVars();
    agent.actions->preAction = true;
}

Outcome approach(Session& session, float d, float off) {
    const float bearing = start.heading + off;
    const float bx = start.x + d * static_cast<float>(std::cos(bearing / degreesPerRadian));
    const float by = start.y + d * static_cast<float>(std::sin(bearing / degreesPerRadian));
    // Each run from game time 0, far from the end of a half. The trainer's move turns a lying or
    // tilted robot upright without the gyroscope feeling it, and the flags mend only the heading:
    // placed before kick-off, the player takes itself to stand upright, as after a beam.
    session.send(trainer::gameTime(0.0f));
    session.send(trainer::playMode("BeforeKickOff"));
    standAt(session, start, stanceCycles);
    session.send(trainer::playMode("PlayOn"));
    session.send(trainer::placeBall(bx, by, ballRadius));
    OurPlayer& agent = session.player().agent();
    freshStart(agent);
    for (int i = 0; i < seeBallCycles; ++i)
        session.step([](OurPlayer& a) { a.seeBall->SeeAll(); });

    Outcome out;
    out.unsettled = !awaitBelief(session, beliefCycles);
    out.startState = GoToKick::GTKstate;
    int last = -1;
    bool choosing = true;
    int cycle = 0;
    int lastAction = -1;
    std::array<std::string, 6> actions;  // the last kinds the arbiter ran, oldest first
    std::size_t nextAction = 0;
    BallPosition before = ball(session);
    const float begin = agent.WM->gameTime;
    while (agent.WM->gameTime - begin < limitSeconds) {
        bool kicked = false;
        session.step([&](OurPlayer& a) {
            a.seeBall->SeeAll();
            kicked = a.goToKick->execute(goal);
        });
        ++cycle;
        if (const int kind = agent.actions->NowAction.actionType; kind != lastAction) {
            actions[nextAction++ % actions.size()] = std::to_string(kind) + "@" + std::to_string(cycle);
            lastAction = kind;
        }
        if (GoToKick::GTKstate != last) {
            out.states += (out.states.empty() ? "" : ">") + std::to_string(GoToKick::GTKstate);
            last = GoToKick::GTKstate;
            if (last == 3)
                before = ball(session);
            if (last == 30) {
                ballInTorsoFrame(session.torso(), ball(session), out.creepAheadM, out.creepLeftM);
                out.crept = true;
            }
        }
        if (GoToKick::GTKstate == 3 && choosing && !GoToKick::ad) {
            const BallPosition now = ball(session);
            ballInTorsoFrame(session.torso(), now, out.aheadM, out.leftM);
            out.rolledM = std::hypot(now.x - before.x, now.y - before.y);
            const TorsoPose torso = session.torso();
            const double toGoal = std::atan2(goal.y - now.y, goal.x - now.x) * degreesPerRadian;
            out.headingOffDeg = Degree::getDeltaAngle(torso.heading, static_cast<float>(toGoal));
            out.right = GoToKick::side;
            out.chose = true;
            const Vector seen = agent.WM->ball->getGlobalPosition();
            const double bearing = Degree::normalizeAngle(static_cast<float>(agent.WM->getAngleTo(seen)));
            const double ground = agent.WM->getAgentPosition().getDistanceOnGround(seen);
            out.beliefAheadM = ground * std::cos(bearing / degreesPerRadian);
            out.beliefLeftM = ground * std::sin(bearing / degreesPerRadian);
            if (const std::optional<Feet> feet =
                    session.field().feet(session.options().side, session.playerNumber())) {
                const double h = torso.heading / degreesPerRadian;
                const double dx = feet->left.x - feet->right.x;
                const double dy = feet->left.y - feet->right.y;
                out.feetAheadM = dx * std::cos(h) + dy * std::sin(h);
                out.feetLeftM = -dx * std::sin(h) + dy * std::cos(h);
                out.feetTurnDeg = Degree::getDeltaAngle(feet->right.heading, feet->left.heading);
                out.feetSeen = true;
            }
            const Matrix<4, 4>& gyro = agent.WM->mySelf->getGyroRotation();
            out.gyroTiltDeg =
                std::acos(std::clamp(static_cast<double>(gyro.get(2, 2)), -1.0, 1.0)) * degreesPerRadian;
            out.trueTiltDeg =
                std::acos(std::clamp(static_cast<double>(torso.upright), -1.0, 1.0)) * degreesPerRadian;
            const double believedHeading =
                std::atan2(static_cast<double>(gyro.get(1, 0)), static_cast<double>(gyro.get(0, 0))) *
                degreesPerRadian;
            out.headingErrDeg = Degree::getDeltaAngle(torso.heading, static_cast<float>(believedHeading));
            {
                // The accelerometer's axes: right, forward, up; the torso's: forward, left, up.
                const Vector& raw = agent.WM->mySelf->getAccellerator();
                double u[3] = {raw.getY(), -raw.getX(), raw.getZ()};
                const double n = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
                for (double& c : u)
                    c /= n;
                out.accTiltDeg = std::acos(std::clamp(u[2], -1.0, 1.0)) * degreesPerRadian;
                double fx[3] = {1.0 - u[0] * u[0], -u[0] * u[1], -u[0] * u[2]};
                const double m = std::sqrt(fx[0] * fx[0] + fx[1] * fx[1] + fx[2] * fx[2]);
                for (double& c : fx)
                    c /= m;
                const double ly[3] = {u[1] * fx[2] - u[2] * fx[1], u[2] * fx[0] - u[0] * fx[2],
                                      u[0] * fx[1] - u[1] * fx[0]};
                const Vector& b = agent.WM->ball->getBodyPosition();
                const double bv[3] = {b.getX(), b.getY(), b.getZ()};
                out.levelAheadM = bv[0] * fx[0] + bv[1] * fx[1] + bv[2] * fx[2];
                out.levelLeftM = bv[0] * ly[0] + bv[1] * ly[1] + bv[2] * ly[2];
            }
        }
        choosing = GoToKick::GTKstate != 3 || GoToKick::ad;
        // A fall: the get-up, which resets every skill as the decision's get-up does, and on.
        if (fallen(session.torso())) {
            ++out.falls;
            // "!k" where the kick was under way, its foot chosen.
            out.states += GoToKick::GTKstate == 3 && !GoToKick::ad ? "!k" : "!";
            out.beforeFalls += "/acts";
            for (std::size_t i = nextAction; i < nextAction + actions.size(); ++i)
                if (!actions[i % actions.size()].empty())
                    out.beforeFalls += "," + actions[i % actions.size()];
            double ahead = 0, left = 0;
            ballInTorsoFrame(session.torso(), ball(session), ahead, left);
            char where[96];
            std::snprintf(where, sizeof where, ",fell@%d(ball%+.0f,%+.0fcm)", cycle, ahead * 100.0,
                          left * 100.0);
            out.beforeFalls += where;
            if (GoToKick::GTKstate == 3 && !GoToKick::ad) {
                // Where the ball lay when this kick chose its foot.
                std::snprintf(where, sizeof where, "(kick_at%+.0f,%+.0fcm%s,facing%+.0fdeg)",
                              out.aheadM * 100.0, out.leftM * 100.0, out.right ? "R" : "L",
                              out.headingOffDeg);
                out.beforeFalls += where;
            }
            if (getUp(session, getUpCycles, standCycles, true) < 0) {
                out.lying = true;
                return out;
            }
            agent.resetAllVars();
            out.resumed += (out.resumed.empty() ? "" : ",") + std::to_string(GoToKick::GTKstate);
        }
        if (kicked) {
            out.kickSeconds = agent.WM->gameTime - begin;
            break;
        }
    }
    if (out.kickSeconds >= 0)
        session.run(rollCycles);
    const BallPosition after = ball(session);
    out.movedM = std::hypot(after.x - before.x, after.y - before.y);
    const double moved = std::atan2(after.y - before.y, after.x - before.x) * degreesPerRadian;
    const double wanted = std::atan2(goal.y - before.y, goal.x - before.x) * degreesPerRadian;
    out.offDeg = std::fabs(Degree::getDeltaAngle(static_cast<float>(moved), static_cast<float>(wanted)));
    out.success = out.movedM > kickedMetres && out.offDeg <= kickedWithinDeg;
    return out;
}

}  // namespace

// The ball lies 1, 3 or 6 m from the player, straight ahead, to its left or behind it; the player
// goes to a kicking position and kicks towards the opponents' goal. For each: the states of the
// approach and kick, the time to the kick, whether it was a good kick (the ball went farther than
// 1 m within 30 degrees of the direction to the goal), no kick within 60 s, and the falls (after
// each the robot gets up and the approach goes on in its state). Limit: every kick good, no fall, no
// endless approach.
bool approachDrill(Session& session, Figures& figures) {
    session.open(start);
    // APPROACH_HEADING_DEG tries another heading error beyond which the creep turns on the spot.
    if (const char* text = std::getenv("APPROACH_HEADING_DEG"))
        GoToKick::creepHeadingError = std::atof(text);
    int good = 0, falls = 0, endless = 0, runs = 0, unsettled = 0;
    Samples seconds;
    for (const float d : distances) {
        for (const float off : offHeading) {
            const char* only = std::getenv("APPROACH_ONLY");
            const std::string name =
                "d" + std::to_string(static_cast<int>(d)) + "_o" + std::to_string(static_cast<int>(off));
            if (only != nullptr && name != only)
                continue;
            ++runs;
            const Outcome out = approach(session, d, off);
            unsettled += out.unsettled ? 1 : 0;
            std::string value = std::to_string(out.startState) + ":" + out.states + "/";
            char text[128];
            falls += out.falls;
            if (out.lying) {
                value += "lying";
            } else if (out.kickSeconds < 0) {
                std::snprintf(text, sizeof text, "endless/%.2fm", out.movedM);
                value += text;
                ++endless;
            } else {
                const double s = out.kickSeconds;
                seconds.add(s);
                good += out.success ? 1 : 0;
                std::snprintf(text, sizeof text, "%.2fs/%.2fm/%.0fdeg/%s", s, out.movedM, out.offDeg,
                              out.success ? "good" : "bad");
                value += text;
            }
            if (out.crept) {
                std::snprintf(text, sizeof text, "/creep%+.0f,%+.0fcm", out.creepAheadM * 100.0,
                              out.creepLeftM * 100.0);
                value += text;
            }
            if (out.chose) {
                std::snprintf(
                    text, sizeof text, "/at%+.0f,%+.0fcm%s/believed%+.0f,%+.0fcm/rolled%.0fcm/facing%+.0fdeg",
                    out.aheadM * 100.0, out.leftM * 100.0, out.right ? "R" : "L", out.beliefAheadM * 100.0,
                    out.beliefLeftM * 100.0, out.rolledM * 100.0, out.headingOffDeg);
                value += text;
            }
            if (out.feetSeen) {
                std::snprintf(text, sizeof text, "/feet%+.1f,%+.1fcm,%+.0fdeg", out.feetAheadM * 100.0,
                              out.feetLeftM * 100.0, out.feetTurnDeg);
                value += text;
            }
            if (out.chose) {
                std::snprintf(text, sizeof text,
                              "/tilt%.1f,%.1f,acc%.1fdeg/heading_err%+.1fdeg/level%+.1f,%+.1fcm",
                              out.gyroTiltDeg, out.trueTiltDeg, out.accTiltDeg, out.headingErrDeg,
                              out.levelAheadM * 100.0, out.levelLeftM * 100.0);
                value += text;
            }
            if (out.falls > 0)
                value += "/fell" + std::to_string(out.falls) + "@" + out.resumed + out.beforeFalls;
            figures.add(name, value);
        }
    }
    figures.add("good_kicks", good);
    figures.add("runs", runs);
    figures.add("falls", falls);
    figures.add("belief_unsettled", unsettled);
    figures.add("endless", endless);
    figures.add("time_median_s", seconds.median());
    figures.add("time_worst_s", seconds.worst());
    return good == runs && falls == 0 && endless == 0;
}

}  // namespace drill
