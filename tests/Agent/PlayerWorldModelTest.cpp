// The agent's loop runs the real world model: the landmarks are read from the
// configuration as soon as the server has told the robot its number and side.

#include "Support/AgentProcess.h"
#include "Support/EffectorText.h"
#include "Support/TestServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::HasSubstr;

namespace {

// The first three recorded messages: answers to the scene and init messages,
// then the one whose game state names the robot's number and side.
std::vector<std::string> untilNumberAndSide() {
    const std::vector<std::string> messages =
        readMessageLines(std::string(TEST_DATA_DIR) + "/start-messages.txt");
    return {messages.begin(), messages.begin() + 3};
}

}  // namespace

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
         "WorldModel.conf, group [FlagPosition]: no key f101"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestServer server;
        AgentProcess agent;
        agent.usePort(server.port());
        agent.dir().write("Configs/WorldModel.conf", c.worldModelConf);
        agent.start();
        ASSERT_TRUE(server.accept());
        server.answer(untilNumberAndSide());
        EXPECT_EQ(agent.wait(), ExitStatus::exitedWith(2));
        EXPECT_THAT(agent.err(), HasSubstr(c.names));
    }
}
