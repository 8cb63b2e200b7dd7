#include "drill/BeliefWait.h"
#include "drill/Drills.h"
#include "drill/Measure.h"
#include "drill/SelfCollisions.h"
#include "drill/SkillSteps.h"
#include "drill/Trainer.h"

#include "BasicAction/Reset.h"
#include "BasicAction/StandUp.h"
#include "BasicAction/TAB.h"
#include "BasicAction/Turn.h"
#include "BasicAction/Walk.h"
#include "Decision/Actions.h"
#include "Mathematics/Degree.h"
#include "WorldModel/WorldModel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace drill {

namespace {

constexpr double cycleSeconds = 0.02;   // s, one server cycle
constexpr int stanceCycles = 150;       // at most, to take the stance before a case
constexpr int unwindCycles = 25;        // every joint back towards 0 before the move
constexpr int beliefCycles = 50;        // after the move, for the belief to follow
constexpr float closeGap = 0.01f;       // m: the feet this near count as close
constexpr float footThickness = 0.02f;  // m, the foot box's height
constexpr float ballAhead = 0.2f;       // m, the ball before a turn around it
constexpr float ballRadius = 0.042f;    // m
const Pose start{-5.0f, 0.0f, 0.0f};

// The get-ups start from a fall the drill causes from the stance: a hip pitch of 60 degrees tips
// the robot onto its front, an ankle pitch of 45 degrees onto its back, an ankle roll of 45
// degrees onto a side.
constexpr int pushCycles = 150;        // at most, for the push to lay the robot down
constexpr int restCycles = 25;         // lying still before the get-up
constexpr float stillWithin = 0.005f;  // m the torso's height may change in a cycle of rest
constexpr int getUpCycles = 600;
constexpr int standCycles = 50;

// One case: a skill run as its callers run it, from the stance at the start, for its cycles (or
// until it falls); with ballAhead the ball lies 0.2 m in front of the robot first.
struct FeetCase {
    const char* name;
    int cycles;
    std::function<void(OurPlayer&)> command;
    bool withBall = false;
};

Vector ahead(float metres, float degrees) {
    const float radians = degrees * static_cast<float>(M_PI) / 180.0f;
    return Vector(start.x + metres * std::cos(radians), start.y + metres * std::sin(radians), 0.0f);
}

void stance(OurPlayer& agent, int mode) {
    agent.reset->execute(mode, 10, 5);
    agent.reset->init();
}

std::vector<FeetCase> cases() {
    const auto walk = [](Vector target, float speed, double error, int mode) {
        return [=](OurPlayer& a) { a.actions->ChangeAction(a.walk->omniWalk(target, speed, error, mode)); };
    };
    const auto turn = [](float degrees) {
        return
            [=](OurPlayer& a) { a.actions->ChangeAction(a.turn->execute(ahead(10.0f, degrees), 10.0, 0.0)); };
    };
    const auto aroundBall = [](float degrees) {
        return [=](OurPlayer& a) {
            const Vector ball(start.x + ballAhead, start.y, 0.0f);
            const float radians = degrees * static_cast<float>(M_PI) / 180.0f;
            const Vector target(ball.x + 10.0f * std::cos(radians), ball.y + 10.0f * std::sin(radians), 0.0f);
            a.actions->ChangeAction(a.turnAroundBall->execute(target, 5.0));
        };
    };
    return {
        {"stance0", 150, [](OurPlayer& a) { stance(a, 0); }},
        {"stance1", 150, [](OurPlayer& a) { stance(a, 1); }},
        {"stance3", 150, [](OurPlayer& a) { stance(a, 3); }},
        {"forward", 400,
         [](OurPlayer& a) { a.actions->ChangeAction(a.walk->forWalk(1.0f, 1.0f, true, false)); }},
        {"backward", 400, [](OurPlayer& a) { a.actions->ChangeAction(a.walk->backWalk(-1.0f, 1.0f)); }},
        {"left", 400, [](OurPlayer& a) { a.actions->ChangeAction(a.walk->sideWalk(1.0f)); }},
        {"right", 400, [](OurPlayer& a) { a.actions->ChangeAction(a.walk->sideWalk(-1.0f)); }},
        {"walk", 400, walk(ahead(10.0f, 0.0f), 1.0f, 10.0, 0)},
        {"walk_l90", 400, walk(ahead(3.0f, 90.0f), 1.0f, 10.0, 0)},
        {"walk_r90", 400, walk(ahead(3.0f, -90.0f), 1.0f, 10.0, 0)},
        {"walk_180", 500, walk(ahead(3.0f, 180.0f), 1.0f, 10.0, 0)},
        {"dribble", 400, walk(ahead(10.0f, 0.0f), 0.3f, 3.0, 1)},
        {"dribble_l90", 400, walk(ahead(3.0f, 90.0f), 0.3f, 3.0, 1)},
        {"dribble_r90", 400, walk(ahead(3.0f, -90.0f), 0.3f, 3.0, 1)},
        {"dribble_180", 500, walk(ahead(3.0f, 180.0f), 0.3f, 3.0, 1)},
        {"omniback", 400,
         [](OurPlayer& a) {
             a.actions->ChangeAction(a.walk->omniBackWalk(ahead(3.0f, 180.0f), 20.0f, 0.8f));
         }},
        {"omniside_l", 400,
         [](OurPlayer& a) { a.actions->ChangeAction(a.walk->omniSideWalk(ahead(3.0f, 90.0f), 25.0f)); }},
        {"omniside_r", 400,
         [](OurPlayer& a) { a.actions->ChangeAction(a.walk->omniSideWalk(ahead(3.0f, -90.0f), 25.0f)); }},
        {"turn_l90", 300, turn(90.0f)},
        {"turn_r90", 300, turn(-90.0f)},
        {"turn_180", 400, turn(180.0f)},
        {"tab_l90", 400, aroundBall(90.0f), true},
        {"tab_180", 500, aroundBall(180.0f), true},
    };
}

struct GetUpCase {
    const char* name;
    int joint;    // leg joint pushed
    float angle;  // degrees
};
constexpr GetUpCase getUps[] = {
    {"getup_front", 3, 60.0f},
    {"getup_back", 5, 45.0f},
    {"getup_side_l", 6, 45.0f},
    {"getup_side_r", 6, -45.0f},
};

// What the ground truth showed of the feet over a case.
struct FeetRecord {
    float from = 0, to = 0;  // s, game time
    double gapMin = 0;       // m
    double gapMedian = 0;
    double closeShare = 0;  // of the cycles, the feet within closeGap
    // Of the cycles, the footprints overlapping with the feet at heights less than a foot's
    // thickness apart: the boxes themselves intersect.
    double overlapShare = 0;
    // Medians of each foot's heading against the torso's, degrees, + to the left: the left foot's
    // positive and the right's negative point the toes out.
    double leftYaw = 0, rightYaw = 0;
    bool measured = false;  // the get-ups run their own cycles: only their collisions count
    bool fell = false;
    std::string sensed;  // the get-ups: the fall the world model sensed
};

class FeetWatch {
public:
    explicit FeetWatch(Session& session) : session(session) { record.from = now(); }
    void see() {
        const std::optional<Feet> feet = session.field().feet(session.options().side, session.playerNumber());
        if (!feet)
            return;
        gaps.push_back(feetGap(*feet));
        if (gaps.back() < 0 && std::fabs(feet->left.z - feet->right.z) < footThickness)
            ++overlaps;
        const float torso = session.torso().heading;
        leftYaw.add(Degree::getDeltaAngle(feet->left.heading, torso));
        rightYaw.add(Degree::getDeltaAngle(feet->right.heading, torso));
    }
    FeetRecord done() {
        record.to = now();
        if (!gaps.empty()) {
            record.measured = true;
            Samples all;
            int close = 0;
            for (const double gap : gaps) {
                all.add(gap);
                close += gap < closeGap ? 1 : 0;
            }
            record.gapMin = *std::min_element(gaps.begin(), gaps.end());
            record.gapMedian = all.median();
            record.closeShare = static_cast<double>(close) / static_cast<double>(gaps.size());
            record.overlapShare = static_cast<double>(overlaps) / static_cast<double>(gaps.size());
            record.leftYaw = leftYaw.median();
            record.rightYaw = rightYaw.median();
        }
        return record;
    }
    FeetRecord record;

private:
    float now() const { return session.field().environment().time(); }
    Session& session;
    std::vector<double> gaps;
    Samples leftYaw, rightYaw;
    int overlaps = 0;
};

// A fresh start at the start pose: every joint back towards 0, the robot moved there, a fresh
// arbiter and every skill at its start, the belief set to the truth.
void freshStart(Session& session, bool withBall) {
    session.send(trainer::playMode("BeforeKickOff"));
    for (int i = 0; i < unwindCycles; ++i)
        session.step([](OurPlayer& agent) { agent.actions->stopAction(agent.reset.get()); });
    standAt(session, start, stanceCycles);
    OurPlayer& player = session.player().agent();
    player.resetAllVars();
    player.actions = std::make_unique<Actions>();
    session.run(beliefCycles);
    session.send(trainer::playMode("PlayOn"));
    if (withBall)
        session.send(trainer::placeBall(start.x + ballAhead, start.y, ballRadius));
    session.run(Session::settleCycles);
}

FeetRecord runCase(Session& session, const FeetCase& c) {
    freshStart(session, c.withBall);
    FeetWatch watch(session);
    for (int i = 0; i < c.cycles; ++i) {
        const Pose truth = session.truePose();
        session.step([&](OurPlayer& agent) {
            believe(agent, truth);
            c.command(agent);
        });
        watch.see();
        if (fallen(session.torso())) {
            watch.record.fell = true;
            break;
        }
    }
    return watch.done();
}

FeetRecord runGetUp(Session& session, const GetUpCase& c) {
    freshStart(session, false);
    int still = 0;
    float lastZ = session.torso().z;
    for (int i = 0; i < pushCycles + restCycles && still < restCycles; ++i) {
        session.step([&](OurPlayer& agent) { agent.setBothLeg(c.joint, c.angle, 100, 1); });
        const TorsoPose torso = session.torso();
        still = fallen(torso) && std::fabs(torso.z - lastZ) < stillWithin ? still + 1 : 0;
        lastZ = torso.z;
    }
    WorldModel& model = *session.player().agent().WM;
    model.isFall();
    const char* sensed = model.fall == FALL_FRONT ? "front" : model.fall == FALL_BACK ? "back" : "side";
    FeetWatch watch(session);
    watch.record.sensed = still >= restCycles ? sensed : "not lying";
    // The get-up as the decision runs it; "fell" here: it did not stand.
    watch.record.fell = getUp(session, getUpCycles, standCycles, true) < 0;
    return watch.done();
}

std::string serverLog() {
    const char* folder = std::getenv("SIM_RUN_DIR");
    if (folder == nullptr)
        return {};
    std::ifstream in(std::string(folder) + "/server.log");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// Where each stance, gait and turn puts the feet, and whether they collide: each skill from the
// stance at (-5, 0) facing +x (the player believing the true pose), the feet's gap from the ground
// truth over it, and the server's own-collision lines of its time (from the server log in
// SIM_RUN_DIR, as drill.sh runs it); then the get-ups from the front, the back and either side.
// Limit: no skill's feet collide.
bool feetDrill(Session& session, Figures& figures) {
    if (std::getenv("SIM_RUN_DIR") == nullptr)
        throw DrillError(
            "the collisions come from the server log: run the drill through drill.sh (SIM_RUN_DIR)");
    session.open();
    session.send(trainer::playMode("PlayOn"));
    session.wake();
    std::vector<std::pair<std::string, FeetRecord>> records;
    for (const FeetCase& c : cases()) {
        records.emplace_back(c.name, runCase(session, c));
        std::cerr << "feet: " << c.name << " done\n";
    }
    for (const GetUpCase& c : getUps)
        records.emplace_back(c.name, runGetUp(session, c));
    const std::vector<CollisionEpisode> episodes = selfCollisionEpisodes(serverLog());
    bool held = true;
    int total = 0;
    for (const auto& [name, r] : records) {
        int count = 0, lines = 0;
        std::string parts;
        for (const CollisionEpisode& e : episodes) {
            if (e.side != session.options().side || e.number != session.playerNumber() || e.start < r.from ||
                e.start > r.to)
                continue;
            ++count;
            lines += e.lines;
            parts = e.parts;
        }
        total += count;
        held = held && count == 0;
        if (r.measured) {
            figures.add(name + "_gap_min_m", r.gapMin);
            figures.add(name + "_gap_median_m", r.gapMedian);
            figures.add(name + "_close_share", r.closeShare);
            figures.add(name + "_overlap_share", r.overlapShare);
            figures.add(name + "_yaw_left_deg", r.leftYaw);
            figures.add(name + "_yaw_right_deg", r.rightYaw);
        }
        figures.add(name + "_collisions", count);
        figures.add(name + "_fell", r.fell ? 1 : 0);
        std::cerr << "feet: " << name << " " << r.from << "-" << r.to << " s: ";
        if (r.measured)
            std::cerr << "gap min " << r.gapMin << " m, median " << r.gapMedian << " m, boxes overlapping in "
                      << r.overlapShare * 100 << " % of the cycles, feet turned " << r.leftYaw
                      << " (left) and " << r.rightYaw << " (right) deg, ";
        std::cerr << count << " collision episodes (" << lines << " lines"
                  << (parts.empty() ? "" : ", " + parts) << ")" << (r.fell ? ", fell" : "")
                  << (r.sensed.empty() ? "" : ", fall sensed: " + r.sensed) << "\n";
    }
    figures.add("collisions", total);
    return held;
}

}  // namespace drill
