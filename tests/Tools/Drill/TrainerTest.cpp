/*
 * Pins the exact text of the trainer's command strings, so a change in spacing, number format or
 * field order fails here.
 */
#include "drill/Trainer.h"

#include <gtest/gtest.h>

namespace trainer = drill::trainer;

// The move command's angle is the heading less 90 degrees: 90 faces -x.
TEST(Trainer, CommandTexts) {
    // The converted angle is wrapped: heading -90 gives -180, which is kept, whereas -135 less 90
    // is -225 and comes back as 135. Whole floats print without a decimal point, so 0.0f must read
    // 0.
    const std::pair<std::string, std::string> cases[] = {
        {trainer::playMode("PlayOn"), "(playMode PlayOn)"},
        {trainer::playMode("BeforeKickOff"), "(playMode BeforeKickOff)"},
        {trainer::gameTime(0.0f), "(time 0)"},
        {trainer::gameTime(100.5f), "(time 100.5)"},
        {trainer::placeBall(1.0f, -2.5f, 0.042f), "(ball (pos 1 -2.5 0.042))"},
        {trainer::placeBall(0.0f, 0.0f, 0.042f, 3.0f, -0.25f, 0.0f),
         "(ball (pos 0 0 0.042) (vel 3 -0.25 0))"},
        {trainer::moveAgent(SIDE_LEFT, 9, -5.0f, 2.0f, 0.4f, 180.0f),
         "(agent (unum 9) (team Left) (move -5 2 0.4 90))"},
        {trainer::moveAgent(SIDE_RIGHT, 7, 4.0f, -1.0f, 0.4f, 90.0f),
         "(agent (unum 7) (team Right) (move 4 -1 0.4 0))"},
        {trainer::moveAgent(SIDE_LEFT, 11, 0.0f, 0.0f, 0.4f, 0.0f),
         "(agent (unum 11) (team Left) (move 0 0 0.4 -90))"},
        {trainer::moveAgent(SIDE_LEFT, 1, -13.0f, -8.0f, 0.4f, -90.0f),
         "(agent (unum 1) (team Left) (move -13 -8 0.4 -180))"},
        {trainer::moveAgent(SIDE_LEFT, 2, 1.0f, 1.0f, 0.4f, -135.0f),
         "(agent (unum 2) (team Left) (move 1 1 0.4 135))"},
    };
    // EXPECT_EQ lets the loop run on after a mismatch, so one run shows each wrong text.
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(text, expected);
}
