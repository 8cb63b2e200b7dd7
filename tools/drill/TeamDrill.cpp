#include "drill/Drills.h"
#include "drill/Measure.h"
#include "drill/TalkTally.h"
#include "drill/Team.h"
#include "drill/TeamTap.h"
#include "drill/Trainer.h"

#include "Utilities/Config.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace drill {

namespace {

constexpr int teamSize = 11;
constexpr int goalkeeper = 1;  // takes no part in the team talk
constexpr double joinSeconds = 10.0;
constexpr int joinGapMs = 500;          // two robots joining in the same server frame hang the server
constexpr int settleMs = 3000;          // the beams and the stance before the kick-off
constexpr double kickOffSeconds = 2.0;  // s of game time before the trainer calls play on
constexpr double playOnSeconds = 60.0;  // s of game time
constexpr double minute = 60.0;         // s
constexpr int followMs = 100;

// The own set play in which every field player runs its role, at these ball places (field frame,
// m), each for setPlaySeconds after the trainer has put the team back at its start places.
constexpr std::array<std::pair<float, float>, 4> setPlayBalls = {
    {{-8.0f, 3.0f}, {-12.5f, -1.5f}, {-3.0f, -6.0f}, {4.0f, 2.0f}}};
constexpr double setPlaySeconds = 5.0;
constexpr int placedMs = 1000;        // for the moved robots to drop and stand
constexpr float ballHeight = 0.042f;  // m
constexpr float placeHeight = 0.4f;   // m, the torso's height the trainer places it at

constexpr double lateLimit = 0.01;  // share of server messages sent on before the answer to the one before

long cycleOf(double gameTime) { return std::lround(gameTime / TeamTap::cycleSeconds); }

// What the ground truth shows of the team while a stretch of the game runs.
class TeamWatch {
public:
    explicit TeamWatch(Session& s) : session(s) {}

    // Follows the monitor until the game time has advanced by seconds, sampling every message.
    void run(double seconds) {
        const double until = session.field().environment().time() + seconds;
        while (session.field().environment().time() < until) {
            session.watch(followMs);
            sample();
        }
    }
    long falls = 0;
    std::map<long, int> nearest;  // game cycle -> the field player nearest to the ball

private:
    void sample() {
        const std::optional<BallPosition> ball = session.field().ball();
        if (!ball)
            return;
        float best = std::numeric_limits<float>::max();
        int who = 0;
        for (int n = 1; n <= teamSize; ++n) {
            const std::optional<TorsoPose> torso = session.field().torso(SIDE_LEFT, n);
            if (!torso)
                continue;
            const bool down = fallen(*torso);
            if (down && !lying[n - 1])
                ++falls;
            lying[n - 1] = down;
            const float distance = std::hypot(torso->x - ball->x, torso->y - ball->y);
            if (n != goalkeeper && distance < best) {
                best = distance;
                who = n;
            }
        }
        if (who != 0)
            nearest[cycleOf(session.field().environment().time())] = who;
    }

    Session& session;
    std::array<bool, teamSize> lying{};
};

void addTalk(Figures& figures, const std::string& prefix, const TalkTally& t) {
    figures.add(prefix + "cycles", static_cast<int>(t.cycles));
    figures.add(prefix + "claim_cycles", static_cast<int>(t.claimCycles));
    figures.add(prefix + "claimants_per_claim_cycle", t.claimantsPerClaimCycle());
    figures.add(prefix + "at_most_one_share", t.atMostOneShare());
    figures.add(prefix + "owner_is_nearest_share", t.agreement());
}

}  // namespace

// A whole team of ours, the shipped agent eleven times with the team scripts' robot types, on an
// otherwise empty field, every player's link passing through the drill's tap. The kick-off, then
// 60 s of play on; then the own free kick, in which the field players run their roles and talk,
// at four ball places, 5 s each, the team put back at its start places before each. Figures, per
// stretch: claimants per cycle and whether a lone claimant is the field player truly nearest to
// the ball; falls per minute of play on; every player's answers. Limit: all eleven play, and
// every player answers every server message, late (after the server's next one) for at most 1%.
bool teamDrill(Session& session, Figures& figures) {
    session.openWatching();
    const Options& options = session.options();
    TeamTap tap(options.host, options.agentPort, options.tapPort,
                options.recordDir.empty() ? std::string() : options.recordDir + "/left-");
    const std::string team = config["Agent"]["Public"]["TeamName"].asString();
    const std::array<int, teamSize + 1> types = teamTypes();
    for (int number = 1; number <= teamSize; ++number) {
        session.startAgent(team, number, types[number], tap.port());
        session.awaitRobot(number, joinSeconds);
        session.watch(joinGapMs);
    }
    session.watch(settleMs);

    TeamWatch watch(session);
    session.send(trainer::playMode("KickOff_Left"));
    watch.run(kickOffSeconds);
    session.send(trainer::playMode("PlayOn"));
    const long playOnFirst = cycleOf(session.field().environment().time());
    watch.run(playOnSeconds);
    const long playOnLast = cycleOf(session.field().environment().time());
    const long playOnFalls = watch.falls;

    TalkTally setPlays;
    for (const auto& [bx, by] : setPlayBalls) {
        session.send(trainer::playMode("PlayOn"));
        session.send(trainer::placeBall(bx, by, ballHeight));
        for (int n = 1; n <= teamSize; ++n) {
            const ConfigValue& start = config["Formation"]["Beam"]["p" + std::to_string(n)];
            session.send(trainer::moveAgent(SIDE_LEFT, n, start[0].asFloat(), start[1].asFloat(), placeHeight,
                                            start[2].asFloat()));
        }
        session.watch(placedMs);
        session.send(trainer::playMode("free_kick_left"));
        session.watch(followMs);
        const long first = cycleOf(session.field().environment().time());
        watch.run(setPlaySeconds);
        setPlays.add(
            tallyTalk(tap.claims(), watch.nearest, first, cycleOf(session.field().environment().time())));
    }

    addTalk(figures, "playon_", tallyTalk(tap.claims(), watch.nearest, playOnFirst, playOnLast));
    figures.add("playon_falls_per_min",
                playOnFalls * minute / ((playOnLast - playOnFirst + 1) * TeamTap::cycleSeconds));
    addTalk(figures, "setplay_", setPlays);

    const TeamTap::Tally answers = TeamTap::tally(tap.answers());
    figures.add("players", answers.players);
    figures.add("server_messages", static_cast<int>(answers.messages));
    figures.add("unanswered", static_cast<int>(answers.unanswered));
    figures.add("late_share", answers.lateShare());
    return answers.players == teamSize && answers.stopped == 0 && answers.lateShare() <= lateLimit;
}

}  // namespace drill
