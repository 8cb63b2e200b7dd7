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
    int cycles;  // of 20 ms
    std::function<void(OurPlayer&)> command;
    bool withBall = false;
};

Vector ahead(float metres, float degrees) {
    const float radians = degrees * static_cast<float>(M_PI) / 180.0f;
    return Vector(start.x + metres * std::cos(radians), start.y + metres * std::sin(radians), 0.0f);
}

// The stance's gains as every caller gives them: hip yaw-pitch and ankle roll, the other joints.
constexpr int stanceHipAnkleGain = 10;  // percent
constexpr int stanceGain = 5;           // percent

void stance(OurPlayer& agent, int mode) {
    agent.reset->execute(mode, stanceHipAnkleGain, stanceGain);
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

// FEET_GETUPS: how many times each get-up case runs (1); FEET_WALKS=0 runs only the get-ups.
int getUpRepeats() {
    const char* text = std::getenv("FEET_GETUPS");
    return text != nullptr ? std::max(1, std::atoi(text)) : 1;
}
bool runWalks() {
    const char* text = std::getenv("FEET_WALKS");
    return text == nullptr || std::atoi(text) != 0;
}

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
    std::string sensed;                                 // the get-ups: the fall the world model sensed
    std::vector<std::pair<float, std::string>> stages;  // the get-ups: from when (game time) each ran
    std::vector<CollisionEpisode> episodes;             // the server's, since the last case ended
};

// The get-up's kind and stage, such as "back 4".
std::string stageName(const StandUp& s) {
    switch (s.type) {
    case AT_STANDUP_FRONT:
        return "front " + std::to_string(s.standUpFState);
    case AT_STANDUP_BACK:
        return "back " + std::to_string(s.standUpBState);
    case AT_FLIP:
        return "roll " + std::to_string(s.flipState);
    default:
        return "none";
    }
}

// The stage that ran at the time.
std::string stageAt(const FeetRecord& r, float time) {
    std::string stage = "before the get-up";
    for (const auto& [from, name] : r.stages) {
        if (from <= time)
            stage = name;
    }
    return stage;
}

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

// A fresh start at the start pose, the game clock at 0: every joint back towards 0, the robot
// moved there, a fresh arbiter and every skill at its start, the belief set to the truth.
void freshStart(Session& session, bool withBall) {
    // The game time starts again, so that the cases never reach the half's end.
    session.send(trainer::playMode("BeforeKickOff"));
    session.send(trainer::gameTime(0.0f));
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

// What the server's log gained since the last read.
class LogTail {
public:
    LogTail() {
        const char* folder = std::getenv("SIM_RUN_DIR");
        if (folder != nullptr)
            path = std::string(folder) + "/server.log";
    }
    std::vector<CollisionEpisode> newEpisodes() {
        std::ifstream in(path);
        in.seekg(static_cast<std::streamoff>(offset));
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // Only whole lines: a line the server is still writing is read next time.
        const std::size_t end = text.rfind('\n');
        if (end == std::string::npos)
            return {};
        offset += end + 1;
        return selfCollisionEpisodes(std::string_view(text).substr(0, end + 1));
    }

private:
    std::string path;
    std::size_t offset = 0;
};

constexpr int afterCycles = 25;  // standing still after a case, for the server to log its last lines

// The server's collision lines since the last case's end, and those of the case's last cycles.
void collect(Session& session, LogTail& log, FeetRecord& record) {
    session.run(afterCycles);
    for (const CollisionEpisode& e : log.newEpisodes()) {
        if (e.side == session.options().side && e.number == session.playerNumber())
            record.episodes.push_back(e);
    }
}

FeetRecord runCase(Session& session, LogTail& log, const FeetCase& c) {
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
    FeetRecord record = watch.done();
    collect(session, log, record);
    return record;
}

FeetRecord runGetUp(Session& session, LogTail& log, const GetUpCase& c) {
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
    // The get-up as the decision runs it ("fell" here: it did not stand), its stage in every cycle.
    const StandUp& standUp = *session.player().agent().standUp;
    watch.record.fell = getUp(session, getUpCycles, standCycles, true, nullptr, [&] {
                            const std::string stage = stageName(standUp);
                            if (watch.record.stages.empty() || watch.record.stages.back().second != stage)
                                watch.record.stages.emplace_back(session.field().environment().time(), stage);
                        }) < 0;
    FeetRecord record = watch.done();
    collect(session, log, record);
    return record;
}

}  // namespace

// Where each stance, gait and turn puts the feet, and whether they collide: each skill from the
// stance at (-5, 0) facing +x (the player believing the true pose), the feet's gap from the ground
// truth over it, and the server's own-collision lines the case added to the server log (in
// SIM_RUN_DIR, as drill.sh runs it); then the get-ups from the front, the back and either side.
// Limit: no skill's feet collide.
bool feetDrill(Session& session, Figures& figures) {
    if (std::getenv("SIM_RUN_DIR") == nullptr)
        throw DrillError(
            "the collisions come from the server log: run the drill through drill.sh (SIM_RUN_DIR)");
    session.open();
    session.send(trainer::playMode("PlayOn"));
    session.wake();
    LogTail log;
    log.newEpisodes();  // the server's start
    std::vector<std::pair<std::string, FeetRecord>> records;
    for (const FeetCase& c : runWalks() ? cases() : std::vector<FeetCase>{}) {
        records.emplace_back(c.name, runCase(session, log, c));
        std::cerr << "feet: " << c.name << " done\n";
    }
    const int repeats = getUpRepeats();
    for (int i = 0; i < repeats; ++i) {
        for (const GetUpCase& c : getUps)
            records.emplace_back(repeats == 1 ? std::string(c.name) : c.name + std::to_string(i + 1),
                                 runGetUp(session, log, c));
    }
    bool held = true;
    int total = 0;
    for (const auto& [name, r] : records) {
        int count = 0, lines = 0;
        std::string parts;
        for (const CollisionEpisode& e : r.episodes) {
            ++count;
            lines += e.lines;
            parts = e.parts;
            if (!r.stages.empty())
                std::cerr << "feet: " << name << " collision at " << e.start << " s (" << e.parts
                          << ") in the get-up's stage " << stageAt(r, e.start) << "\n";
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
