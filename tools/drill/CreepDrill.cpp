#include "drill/BeliefWait.h"
#include "drill/Drills.h"
#include "drill/Measure.h"
#include "drill/SkillSteps.h"
#include "drill/Trainer.h"

#include "AdvancedAction/GoToKick.h"
#include "AdvancedAction/GoToPoint.h"
#include "Agent/OurPlayer.h"
#include "BasicAction/SeeBall.h"
#include "Decision/Actions.h"
#include "WorldModel/WorldModel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

namespace drill {

namespace {

constexpr Pose start{-5.0f, 0.0f, 0.0f};
const Vector goal(15.0f, 0.0f, 0.0f);  // the kick's target
constexpr float ballRadius = 0.042f;   // m

// Where the ball lies from the robot (its frame: x ahead, y to its left, m) when the creep begins:
// five places behind it, then one more than 1 m off ahead to its left.
struct Place {
    float ahead, left;
};
constexpr std::array<Place, 6> places = {{
    {-0.3f, 0.0f},
    {-0.5f, 0.15f},
    {-0.4f, -0.2f},
    {-0.7f, 0.1f},
    {-0.9f, -0.1f},
    {0.8f, 0.95f},
}};
constexpr int behindPlaces = 5;

constexpr int seeBallCycles = 25;      // for the ball to be seen before the creep starts
constexpr float limitSeconds = 60.0f;  // of game time
constexpr float reachedBall = 0.35f;   // m, torso to ball on the ground: the approach got there
constexpr int beliefCycles = 250;
constexpr int stanceCycles = 100;
constexpr int getUpCycles = 1000;
constexpr int standCycles = 25;
constexpr int creepState = 30;
constexpr double kickedMetres = 1.0;  // the ball went this far from where the kick state found it

BallPosition ball(const Session& session) {
    const std::optional<BallPosition> b = session.field().ball();
    if (!b)
        throw DrillError("the scene does not show the ball");
    return *b;
}

struct Outcome {
    std::string states = "30";  // the approach-and-kick states it went through
    int restarts = 0;           // from the creep or the kick back to the approach
    bool reached = false;
    double kickSeconds = -1;
    int falls = 0;
    bool lying = false;
};

Outcome creep(Session& session, const Place& place) {
    session.send(trainer::gameTime(0.0f));
    session.send(trainer::playMode("BeforeKickOff"));
    standAt(session, start, stanceCycles);
    session.send(trainer::playMode("PlayOn"));
    session.send(trainer::placeBall(start.x + place.ahead, start.y + place.left, ballRadius));
    OurPlayer& agent = session.player().agent();
    agent.resetAllVars();
    agent.actions->preAction = true;
    for (int i = 0; i < seeBallCycles; ++i)
        session.step([](OurPlayer& a) { a.seeBall->SeeAll(); });
    awaitBelief(session, beliefCycles);

    // As when an approach that walked fast has just turned around the ball and taken the stance,
    // the ball last seen where it lies (the level head scan does not see a ball close behind).
    const BallPosition lies = ball(session);
    agent.WM->ball->setGlobalPosition(Vector(lies.x, lies.y, ballRadius));
    agent.WM->ball->setLastTimeSeen(agent.WM->gameTime);
    GoToKick::GTKstate = creepState;
    GoToPoint::b = true;
    agent.goToPoint->st = 1;

    Outcome out;
    int last = creepState;
    BallPosition kickFrom = lies;
    bool kicking = false;  // the kick state has begun
    const float begin = agent.WM->gameTime;
    while (agent.WM->gameTime - begin < limitSeconds) {
        bool kicked = false;
        session.step([&](OurPlayer& a) {
            a.seeBall->SeeAll();
            kicked = a.goToKick->execute(goal);
        });
        const int now = GoToKick::GTKstate;
        if (now != last) {
            out.restarts += now == 1 && (last == creepState || last == 3) ? 1 : 0;
            out.states += (out.states.empty() ? "" : ">") + std::to_string(now);
            if (now == 3) {
                kickFrom = ball(session);
                kicking = true;
            }
            last = now;
        }
        const BallPosition b = ball(session);
        // The kick sends the ball away before it reports done, and the kick state then starts the
        // approach again: a kick is also the ball gone far from where the kick state found it.
        if (kicking && last != 3 && std::hypot(b.x - kickFrom.x, b.y - kickFrom.y) > kickedMetres)
            kicked = true;
        const Pose self = session.truePose();
        if (out.restarts > 0 && std::hypot(self.x - b.x, self.y - b.y) < reachedBall)
            out.reached = true;
        if (fallen(session.torso())) {
            ++out.falls;
            if (getUp(session, getUpCycles, standCycles, true) < 0) {
                out.lying = true;
                return out;
            }
            agent.resetAllVars();
        }
        if (kicked) {
            out.kickSeconds = agent.WM->gameTime - begin;
            break;
        }
    }
    return out;
}

}  // namespace

// The creep up to the ball begins with the ball behind the robot (five places) or more than 1 m off
// ahead (one): it must start the approach again, and the approach must reach the ball rather than
// arrive at once where it stands. For each place: the states, the restarts, whether the robot came
// within 0.35 m of the ball after a restart, the time to a kick, falls. Limit: every run ends in a
// kick or reaches the ball, none lies.
bool creepDrill(Session& session, Figures& figures) {
    session.open(start);
    int ended = 0, behindEnded = 0, falls = 0;
    for (std::size_t i = 0; i < places.size(); ++i) {
        const Outcome out = creep(session, places[i]);
        char text[96];
        std::snprintf(text, sizeof text, "%s/%d/%s/%s", out.states.c_str(), out.restarts,
                      out.reached ? "reached" : "not_reached",
                      out.lying              ? "lying"
                      : out.kickSeconds >= 0 ? "kick"
                                             : "no_kick");
        std::string value = text;
        if (out.kickSeconds >= 0) {
            std::snprintf(text, sizeof text, "/%.1fs", out.kickSeconds);
            value += text;
        }
        if (out.falls > 0)
            value += "/fell" + std::to_string(out.falls);
        std::snprintf(text, sizeof text, "b%02d_%02d", static_cast<int>(std::lround(places[i].ahead * 10)),
                      static_cast<int>(std::lround(places[i].left * 10)));
        figures.add(text, value);
        const bool good = !out.lying && (out.kickSeconds >= 0 || out.reached);
        ended += good ? 1 : 0;
        behindEnded += good && static_cast<int>(i) < behindPlaces ? 1 : 0;
        falls += out.falls;
    }
    figures.add("behind_ended", behindEnded);
    figures.add("ended", ended);
    figures.add("runs", static_cast<int>(places.size()));
    figures.add("falls", falls);
    return ended == static_cast<int>(places.size());
}

}  // namespace drill
