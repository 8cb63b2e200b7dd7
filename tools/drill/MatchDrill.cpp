#include "drill/Drills.h"
#include "drill/LastTouch.h"
#include "drill/MatchTrack.h"
#include "drill/Measure.h"
#include "drill/OwnSkills.h"
#include "drill/PlayerCost.h"
#include "drill/Team.h"
#include "drill/TeamTap.h"

#include "Agent/StartValues.h"
#include "Decision/Decision.h"
#include "Utilities/Config.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace drill {

namespace {

constexpr int teamSize = 11;
constexpr std::array<TeamSide, 2> sides = {SIDE_LEFT, SIDE_RIGHT};
constexpr std::string_view rightTeam = "Mirror";
// The right team runs from a folder of its own, so that the two teams' players of one number do
// not write the same ./Logs/Agent<c>.log: it holds a link to the configuration and its Logs/.
constexpr std::string_view rightFolder = "Logs/match-right";
constexpr double joinSeconds = 10.0;
constexpr int joinGapMs = 500;  // two robots joining in the same server frame hang the server
constexpr int followMs = 100;
constexpr int cycleMs = 20;  // the server's cycle
// Wall-clock seconds a kick-off may take to come by itself (the server waits 30 s by default).
constexpr double kickOffWaitSeconds = 90.0;
constexpr double minute = 60.0;                     // s
constexpr auto quitWait = std::chrono::seconds(5);  // for the players to end once their links close
constexpr double microsecondsPerSecond = 1e6;
constexpr double cpuGoalMicroseconds = 50.0;  // median CPU per answered cycle
// A kick-off is taken when the ball moves this far within this much game time of it.
constexpr double kickOffMovedMetres = 0.1;
constexpr float kickOffSeconds = 5.0f;

const char* sideName(TeamSide side) { return side == SIDE_LEFT ? "left" : "right"; }

// What the ground truth shows over the game: the goals and who touched the ball last before
// each, and every robot's falls.
class MatchWatch {
public:
    explicit MatchWatch(Session& s) : session(s) {}

    void sample() {
        const Environment& env = session.field().environment();
        const std::optional<BallPosition> ball = session.field().ball();
        std::array<std::array<std::optional<TorsoPose>, teamSize + 1>, 2> torsos;
        for (const TeamSide side : sides) {
            for (int n = 1; n <= teamSize; ++n)
                torsos[side][n] = session.field().torso(side, n);
        }
        std::optional<LastTouch::Robot> nearest;
        for (const TeamSide side : sides) {
            for (int n = 1; n <= teamSize; ++n) {
                const std::optional<TorsoPose>& torso = torsos[side][n];
                if (!torso)
                    continue;
                const bool down = fallen(*torso);
                if (down && !lying[side][n])
                    ++falls[side][n];
                lying[side][n] = down;
                const float distance = ball ? std::hypot(torso->x - ball->x, torso->y - ball->y) : 0.0f;
                if (ball && (!nearest || distance < nearest->distance))
                    nearest = LastTouch::Robot{side, n, distance};
                track.add(side, n, trackSample(env, *torso, side, n, torsos, ball));
            }
        }
        if (ball)
            touch.see(env.time(), *ball, nearest);
        const std::string_view mode = env.playModeName();
        if (mode != lastMode) {
            if (mode == "Goal_Left" || mode == "Goal_Right")
                goal(mode == "Goal_Left" ? SIDE_LEFT : SIDE_RIGHT, env.time());
            if ((mode == "KickOff_Left" || mode == "KickOff_Right") && ball) {
                kickOff = KickOff{mode == "KickOff_Left" ? SIDE_LEFT : SIDE_RIGHT, env.time(), *ball, false};
                ++kickOffs[kickOff->side];
            }
            lastMode = mode;
        }
        // A kick-off is taken when the ball moves within a few seconds of it.
        if (kickOff && ball) {
            kickOff->moved = kickOff->moved || std::hypot(ball->x - kickOff->at.x, ball->y - kickOff->at.y) >
                                                   kickOffMovedMetres;
            if (env.time() - kickOff->start > kickOffSeconds) {
                kickOffsTaken[kickOff->side] += kickOff->moved ? 1 : 0;
                kickOff.reset();
            }
        }
    }

    std::array<int, 2> goals{};
    std::array<int, 2> ownGoals{};  // by the side of the player that put the ball into its own goal
    int toucherUnknown = 0;         // goals without a touch seen since the last goal
    std::array<std::array<int, teamSize + 1>, 2> falls{};
    std::array<int, 2> kickOffs{};       // by the side that kicks off
    std::array<int, 2> kickOffsTaken{};  // the ball moved within kickOffSeconds
    MatchTrack track;

private:
    struct KickOff {
        TeamSide side;
        float start;      // s of game time
        BallPosition at;  // where the ball lay
        bool moved;
    };
    std::optional<KickOff> kickOff;  // followed for its first seconds

    static MatchTrack::Sample
    trackSample(const Environment& env, const TorsoPose& torso, TeamSide side, int number,
                const std::array<std::array<std::optional<TorsoPose>, teamSize + 1>, 2>& all,
                const std::optional<BallPosition>& ball) {
        MatchTrack::Sample s;
        s.time = env.time();
        s.x = torso.x;
        s.y = torso.y;
        s.heading = torso.heading;
        s.down = fallen(torso);
        s.ball = ball ? std::hypot(torso.x - ball->x, torso.y - ball->y) : -1.0f;
        s.playMode = env.playModeName();
        for (const TeamSide other : sides) {
            for (int n = 1; n <= teamSize; ++n) {
                if ((other == side && n == number) || !all[other][n])
                    continue;
                const float d = std::hypot(all[other][n]->x - torso.x, all[other][n]->y - torso.y);
                if (s.nearest < 0 || d < s.nearest) {
                    s.nearest = d;
                    s.nearestSide = other;
                    s.nearestNumber = n;
                }
            }
        }
        return s;
    }

    void goal(TeamSide scorer, float time) {
        ++goals[scorer];
        std::cerr << "match: goal " << sideName(scorer) << " at " << time << " s, last touch ";
        if (const std::optional<LastTouch::Robot>& toucher = touch.toucher()) {
            std::cerr << sideName(toucher->side) << " " << toucher->number << "\n";
            if (toucher->side != scorer)
                ++ownGoals[toucher->side];
        } else {
            std::cerr << "not seen\n";
            ++toucherUnknown;
        }
        touch.reset();
    }

    Session& session;
    std::string lastMode;
    LastTouch touch;
    std::array<std::array<bool, teamSize + 1>, 2> lying{};
};

// The right team's working folder, with the configuration linked in.
std::string rightTeamFolder() {
    namespace fs = std::filesystem;
    const fs::path folder(rightFolder);
    std::error_code error;
    fs::create_directories(folder / "Logs", error);
    if (!error && !fs::exists(folder / "Configs"))
        fs::create_directory_symlink(fs::absolute("Configs"), folder / "Configs", error);
    if (error)
        throw DrillError("cannot prepare " + folder.string() + ": " + error.message());
    return folder.string();
}

template <typename Pass>
void awaitRobot(Session& session, TeamSide side, int number, Pass&& pass) {
    const double until = session.elapsedSeconds() + joinSeconds;
    while (!session.field().torso(side, number)) {
        if (session.elapsedSeconds() > until)
            throw DrillError(std::string("the ") + sideName(side) + " player " + std::to_string(number) +
                             " did not appear in the scene");
        pass(followMs);
    }
}

// The drill's own player decides as a shipped agent does.
void decide(OurPlayer& agent) { agent.de->decision(); }

// MATCH_OWN: the uniform number of the left team's player that the drill plays itself, deciding
// as in a game, so that it can say which skill ran when that player fell; 0 (the default): none.
// Its robot type is the configured one, which must be the number's in the team table.
int ownPlayerNumber(const std::array<int, teamSize + 1>& types) {
    const char* text = std::getenv("MATCH_OWN");
    const int number = text != nullptr ? std::atoi(text) : 0;
    if (number == 0)
        return 0;
    if (number < 1 || number > teamSize)
        throw DrillError("MATCH_OWN names no uniform number of the team");
    if (types[number] != config["Agent"]["Public"]["Type"].asInt())
        throw DrillError("MATCH_OWN " + std::to_string(number) +
                         " plays another robot type than the configured one, the drill player's");
    return number;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The server's log, when it runs in a folder of its own (SIM_RUN_DIR, as drill.sh sets it).
std::vector<CollisionEpisode> serverLogEpisodes() {
    const char* folder = std::getenv("SIM_RUN_DIR");
    if (folder == nullptr)
        return {};
    return selfCollisionEpisodes(readAll(std::string(folder) + "/server.log"));
}

void describe(std::ostream& out, const std::optional<MatchTrack::Context>& c) {
    if (!c) {
        out << "not in the scene before";
        return;
    }
    out << "at (" << c->at.x << ", " << c->at.y << ") facing " << c->at.heading << " in " << c->at.playMode
        << (c->at.down ? ", lying" : ", standing");
    if (!c->at.down && c->standingFor >= 0)
        out << " for " << c->standingFor << " s";
    out << ", moved " << c->moved << " m and turned " << c->turned << " deg in the last second, ball ";
    if (c->at.ball >= 0)
        out << c->at.ball << " m";
    else
        out << "not seen";
    if (c->nearestMin >= 0)
        out << ", nearest robot " << sideName(c->nearestSide) << " " << c->nearestNumber << " at "
            << c->nearestMin << " m";
}

// Each fall and own-collision of the drill's own player with the skill it ran.
void reportOwn(const MatchTrack& track, int own, const OwnSkills& skills,
               const std::vector<CollisionEpisode>& episodes) {
    for (const MatchTrack::Fall& fall : track.falls()) {
        if (fall.side != SIDE_LEFT || fall.number != own)
            continue;
        const std::optional<MatchTrack::Context> context = track.before(fall.side, fall.number, fall.time);
        std::cerr << "match: own player " << own << " fell at " << fall.time << " s running "
                  << skills.before(context ? context->at.time : fall.time) << "\n";
    }
    for (const CollisionEpisode& e : episodes) {
        if (e.side == SIDE_LEFT && e.number == own)
            std::cerr << "match: own player " << own << " self collision at " << e.start << " s running "
                      << skills.before(e.start) << "\n";
    }
}

// A line on standard error for each fall and each episode of a robot's own parts colliding, with
// what the robot was doing, and the falls counted by their cause.
void reportFalls(const MatchTrack& track, Figures& figures, int own, const OwnSkills& ownSkills) {
    const std::vector<CollisionEpisode> episodes = serverLogEpisodes();
    if (own > 0)
        reportOwn(track, own, ownSkills, episodes);
    std::map<FallCause, int> causes;
    int contactWithLying = 0;
    for (const MatchTrack::Fall& fall : track.falls()) {
        const std::optional<MatchTrack::Context> context = track.before(fall.side, fall.number, fall.time);
        const FallCause cause = fallCause(fall, context, episodes);
        ++causes[cause];
        std::cerr << "match: fall " << sideName(fall.side) << " " << fall.number << " at " << fall.time
                  << " s, " << fallCauseName(cause) << ": ";
        describe(std::cerr, context);
        if (cause == FallCause::contact) {
            // Whether it ran into a robot that lay, or fell with one that stood.
            const std::optional<MatchTrack::Context> other =
                track.before(context->nearestSide, context->nearestNumber, fall.time);
            const bool lying = other && other->at.down;
            contactWithLying += lying ? 1 : 0;
            std::cerr << (lying ? ", which lay" : ", which stood");
        }
        std::cerr << "\n";
    }
    int lines = 0;
    int endingInFall = 0;
    for (const CollisionEpisode& e : episodes) {
        lines += e.lines;
        std::optional<float> fellAfter;
        for (const MatchTrack::Fall& fall : track.falls()) {
            if (fall.side == e.side && fall.number == e.number && fall.time >= e.start &&
                fall.time <= e.start + ownFeetBefore) {
                fellAfter = fall.time - e.start;
                break;
            }
        }
        if (fellAfter)
            ++endingInFall;
        std::cerr << "match: self collision " << sideName(e.side) << " " << e.number << " at " << e.start
                  << " s for " << e.end - e.start << " s (" << e.parts << "): ";
        describe(std::cerr, track.before(e.side, e.number, e.start));
        if (fellAfter)
            std::cerr << "; fell " << *fellAfter << " s after it began\n";
        else
            std::cerr << "; no fall within " << ownFeetBefore << " s\n";
    }
    figures.add("self_collisions", lines);
    figures.add("self_collision_episodes", static_cast<int>(episodes.size()));
    figures.add("self_collisions_falling", endingInFall);
    for (const FallCause cause : {FallCause::ownFeet, FallCause::contact, FallCause::afterGetUp,
                                  FallCause::turning, FallCause::walking, FallCause::standing})
        figures.add("falls_" + std::string(fallCauseName(cause)), causes[cause]);
    figures.add("falls_contact_lying", contactWithLying);
    figures.add("standing_in_contact_share", track.standingNearShare(contactDistance));
}

}  // namespace

// Our team against our team: eleven shipped agents on each side (the left one of the configured
// team, the right one "Mirror", both with the robot types of the team table), every link through
// a tap of its team, two halves with the server's own kick-offs, to the end of the game. Figures:
// goals and own goals per side, the kick-offs of each side and those taken (the ball moved 0.1 m
// within 5 s), falls, answers, messages carrying a number that is not finite, each player's CPU
// time per answered cycle beside its think cycle's own timer. Limits: every player plays to the
// end, answers every server message and sends only finite numbers.
bool matchDrill(Session& session, Figures& figures) {
    if (session.options().sync)
        throw DrillError("the shipped agents send no (syn): the match needs a real-time server");
    session.openWatching();
    const Options& options = session.options();
    const std::array<std::string, 2> teams = {readTeamName(), std::string(rightTeam)};
    const std::array<std::string, 2> folders = {".", rightTeamFolder()};
    std::array<std::unique_ptr<TeamTap>, 2> taps;
    for (const TeamSide side : sides) {
        const int port = options.tapPort == 0 ? 0 : options.tapPort + side;
        const std::string record =
            options.recordDir.empty() ? std::string() : options.recordDir + "/" + sideName(side) + "-";
        taps[side] = std::make_unique<TeamTap>(options.host, options.agentPort, port, record);
    }
    const std::array<int, teamSize + 1> types = teamTypes();
    const int own = ownPlayerNumber(types);
    std::array<std::array<pid_t, teamSize + 1>, 2> pids{};
    // Time passes for the drill's own player too once it plays: it answers every server message.
    const auto pass = [&](int ms) {
        if (!session.hasPlayer()) {
            session.watch(ms);
            return;
        }
        for (int cycle = 0; cycle < ms / cycleMs; ++cycle)
            session.step(decide);
    };
    // The team that joins first plays on the left.
    for (int n = 1; n <= teamSize; ++n) {
        for (const TeamSide side : sides) {
            if (side == SIDE_LEFT && n == own) {
                session.join(std::nullopt, n, taps[side]->port());
            } else {
                pids[side][n] =
                    session.startAgent(teams[side], n, types[n], taps[side]->port(), folders[side]);
                awaitRobot(session, side, n, pass);
            }
            pass(joinGapMs);
        }
    }

    MatchWatch watch(session);
    OwnSkills ownSkills;
    const Environment& env = session.field().environment();
    double waitingSince = session.elapsedSeconds();
    while (env.playModeName() != "GameOver") {
        if (env.playModeName() != "BeforeKickOff")
            waitingSince = session.elapsedSeconds();
        else if (session.elapsedSeconds() - waitingSince > kickOffWaitSeconds)
            throw DrillError("no kick-off came by itself: the server needs SIM_AUTO_KICKOFF=1");
        if (session.hasPlayer()) {
            session.step(decide);
            ownSkills.see(env.time(), session.player().agent());
        } else {
            session.watch(followMs);
        }
        watch.sample();
    }
    const double gameSeconds = env.time();

    // The players' costs, read while they still run.
    int ended = 0;
    std::vector<TeamTap::Answers> all;
    Samples cpu;
    std::array<std::map<int, TeamTap::Answers>, 2> byNumber;
    for (const TeamSide side : sides) {
        for (const TeamTap::Answers& a : taps[side]->answers()) {
            all.push_back(a);
            byNumber[side][a.number] = a;
        }
        for (int n = 1; n <= teamSize; ++n) {
            if (side == SIDE_LEFT && n == own)
                continue;  // plays in this process
            if (!session.processes().running(pids[side][n])) {
                ++ended;
                continue;
            }
            const std::optional<double> seconds = cpuSecondsOf(pids[side][n]);
            const long cycles = byNumber[side][n].answers;
            if (seconds && cycles > 0)
                cpu.add(*seconds * microsecondsPerSecond / static_cast<double>(cycles));
        }
    }
    const TeamTap::Tally answers = TeamTap::tally(all);

    // Closed links end the players, each logging its think cycle's timer.
    for (std::unique_ptr<TeamTap>& tap : taps)
        tap.reset();
    const auto quitBy = std::chrono::steady_clock::now() + quitWait;
    for (const TeamSide side : sides) {
        for (int n = 1; n <= teamSize; ++n) {
            while (session.processes().running(pids[side][n]) && std::chrono::steady_clock::now() < quitBy)
                session.watch(followMs);
        }
    }
    Samples thinkMean;
    Samples thinkLongest;
    double fallsWorst = 0;
    int falls = 0;
    const double minutes = gameSeconds / minute;
    for (const TeamSide side : sides) {
        for (int n = 1; n <= teamSize; ++n) {
            const std::string log = folders[side] + "/Logs/Agent" + static_cast<char>('0' + n) + ".log";
            const std::optional<ThinkCycle> think = thinkCycleOf(readAll(log));
            if (think) {
                thinkMean.add(think->meanMicroseconds);
                thinkLongest.add(think->longestMicroseconds);
            }
            const TeamTap::Answers& a = byNumber[side][n];
            std::cerr << "match: " << sideName(side) << " " << n << ": falls " << watch.falls[side][n]
                      << ", answers " << a.answers << " of " << a.messages << ", late " << a.late
                      << ", non-finite " << a.nonFinite << (a.open ? "" : ", link closed") << ", think "
                      << (think ? std::to_string(think->meanMicroseconds) + " us mean, " +
                                      std::to_string(think->longestMicroseconds) + " us longest"
                                : std::string("not logged"))
                      << "\n";
            falls += watch.falls[side][n];
            if (minutes > 0)
                fallsWorst = std::max(fallsWorst, watch.falls[side][n] / minutes);
        }
    }

    figures.add("players", answers.players);
    figures.add("game_s", gameSeconds);
    figures.add("goals_left", watch.goals[SIDE_LEFT]);
    figures.add("goals_right", watch.goals[SIDE_RIGHT]);
    figures.add("own_goals_left", watch.ownGoals[SIDE_LEFT]);
    figures.add("own_goals_right", watch.ownGoals[SIDE_RIGHT]);
    figures.add("goals_toucher_unknown", watch.toucherUnknown);
    figures.add("kickoffs_left", watch.kickOffs[SIDE_LEFT]);
    figures.add("kickoffs_left_taken", watch.kickOffsTaken[SIDE_LEFT]);
    figures.add("kickoffs_right", watch.kickOffs[SIDE_RIGHT]);
    figures.add("kickoffs_right_taken", watch.kickOffsTaken[SIDE_RIGHT]);
    figures.add("falls", falls);
    figures.add("falls_per_player_min", minutes > 0 ? falls / (2.0 * teamSize * minutes) : 0.0);
    figures.add("falls_worst_player_per_min", fallsWorst);
    figures.add("server_messages", static_cast<int>(answers.messages));
    figures.add("unanswered", static_cast<int>(answers.unanswered));
    figures.add("stopped_answering", answers.stopped);
    figures.add("late_share", answers.lateShare());
    figures.add("ended", ended);
    figures.add("player_messages", static_cast<int>(answers.answers));
    figures.add("nonfinite_messages", static_cast<int>(answers.nonFinite));
    figures.add("cpu_players", static_cast<int>(cpu.size()));
    figures.add("cpu_us_per_cycle_median", cpu.median());
    figures.add("cpu_us_per_cycle_worst", cpu.worst());
    figures.add("think_players", static_cast<int>(thinkMean.size()));
    figures.add("think_mean_us_median", thinkMean.median());
    figures.add("think_longest_us_worst", thinkLongest.worst());
    reportFalls(watch.track, figures, own, ownSkills);
    figures.add("goal_met", cpu.size() > 0 && cpu.median() <= cpuGoalMicroseconds ? 1 : 0);
    return answers.players == 2 * teamSize && ended == 0 && answers.stopped == 0 && answers.nonFinite == 0;
}

}  // namespace drill
