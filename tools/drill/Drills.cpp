/*
 * Keeps the fixed table that ties each drill's command-line name to its function, its time bound
 * and its one-line summary, and answers lookups on it. The command line's first argument goes
 * through findDrill; the entry found then supplies the function to run, the bound for the session
 * and the alarm, and the name printed with the figures. When the command line is rejected,
 * drills() supplies the names and summaries for the usage text. The table is constant and lives as
 * long as the program, so callers may keep the pointers and spans they get.
 */
#include "drill/Drills.h"

#include <array>

namespace drill {

namespace {

// The size must equal the number of entries. One entry too many does not compile, but one too few
// does: the spare element would have an empty name and a null function, which an empty name on the
// command line would select. The third value is in wall-clock seconds, and main adds 30 s of grace
// for its alarm, so "stand" with 90 is stopped at 120 s at the latest.
constexpr std::array<NamedDrill, 35> table = {{
    {"stand", standDrill, 90.0, "beams to its formation place and holds the stance 60 s"},
    {"localise", localiseDrill, 60.0, "placed at six poses, 3 s each: believed against true pose"},
    {"kick", kickDrill, 400.0,
     "ten standard kicks per foot at a ball ahead of the foot: distance, direction"},
    {"kick1", secondKickDrill, 200.0, "ten second kicks (right foot) in one run: distance, direction"},
    {"setplay", setPlayKickDrill, 300.0,
     "number 10's set-play kick as the decision plays it, the ball at its foot, ten times"},
    {"dive", diveDrill, 400.0,
     "five centre and five side dives each way, then the get-up: time down, end place"},
    {"keeper", keeperDrill, 600.0,
     "the goalkeeper against twenty shots from 5-10 m, then a ball at rest in its goal area: saves, dives"},
    {"kickoff", kickOffDrill, 200.0,
     "a whole team at its formation places before kick-off and after each goal"},
    {"playmodes", playModesDrill, 150.0, "a whole team while the trainer walks through every play mode"},
    {"getup", getupDrill, 400.0, "pushed onto its front and its back ten times each, stands up"},
    {"straight", straightDrill, 120.0, "forward, backward, left and right straight gaits, 10 s each"},
    // Searches take hours in real time: run them with --sync.
    {"search-forward", searchForwardDrill, 20000.0, "searches the forward gait's profile"},
    {"search-backward", searchBackwardDrill, 20000.0, "searches the backward gait's profile"},
    {"search-backward-torso", searchBackwardTorsoDrill, 20000.0, "searches the backward gait's torso"},
    {"search-sideways", searchSidewaysDrill, 20000.0, "searches the sideways gait's profile"},
    {"search-sideways-torso", searchSidewaysTorsoDrill, 20000.0, "searches the sideways gait's torso"},
    {"dribble", dribbleDrill, 120.0,
     "60 s of dribbling from 1 m behind the ball at the centre towards the goal"},
    {"team", teamDrill, 300.0,
     "a team of eleven: 60 s of play on from the kick-off, then own free kicks: team talk, falls, answers"},
    // Two halves of 300 s of game time; with 22 players the server ran at 0.6x real time (1050 s).
    {"match", matchDrill, 2400.0,
     "our team against our team, a whole game with the server's own kick-offs: goals, falls, answers, CPU"},
    {"feet", feetDrill, 1800.0,
     "each stance, gait, turn and get-up from the stance: the feet's gap and the server's own-collisions"},
    {"backside", backsideDrill, 480.0,
     "steering walks 3 m backward, left and right, twice each: time, error, falls"},
    {"search-omniback", searchOmniBackDrill, 20000.0, "searches the backward steering walk's turn"},
    {"search-omniside", searchOmniSideDrill, 40000.0, "searches the sideways steering walk's turn"},
    {"walk", walkDrill, 900.0,
     "walks from (-10, 0) to the centre and stops, five runs at each caller's speed"},
    {"walkto", walkToDrill, 400.0, "walks to points 3 m away at 45, 90 and 180 degrees off, three runs each"},
    {"search-omniwalk", walkSearchDrill, 20000.0, "searches the forward steering walk's profile (sync mode)"},
    {"walk-falls", walkFallsDrill, 20000.0,
     "many full-speed 10 m walks of one profile: falls and where (sync mode)"},
    {"turn", turnDrill, 90.0, "turns on the spot from the stance to face 90, 180 and -90 degrees off"},
    {"tab", tabDrill, 90.0, "turns around the ball 0.2 m ahead to face 90, 180 and -90 degrees off"},
    {"turn-search", turnSearchDrill, 3600.0,
     "searches the turn's profile on the turn drill's trials (--sync)"},
    {"tab-search", tabSearchDrill, 3600.0,
     "searches the profile of turning around the ball on the tab drill's trials (--sync)"},
    {"planner", plannerDrill, 3600.0, "walks through the planner to 24 targets around it: plan, time, falls"},
    {"approach", approachDrill, 1800.0,
     "goes to a kicking position at nine ball places and kicks: time, kick, falls"},
    {"kickoff-search", kickOffPlaceSearch, 20000.0,
     "searches the kick-off taker's start place and step by own kick-offs that move the ball"},
    {"creep", creepDrill, 900.0,
     "creeps up to a ball behind it or far off: starts the approach again and reaches the ball"},
}};

}  // namespace

// A view, not a copy: the order of the entries above is the order in which the usage text lists
// them.
std::span<const NamedDrill> drills() { return table; }

// Returns a pointer into the table, which the caller must not free.
const NamedDrill* findDrill(std::string_view name) {
    // Bound by reference because the address is returned; a copy would be gone after the loop.
    for (const NamedDrill& drill : table) {
        // The whole name must match, case included: "kick" does not find "kick1". With duplicate
        // names the first entry wins.
        if (drill.name == name)
            return &drill;
    }
    // An unknown name is an ordinary result here, not an error: main tests for null before it uses
    // the entry, prints the usage and exits with 2.
    return nullptr;
}

}  // namespace drill
