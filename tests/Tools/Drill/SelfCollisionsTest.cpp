/*
 * Passes a made-up server log to selfCollisionEpisodes and compares the episodes it returns, field
 * by field. Lines of the same robot that follow each other closely merge into one episode with a
 * start, an end and a line count, while other output and malformed lines are passed over. Episodes
 * come in the order of their first lines.
 */
#include "drill/SelfCollisions.h"

#include <gtest/gtest.h>

#include <string>

using drill::CollisionEpisode;
using drill::selfCollisionEpisodes;

// The server's log as it writes it: collision lines among its other output.
TEST(SelfCollisions, GroupsEachRobotsLinesIntoEpisodes) {
    // Right 11's line falls between those of left 2 and must not split that episode, which spans
    // 45.0608 to 45.1008 s with 3 lines. Right 11's own two lines name the same parts but lie 2.4
    // s apart, so time alone separates them. One line ends in a carriage return and the last has
    // no line end; both still count.
    const std::string log = "(SimulationServer) SimControlNode 'AgentControl' registered\n"
                            "ANALYSECOLLISIONS: Collision GTime 45.0608 Team 1 Pl 2 rfoot lfoot\n"
                            "ANALYSECOLLISIONS: Collision GTime 45.0808 Team 1 Pl 2 rfoot lfoot\n"
                            "ANALYSECOLLISIONS: Collision GTime 45.0808 Team 2 Pl 11 rfoot lfoot\n"
                            "(Material2DTexture) ERROR: cannot find TextureServer\n"
                            "ANALYSECOLLISIONS: Collision GTime 45.1008 Team 1 Pl 2 rfoot lfoot\r\n"
                            // Past the gap: a new episode of the same robot.
                            "ANALYSECOLLISIONS: Collision GTime 46.3809 Team 1 Pl 2 rthigh lthigh\n"
                            // Malformed: no team, a team the server does not have, no number.
                            "ANALYSECOLLISIONS: Collision GTime 47.0 Pl 3 rfoot lfoot\n"
                            "ANALYSECOLLISIONS: Collision GTime 47.0 Team 3 Pl 3 rfoot lfoot\n"
                            "ANALYSECOLLISIONS: Collision GTime 47.0 Team 1 Pl x rfoot lfoot\n"
                            "ANALYSECOLLISIONS: Collision GTime 47.5 Team 2 Pl 11 rfoot lfoot";
    const std::vector<CollisionEpisode> episodes = selfCollisionEpisodes(log);
    // Must stop the test on failure, since the loop below indexes the four expected rows by the
    // number of episodes found.
    ASSERT_EQ(episodes.size(), 4u);
    const struct {
        TeamSide side;
        int number;
        float start, end;
        int lines;
        const char* parts;
    } expected[] = {
        {SIDE_LEFT, 2, 45.0608f, 45.1008f, 3, "rfoot lfoot"},
        {SIDE_RIGHT, 11, 45.0808f, 45.0808f, 1, "rfoot lfoot"},
        {SIDE_LEFT, 2, 46.3809f, 46.3809f, 1, "rthigh lthigh"},
        {SIDE_RIGHT, 11, 47.5f, 47.5f, 1, "rfoot lfoot"},
    };
    for (std::size_t i = 0; i < episodes.size(); ++i) {
        SCOPED_TRACE("episode " + std::to_string(i));
        EXPECT_EQ(episodes[i].side, expected[i].side);
        EXPECT_EQ(episodes[i].number, expected[i].number);
        EXPECT_FLOAT_EQ(episodes[i].start, expected[i].start);
        EXPECT_FLOAT_EQ(episodes[i].end, expected[i].end);
        EXPECT_EQ(episodes[i].lines, expected[i].lines);
        EXPECT_EQ(episodes[i].parts, expected[i].parts);
    }
}
