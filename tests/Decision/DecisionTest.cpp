// The per-cycle decision on the body stand-in: the play modes, what each player runs in them, the
// set-play wait, the kick-off and the get-up. The head scan and the separate beam are faked
// through the link seams (the beam on a real link has its own test).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BasicAction/Kick.h"
#include "BasicAction/Walk.h"
#include "Decision/Actions.h"
#include "Decision/Decision.h"
#include "Support/CoutCapture.h"
#include "Support/Seams.h"
#include "Support/SkillBody.h"
#include "Utilities/Config.h"
#include "WorldModel/WorldModel.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

using Calls = std::vector<std::string>;

// Playing positions by uniform number 1 to 11: 0 attack, 1 half back, 2 defence, 3 goalkeeper.
const char* const kTeamPosts = "3 2 2 2 2 1 1 1 0 0 0";
const char* const kGoalieTwo = "0 3 2 2 2 1 1 1 0 0 0";

// One player of ours on the body stand-in and its decision.
struct Player {
    explicit Player(int number, const char* posts = kTeamPosts) {
        body.playAs(number, posts);
        seams.fake("SeeBall::SeeAll");
        seams.fake("Robot::sendBeam");
        // What the behaviours run has tests of its own; here only that they run counts.
        for (const char* behaviour : {"Dribble::execute", "Decision::attack", "Decision::halfBack",
                                      "Decision::defence", "Decision::goalie"})
            seams.fake(behaviour);
        side(SIDE_LEFT);
    }
    void side(TeamSide ours) { body.agent.WM->mySelf->setTeamSide(ours); }
    void mode(PlayMode mode) { body.agent.WM->playMode = mode; }
    void lying(const Vector& acceleration) { body.agent.WM->mySelf->setAccellerator(acceleration); }

    // One cycle; what the decision put into the message besides the joints (the beam part).
    std::string cycle() {
        seams.clear();
        body.cycle([&] { decision.decision(); });
        Command& command = *body.agent.command;
        command.setFinal();
        std::string parts = command.getFinal();
        command.clear();
        return parts;
    }

    SkillBody body;
    Seams seams;
    Decision decision;
    CoutCapture quiet;  // the play-on lines
};

const Vector kUpright(0, 0, 9.8f);      // m/s^2
const Vector kOnTheFront(0, -9.8f, 0);  // m/s^2
const Vector kOnTheBack(0, 9.8f, 0);    // m/s^2
const Vector kOnTheSide(-9.8f, 0, 0);   // m/s^2

TEST(Decision, PlayModesMapToTheDecisionsModeAndBeamWhereTheyShould) {
    struct Case {
        PlayMode mode;
        TeamSide side;
        int before;  // the decision's mode in the cycle before
        int after;
        bool beams;
    };
    const Case cases[] = {
        {PM_BEFORE_KICK_OFF, SIDE_LEFT, 0, MS_BEFORE_KICK_OFF, true},
        {PM_KICK_OFF_LEFT, SIDE_LEFT, MS_BEFORE_KICK_OFF, MS_OUR_KICK_OFF, false},
        {PM_KICK_OFF_RIGHT, SIDE_RIGHT, MS_BEFORE_KICK_OFF, MS_OUR_KICK_OFF, false},
        // The other side's kick-off right after before-kick-off: still beaming.
        {PM_KICK_OFF_RIGHT, SIDE_LEFT, MS_BEFORE_KICK_OFF, MS_BEFORE_KICK_OFF, true},
        {PM_PLAY_ON, SIDE_LEFT, MS_OUR_KICK_OFF, MS_PLAY_ON, false},
        {PM_KICK_IN_LEFT, SIDE_LEFT, MS_PLAY_ON, MS_OUR_KICK_IN, false},
        {PM_KICK_IN_LEFT, SIDE_RIGHT, MS_PLAY_ON, MS_PLAY_ON, false},
        {PM_CORNER_KICK_RIGHT, SIDE_RIGHT, MS_PLAY_ON, MS_OUR_CORNER, false},
        {PM_GOAL_KICK_LEFT, SIDE_LEFT, MS_PLAY_ON, MS_OUR_GOAL_KICK, false},
        {PM_GOAL_KICK_LEFT, SIDE_RIGHT, MS_OUR_CORNER, MS_OUR_CORNER, false},
        {PM_OFFSIDE_RIGHT, SIDE_RIGHT, MS_PLAY_ON, MS_OUR_OFFSIDE, false},
        {PM_QUIT, SIDE_RIGHT, MS_PLAY_ON, MS_QUIT, false},
        {PM_GOAL_LEFT, SIDE_LEFT, MS_PLAY_ON, MS_WE_SCORED, true},
        {PM_GOAL_LEFT, SIDE_RIGHT, MS_PLAY_ON, MS_THEY_SCORED, true},
        {PM_GOAL_RIGHT, SIDE_RIGHT, MS_PLAY_ON, MS_WE_SCORED, true},
        {PM_GOAL_RIGHT, SIDE_LEFT, MS_PLAY_ON, MS_THEY_SCORED, true},
        {PM_FREE_KICK_LEFT, SIDE_LEFT, MS_PLAY_ON, MS_OUR_FREE_KICK, false},
        {PM_FREE_KICK_LEFT, SIDE_RIGHT, MS_WE_SCORED, MS_WE_SCORED, true},
        {PM_ILLEGAL, SIDE_LEFT, MS_PLAY_ON, MS_ILLEGAL, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "play mode " << c.mode << ", side " << c.side);
        Player player(7);
        player.side(c.side);
        player.mode(c.mode);
        player.decision.modestate = c.before;
        player.decision.beamCount = 20;  // no separate beams
        EXPECT_EQ(player.cycle(), c.beams ? "(beam -5 4.5 0)" : "");
        EXPECT_EQ(player.decision.modestate, c.after);
    }
}

TEST(Decision, WhatEachPlayerRunsInEachMode) {
    struct Case {
        PlayMode mode;
        int number;
        const char* posts;
        Calls runs;  // after the head scan
    };
    const Case cases[] = {
        {PM_BEFORE_KICK_OFF, 7, kTeamPosts, {"Reset::init"}},  // the plain stance
        {PM_BEFORE_KICK_OFF, 11, kTeamPosts, {"Reset::init"}},
        {PM_KICK_OFF_LEFT, 11, kTeamPosts, {}},  // straightens into the kick's start pose
        {PM_KICK_OFF_LEFT, 9, kTeamPosts, {}},
        {PM_PLAY_ON, 1, kTeamPosts, {"Decision::goalie"}},
        {PM_PLAY_ON, 3, kTeamPosts, {"Dribble::execute"}},
        {PM_PLAY_ON, 2, kGoalieTwo, {"Dribble::execute"}},
        {PM_KICK_IN_LEFT, 10, kTeamPosts, {}},  // waits
        {PM_KICK_IN_LEFT, 9, kTeamPosts, {"Decision::attack"}},
        {PM_KICK_IN_LEFT, 6, kTeamPosts, {"Decision::halfBack"}},
        {PM_KICK_IN_LEFT, 2, kTeamPosts, {"Decision::defence"}},
        {PM_KICK_IN_LEFT, 1, kTeamPosts, {"Decision::goalie"}},
        {PM_CORNER_KICK_LEFT, 10, kTeamPosts, {}},
        {PM_CORNER_KICK_LEFT, 7, kTeamPosts, {"Decision::halfBack"}},
        {PM_GOAL_KICK_LEFT, 1, kTeamPosts, {"Kick::unstable"}},  // stepped directly
        {PM_GOAL_KICK_LEFT, 4, kTeamPosts, {"Decision::defence"}},
        {PM_GOAL_KICK_LEFT, 2, kGoalieTwo, {"GoToKick::execute"}},
        {PM_OFFSIDE_LEFT, 10, kTeamPosts, {}},
        {PM_OFFSIDE_LEFT, 11, kTeamPosts, {"Decision::attack"}},
        {PM_QUIT, 10, kTeamPosts, {"Decision::attack"}},
        {PM_FREE_KICK_LEFT, 10, kTeamPosts, {"Decision::attack"}},  // waits, and its role too
        {PM_FREE_KICK_LEFT, 1, kTeamPosts, {"Decision::goalie"}},
        {PM_ILLEGAL, 10, kTeamPosts, {"Decision::attack"}},
        {PM_ILLEGAL, 1, kTeamPosts, {"GoToKick::execute"}},
        {PM_GOAL_LEFT, 7, kTeamPosts, {"Robot::sendBeam", "Robot::sendBeam"}},
        {PM_GOAL_RIGHT, 7, kTeamPosts, {"Robot::sendBeam"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "play mode " << c.mode << ", player " << c.number);
        Player player(c.number, c.posts);
        player.mode(c.mode);
        player.seams.fake("GoToKick::execute");  // a behaviour of its own: only the call is of interest here
        player.cycle();
        Calls expected = {"SeeBall::SeeAll"};
        expected.insert(expected.end(), c.runs.begin(), c.runs.end());
        EXPECT_EQ(player.seams.calls(), expected);
    }
}

TEST(Decision, BeforeKickOffEveryCycleBeamsAndCountsTheBeam) {
    for (const bool penalty : {false, true}) {
        Player player(7);
        config["Agent"]["Public"].add("Penalty", penalty ? "true" : "false");
        player.mode(PM_BEFORE_KICK_OFF);
        for (int cycle = 1; cycle <= 3; ++cycle) {
            EXPECT_EQ(player.cycle(), penalty ? "(beam -6 -3 0)" : "(beam -5 4.5 0)");
            EXPECT_EQ(player.decision.beamCount, cycle);
        }
    }
}

// Player 11 holds the stance like the others: driven towards the zero pose while it is beamed
// every cycle, a robot ends the server.
TEST(Decision, AfterAGoalTheStanceIsHeldOnceTenBeamsAreCounted) {
    struct Case {
        PlayMode mode;
        int number;
        Calls runs;
    };
    const Case cases[] = {
        {PM_GOAL_LEFT, 7, {"Reset::init", "Reset::init"}},  // once per goal step
        {PM_GOAL_RIGHT, 7, {"Reset::init"}},
        {PM_GOAL_LEFT, 11, {"Reset::init", "Reset::init"}},
    };
    for (const Case& c : cases) {
        Player player(c.number);
        player.mode(c.mode);
        player.decision.beamCount = 9;  // the beam block makes it 10
        player.cycle();
        EXPECT_EQ(player.decision.beamCount, 10);
        Calls expected = {"SeeBall::SeeAll"};
        expected.insert(expected.end(), c.runs.begin(), c.runs.end());
        EXPECT_EQ(player.seams.calls(), expected);
    }
}

// The kick-off taker is beamed as every player at first; then, with no sighting to tell it where it
// stands, it is beamed again only once it has gone unjudged for a while. After a goal, where the
// ball need not lie at the centre spot, it is beamed every cycle as every player is.
TEST(Decision, TheKickOffTakerIsBeamedAgainOnlyWhenItCannotTellItStandsOnItsPlace) {
    struct Case {
        PlayMode mode;
        int number;
        int beamedCycles;  // of the first forty
    };
    constexpr int kCycles = 40;
    const Case cases[] = {
        {PM_BEFORE_KICK_OFF, 7, kCycles},
        {PM_BEFORE_KICK_OFF, 11, BeamCheck::firstBeams + 1},
        {PM_GOAL_RIGHT, 11, kCycles},
        {PM_GOAL_LEFT, 11, kCycles},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "play mode " << c.mode << ", player " << c.number);
        Player player(c.number);
        player.lying(kUpright);
        player.decision.beamCount = 20;  // no separate beams
        player.mode(c.mode);
        int beamed = 0;
        int lastBeamed = 0;
        for (int cycle = 1; cycle <= kCycles; ++cycle) {
            if (player.cycle().find("(beam ") != std::string::npos) {
                beamed += 1;
                lastBeamed = cycle;
            }
        }
        EXPECT_EQ(beamed, c.beamedCycles);
        if (c.number == 11 && c.mode == PM_BEFORE_KICK_OFF) {
            EXPECT_EQ(lastBeamed, BeamCheck::firstBeams + BeamCheck::unjudgedCycles + 1);
        }
    }
}

// The cycle, counted from 1, in which player 10 asks for the set-play kick; -1 within maxCycles.
int cyclesUntilKick(Player& player, int maxCycles) {
    for (int cycle = 1; cycle <= maxCycles; ++cycle) {
        player.cycle();
        for (const std::string& call : player.seams.calls())
            if (call == "Kick::unstable1")
                return cycle;
    }
    return -1;
}

TEST(Decision, EverySetPlayWaitsItsWholeTimeBeforeTheKick) {
    Player player(10);
    constexpr int kWaitCycles = 200;  // 4 s for a kick-in and a corner in the shipped decision/time/t
    player.mode(PM_KICK_IN_LEFT);
    player.body.senseAll(0);
    player.cycle();
    EXPECT_FLOAT_EQ(player.body.target("he2"), -45) << "head down while waiting";
    EXPECT_EQ(cyclesUntilKick(player, 300), kWaitCycles - 1);

    // A later set play waits again, however long the earlier ones waited.
    player.mode(PM_PLAY_ON);
    player.cycle();
    player.mode(PM_KICK_IN_LEFT);
    EXPECT_EQ(cyclesUntilKick(player, 300), kWaitCycles);
    // Straight from one set play into another: a new wait too. The other side's set play in
    // between keeps the corner's mode, and its wait goes on.
    player.mode(PM_CORNER_KICK_LEFT);
    EXPECT_EQ(cyclesUntilKick(player, 150), -1);
    player.mode(PM_KICK_IN_RIGHT);
    player.cycle();
    player.mode(PM_CORNER_KICK_LEFT);
    EXPECT_EQ(cyclesUntilKick(player, 300), kWaitCycles - 150 - 1);
}

TEST(Decision, PlayerElevenKicksOffOnceInEachOwnKickOff) {
    Player player(11);
    player.body.senseAll(30);
    player.seams.fake("Kick::unstable", false);
    player.mode(PM_KICK_OFF_LEFT);

    // Straightened into the kick's start pose first, then the standard kick with the right foot,
    // until it reports its end.
    int straighteningCycles = 0;
    do {
        player.cycle();
        ++straighteningCycles;
        if (straighteningCycles == 1) {
            for (const char* joint : {"lle3", "rle4", "lae1", "he2"})
                EXPECT_EQ(player.body.target(joint), 0) << joint;
        }
    } while (player.decision.stateP == 0 && straighteningCycles < 2000);
    ASSERT_EQ(player.decision.stateP, 1);
    player.cycle();
    EXPECT_THAT(player.seams.calls(), ElementsAre("SeeBall::SeeAll", "Kick::unstable"));
    EXPECT_EQ(player.body.agent.kick->type, AT_UNSTABLE_KICK);
    EXPECT_TRUE(player.body.agent.kick->side);
    EXPECT_TRUE(player.body.agent.kick->quickWindUp);
    player.seams.fake("Kick::unstable", true);
    player.cycle();
    EXPECT_EQ(player.decision.stateP, 200);
    EXPECT_TRUE(player.decision.KO);

    // Nothing more in this kick-off ...
    player.cycle();
    EXPECT_THAT(player.seams.calls(), ElementsAre("SeeBall::SeeAll"));
    player.cycle();
    EXPECT_THAT(player.seams.calls(), ElementsAre("SeeBall::SeeAll"));

    // ... but the next own kick-off, after their goal or before the second half, starts it again;
    // so does one that comes straight after play on.
    for (const PlayMode before : {PM_GOAL_RIGHT, PM_BEFORE_KICK_OFF, PM_PLAY_ON}) {
        SCOPED_TRACE(before);
        player.decision.stateP = 200;
        player.mode(before);
        player.cycle();
        player.mode(PM_KICK_OFF_LEFT);
        player.cycle();
        EXPECT_NE(player.decision.stateP, 200);
    }
}

// Before kick-off the stance asks for the same targets for hundreds of cycles, after which a joint
// a few degrees off its target counts as arrived and is no longer driven; the kick-off's
// straightening drives it again.
TEST(Decision, TheKickOffsStraighteningDrivesAJointTheLongStanceLeftOff) {
    Player player(11);
    player.body.senseAll(0);
    player.mode(PM_BEFORE_KICK_OFF);
    for (int i = 0; i < 300; ++i) {
        player.cycle();
        player.body.sense("lle1", 4);
    }
    EXPECT_TRUE(std::isnan(player.body.target("lle1")));  // held 4 degrees off, not driven

    player.mode(PM_KICK_OFF_LEFT);
    player.cycle();
    EXPECT_EQ(player.body.target("lle1"), 0);
}

// A walk of the play before the kick-off still owes its end step, which would bend the taker back
// into the walk's stance before its kick. Beamed to its place in the stance for ten cycles in a row,
// the taker owes nothing; a kick-off that follows play on at once, or a beam or two, keeps the end
// step.
TEST(Decision, ThePlacedKickOffTakerKicksWithoutTheEndStepOfAnEarlierWalk) {
    struct Case {
        PlayMode before;
        int cycles;
        bool endStep;
    };
    const Case cases[] = {
        {PM_BEFORE_KICK_OFF, 10, false},
        {PM_GOAL_RIGHT, 12, false},
        {PM_BEFORE_KICK_OFF, 2, true},
        {PM_PLAY_ON, 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "play mode " << c.before << ", " << c.cycles << " cycles");
        Player player(11);
        player.lying(kUpright);
        player.decision.beamCount = 20;  // no separate beams
        player.mode(c.before);
        for (int cycle = 0; cycle < c.cycles; ++cycle)
            player.cycle();
        player.body.agent.actions->endStepIsRequired = true;
        player.mode(PM_KICK_OFF_LEFT);
        player.cycle();
        EXPECT_EQ(player.body.agent.actions->endStepIsRequired, c.endStep);
    }
}

TEST(Decision, PlayOnShowsTheDistanceAndAngleToTheBall) {
    Player player(7);
    player.mode(PM_PLAY_ON);
    player.body.place(Vector(-1, 0, 0), 0);
    player.body.agent.WM->ball->setGlobalPosition(Vector(2, 0, 0));
    player.cycle();
    EXPECT_THAT(player.quiet.text(), HasSubstr("dist : 3\n angle : "));
}

TEST(Decision, GettingUpByHowTheRobotLies) {
    struct Step {
        Vector acceleration;
        const char* runs;  // the get-up executor of the cycle
        bool done;         // what it reports
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"front", {{kOnTheFront, "StandUp::init_front", false}, {kUpright, "StandUp::init_front", true}}},
        {"back", {{kOnTheBack, "StandUp::init_back", false}, {kOnTheBack, "StandUp::init_back", true}}},
        // From a side: rolled onto the back, then up from the back; standing only after that.
        {"side",
         {{kOnTheSide, "StandUp::init_flip", true},
          {kOnTheBack, "StandUp::init_back", false},
          {kUpright, "StandUp::init_back", true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player player(7);
        player.mode(PM_PLAY_ON);
        for (const Step& step : c.steps) {
            player.lying(step.acceleration);
            player.seams.fake(step.runs, step.done);
            player.cycle();
            EXPECT_THAT(player.seams.calls(), ElementsAre(step.runs));
        }
        EXPECT_TRUE(player.decision.checkstandup);
        player.lying(kUpright);
        player.cycle();
        EXPECT_THAT(player.seams.calls(), ElementsAre("SeeBall::SeeAll", "Dribble::execute"));
    }
}

TEST(Decision, NoGetUpDuringAGoalNorForAGoalkeeperHeldInItsDive) {
    {
        Player player(7);
        player.lying(kOnTheFront);
        player.mode(PM_GOAL_RIGHT);
        EXPECT_EQ(player.cycle(), "(beam -5 4.5 0)");
        EXPECT_THAT(player.seams.calls(), ElementsAre("SeeBall::SeeAll", "Robot::sendBeam"));
    }
    {
        Player player(1);
        player.lying(kOnTheFront);
        player.mode(PM_PLAY_ON);
        player.decision.diveFreeze = true;
        player.cycle();
        EXPECT_THAT(player.seams.calls(), ElementsAre("Decision::goalie"));
    }
    {
        Player player(7);  // not a goalkeeper: gets up
        player.lying(kOnTheFront);
        player.mode(PM_PLAY_ON);
        player.decision.diveFreeze = true;
        player.cycle();
        EXPECT_THAT(player.seams.calls(), ElementsAre("StandUp::init_front"));
    }
}

}  // namespace
