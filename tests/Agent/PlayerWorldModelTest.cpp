// The agent's world model reads the landmarks from the configuration as soon as the server has
// told the robot its number and side; a broken landmark is found at start-up.

#include "Support/AgentProcess.h"
#include "Support/TestServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

using testing::HasSubstr;

TEST(PlayerWorldModel, ABrokenLandmarkConfigurationStopsTheAgentAndSaysWhere) {
    struct Case {
        const char* name;
        const char* worldModelConf;  // replaces the shipped file
        const char* names;
    };
    const Case cases[] = {
        {"item missing",
         "[FlagPosition]\nf100 = -15 10 0\nf101 = -15 -10 0\nf110 = 15 10 0\nf111 = 15 -10 0\n"
         "f000 = -15 1.05 0.8\nf001 = -15 -1.05 0.8\nf010 = 15 1.05 0.8\nf011 = 15 -1.05\n",
         "WorldModel.conf, group [FlagPosition], key f011"},
        {"not a number", "[FlagPosition]\nf100 = -15 ten 0\n",
         "WorldModel.conf, group [FlagPosition], key f100"},
        {"key missing", "[FlagPosition]\nf100 = -15 10 0\n",
         "WorldModel.conf, group [FlagPosition], key f101: the key is missing"},
    };
    // The landmarks are read once the side is known, but checked at start-up with every other
    // value a game reads: the agent stops before it connects.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestServer server;
        AgentProcess agent;
        agent.usePort(server.port());
        agent.dir().write("Configs/WorldModel.conf", c.worldModelConf);
        agent.start();
        EXPECT_EQ(agent.wait(), ExitStatus::exitedWith(2));
        EXPECT_THAT(agent.err(), HasSubstr(c.names));
        EXPECT_FALSE(server.accept(std::chrono::milliseconds(0))) << "no connection attempt";
    }
}
