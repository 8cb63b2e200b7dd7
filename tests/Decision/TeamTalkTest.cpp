// Team talk: who of the team goes for the ball, from the player's own prediction and the claim
// last heard; the claim as it is said and as a teammate hears it back.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Decision/TeamTalk.h"
#include "Support/AgentConfig.h"
#include "WorldModel/WorldModel.h"

namespace {

using teamtalk::HeardClaim;
using teamtalk::Ownership;
using teamtalk::Prediction;

constexpr int kNone = teamtalk::kNoClaimant;

TEST(TeamTalk, OwnerAgreementFromThePredictionAndTheHeardClaim) {
    struct Case {
        const char* what;
        int unum;
        Prediction predicted;  // alive, fastest teammate's number and reach, own reach
        HeardClaim heard;
        bool owner, says;
    };
    const Case cases[] = {
        {"fastest, nobody heard", 9, {true, 9, 4, 4}, {kNone, 9999}, true, true},
        {"fastest, heard claimant slower by more than 1.5", 7, {true, 7, 3, 3}, {8, 5}, true, true},
        {"fastest, heard claimant slower by only 1", 7, {true, 7, 3, 3}, {8, 4}, false, false},
        {"fastest, its own claim heard back", 7, {true, 7, 3, 3}, {7, 3}, true, true},
        {"fastest but 7 cycles away, nobody heard", 5, {true, 5, 7, 7}, {kNone, 9999}, false, false},
        {"fastest but 7 cycles away, its own claim heard", 5, {true, 5, 7, 7}, {5, 2}, true, false},
        {"tied with the fastest, nobody heard", 4, {true, 6, 2, 2}, {kNone, 9999}, true, true},
        {"tied with the fastest, the fastest heard", 4, {true, 6, 2, 2}, {6, 2}, false, false},
        {"slower than the fastest", 4, {true, 6, 2, 3}, {kNone, 9999}, false, false},
        {"slower, but heard as the claimant", 8, {true, 7, 2, 5}, {8, 5}, true, false},
        {"no fastest teammate, heard as the claimant", 3, {false, 0, 9999, 9999}, {3, 1}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Ownership got = teamtalk::agreeOwner(c.predicted, c.unum, c.heard);
        EXPECT_EQ(got.owner, c.owner);
        EXPECT_EQ(got.says, c.says);
    }
}

class HeardClaims : public testing::Test {
protected:
    void SetUp() override {
        setAgentConfig(7, "Probe");
        wm = std::make_unique<WorldModel>();
    }
    std::unique_ptr<WorldModel> wm;
};

// Player 7 predicts itself fastest in 3 cycles, cycle after cycle; what it hears in between.
TEST_F(HeardClaims, ClaimsAgreeOverCyclesAndExpireAfterASecond) {
    struct Cycle {
        float time;         // s of game time
        const char* heard;  // this cycle's hear perceptor, or none
        int claimant;       // the claim that counts
        bool owner, says;
    };
    const Cycle cycles[] = {
        {10.00f, nullptr, kNone, true, true},
        {10.50f, "(hear Probe 10.50 -30.5 u08rc04)", 8, false, false},  // 4 is not 1.5 slower than 3
        {11.00f, nullptr, 8, false, false},
        {11.50f, nullptr, 8, false, false},                              // 1 s old: still a claim
        {11.52f, nullptr, kNone, true, true},                            // older: none
        {11.54f, "(hear Other 11.54 12.0 u08rc01)", kNone, true, true},  // another team's
        {11.56f, "(hear Probe 11.56 12.0 u08rc06)", 8, true, true},      // 6 is
        {11.58f, "(hear Probe 11.58 self u07rc03)", 7, true, true},
        {11.60f, "(hear Probe 11.60 -2.0 u08rc01)", 8, false, false},
    };
    const Prediction fastest{true, 7, 3, 3};
    for (const Cycle& c : cycles) {
        SCOPED_TRACE(testing::Message() << "at " << c.time << " s");
        wm->gameTime = c.time;
        if (c.heard != nullptr)
            wm->updateHear(c.heard);
        const HeardClaim heard = teamtalk::heardClaim(*wm);
        EXPECT_EQ(heard.unum, c.claimant);
        const Ownership got = teamtalk::agreeOwner(fastest, 7, heard);
        EXPECT_EQ(got.owner, c.owner);
        EXPECT_EQ(got.says, c.says);
    }
}

TEST_F(HeardClaims, TheSaidTextAndWhatATeammateHearsOfIt) {
    struct Case {
        int unum, reach;
        const char* said;
    };
    const Case cases[] = {
        {9, 4, "u09rc04"},  {11, 0, "u11rc00"},  {1, 6, "u01rc06"},    {10, 9, "u10rc09"},
        {9, 10, "u09rc10"}, {10, 99, "u10rc99"}, {2, 100, "u02rc100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        teamtalk::MessageRoom room;
        const std::string said(teamtalk::message(room, c.unum, c.reach));
        EXPECT_EQ(said, c.said);
        if (c.reach > 99)
            continue;  // beyond what a hearer reads
        wm->gameTime = 3.0f;
        wm->updateHear("(hear Probe 3.00 -10.5 " + said + ")");
        EXPECT_EQ(wm->fastestTeammateUnum, c.unum);
        EXPECT_EQ(wm->fastestReachCycle, c.reach);
    }
}

}  // namespace
