// The table of the configuration a game reads, held against the reads of whole games: every
// uniform number played through every play mode on recorded server messages, by the player
// itself (its start-up check, handshake and main loop) on a link that replays them.

#include "Agent/GameConfig.h"
#include "Agent/OurPlayer.h"
#include "Decision/ClassWideAgent.h"
#include "Utilities/Config.h"
#include "Utilities/Logger.h"
#include "Utilities/Names.h"

#include "Support/CoutCapture.h"
#include "Support/EffectorText.h"
#include "Support/LockstepServer.h"
#include "Support/Recording.h"
#include "Support/SkillBody.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A value read in a game: as its whole text (item -1) or item by item, in the ways of ConfigReadKind.
struct Read {
    std::string file;
    std::string group;
    std::string key;
    int item;
    std::uint8_t kind;
    std::string name() const {
        return file + "/" + group + "/" + key + (item < 0 ? "" : " item " + std::to_string(item));
    }
};

std::vector<Read> readsSoFar() {
    std::vector<Read> reads;
    config.configFiles->forEach([&](std::string_view file, ConfigFile& content) {
        content.forEach([&](std::string_view group, ConfigGroup& values) {
            values.forEach([&](std::string_view key, ConfigValue& value) {
                const Read at{std::string(file), std::string(group), std::string(key), -1, 0};
                if (value.textRead())
                    reads.push_back({at.file, at.group, at.key, -1, readText});
                for (int i = 0; i < value.size(); ++i)
                    for (const std::uint8_t kind :
                         {readText, readInteger, readNumber, readBoolean, readCharacter})
                        if ((value[i].readsAs() & kind) != 0)
                            reads.push_back({at.file, at.group, at.key, i, kind});
            });
        });
    });
    return reads;
}

void forgetReads() {
    config.configFiles->forEach([](std::string_view, ConfigFile& content) {
        content.forEach([](std::string_view, ConfigGroup& values) {
            values.forEach([](std::string_view, ConfigValue& value) { value.forgetReads(); });
        });
    });
}

bool covers(const PlayerConfigEntry& entry, const Read& read) {
    if (entry.file != read.file || entry.group != read.group || entry.key != read.key)
        return false;
    if (read.item < 0)
        return entry.as == ReadAs::text;
    const bool itemListed = (entry.items & (std::uint32_t{1} << read.item)) != 0;
    switch (entry.as) {
    case ReadAs::integer:
        return itemListed && read.kind == readInteger;
    case ReadAs::number:
        return itemListed && read.kind == readNumber;
    case ReadAs::boolean:
        return itemListed && read.kind == readBoolean;
    case ReadAs::text:
        return false;
    }
    return false;
}

// The server messages of a game, before the body moves its joints in them: the start of a
// recording (number and side arrive in the third message), then every play mode in turn for
// `cycles` messages each, on the recording of a robot at the centre with both teams in view. The
// ball lies where the recording has it in the first mode and elsewhere in each later one: at the
// robot's feet, beside and behind it, far ahead.
std::vector<std::string> game(int uniformNumber, int cycles) {
    const std::string ownNumber = "(unum " + std::to_string(uniformNumber) + ")";
    std::vector<std::string> messages;
    const std::vector<std::string> start = readRecording("nao-type0.txt");
    for (int i = 0; i < 3; ++i) {
        std::string message = start[i];
        if (const auto at = message.find("(unum 9)"); at != std::string::npos)
            message.replace(at, 8, ownNumber);
        messages.push_back(message);
    }
    const std::vector<std::string> field = readRecording("field-two-teams.txt");
    const std::string recordedMode = "(pm BeforeKickOff)";
    // An unknown mode last, for illegal.
    std::vector<std::string> modes;
    for (int mode = PM_BEFORE_KICK_OFF; mode < PM_ILLEGAL; ++mode)
        modes.emplace_back(getPlayModeStr(static_cast<PlayMode>(mode)));
    modes.emplace_back("NotAMode");
    const std::vector<std::string> ballPlaces = {"",
                                                 "(B (pol 0.18 -15.00 -50.00))",
                                                 "(B (pol 2.50 90.00 -12.00))",
                                                 "(B (pol 1.50 175.00 -20.00))",
                                                 "(B (pol 7.00 -40.00 -4.00))",
                                                 "(B (pol 0.40 60.00 -45.00))"};
    std::size_t next = 0;
    for (std::size_t m = 0; m < modes.size(); ++m) {
        const std::string& ball = ballPlaces[m % ballPlaces.size()];
        for (int i = 0; i < cycles; ++i, next = (next + 1) % field.size()) {
            std::string message = field[next];
            message.replace(message.find(recordedMode), recordedMode.size(), "(pm " + modes[m] + ")");
            const auto seen = message.find("(B (pol ");
            if (!ball.empty() && seen != std::string::npos)
                message.replace(seen, message.find("))", seen) + 2 - seen, ball);
            messages.push_back(message);
        }
    }
    return messages;
}

// The robot's joints as the server moves them: each by the speed the agent sent for it (read as
// degrees per cycle), so that the stances reach their targets and the gaits and turns step on.
class Body {
public:
    // The message with each sensed joint angle replaced by the body's, after the answer's speeds.
    std::string sense(std::string message, const std::string& answer) {
        for (const JointPart& part : jointParts(answer)) {
            std::string sensor = part.name;
            sensor[sensor.size() - 2] = 'j';  // the effector "lle3" moves the joint "llj3"
            angles[sensor] += part.speed;
        }
        const std::string prefix = "(HJ (n ";
        for (auto at = message.find(prefix); at != std::string::npos; at = message.find(prefix, at + 1)) {
            const auto nameEnd = message.find(')', at);
            const std::string name = message.substr(at + prefix.size(), nameEnd - at - prefix.size());
            const auto valueAt = message.find("(ax ", nameEnd) + 4;
            const auto valueEnd = message.find(')', valueAt);
            const auto [angle, first] =
                angles.try_emplace(name, std::stod(message.substr(valueAt, valueEnd - valueAt)));
            if (!first)
                message.replace(valueAt, valueEnd - valueAt, std::to_string(angle->second));
        }
        return message;
    }

private:
    std::map<std::string, double> angles;  // degrees, by joint
};

// Plays one whole game as the player does, from its start-up to the end of the link.
void play(const std::vector<std::string>& arguments, const std::vector<std::string>& messages) {
    Body body;
    LockstepServer server(
        [&](int index, const std::string& answer) {
            return body.sense(messages[static_cast<std::size_t>(index)], answer);
        },
        static_cast<int>(messages.size()));
    std::vector<std::string> words = {"agent", "--host", "127.0.0.1", "--player-port",
                                      std::to_string(server.port())};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<const char*> argv;
    for (const std::string& word : words)
        argv.push_back(word.c_str());
    resetSkillState();
    {
        OurPlayer player(static_cast<int>(argv.size()), argv.data());
        setClassWideAgent(&player);
        EXPECT_EQ(player.run(), RunEnd::serverClosed);
    }
    resetSkillState();
    EXPECT_EQ(server.finish().size(), messages.size()) << "every message answered";
}

// The player's working folder: the shipped configuration and a folder for its log.
class GameConfigTable : public testing::Test {
protected:
    void SetUp() override {
        fs::copy(fs::path(SOURCE_DIR) / "Configs", folder.path() / "Configs");
        fs::create_directory(folder.path() / "Logs");
        previous = fs::current_path();
        fs::current_path(folder.path());
    }
    void TearDown() override { fs::current_path(previous); }

    TempDir folder;
    fs::path previous;
};

TEST_F(GameConfigTable, EveryValueAGameReadsIsInTheTable) {
    // The set-play kick comes after a wait of 4 s; the dribble's turn around the ball after its walk
    // to the ball, a little later.
    constexpr int cyclesPerMode = 230;
    struct Game {
        int number;
        bool penalty;
    };
    std::vector<Game> games;
    for (int number = 1; number <= 11; ++number)
        games.push_back({number, false});
    games.push_back({10, true});

    const CoutCapture quiet;  // the link's greeting and the play-on lines
    // The log stream outlives the players, which come and go here; registered first, and without
    // their timers, it is the one they all write to.
    logger.add("Agent", nullptr);
    std::set<std::string> tableEntriesRead;
    for (const Game& g : games) {
        SCOPED_TRACE("uniform number " + std::to_string(g.number) + (g.penalty ? ", penalty" : ""));
        forgetReads();
        play({"--number", std::to_string(g.number), "--penalty", g.penalty ? "true" : "false"},
             game(g.number, cyclesPerMode));
        for (const Read& read : readsSoFar()) {
            bool listed = false;
            for (const ConfigEntry& entry : gameConfig()) {
                if (covers(forPlayer(entry, g.number, g.penalty), read)) {
                    listed = true;
                    tableEntriesRead.insert(std::string(entry.file) + "/" + std::string(entry.group) + "/" +
                                            std::string(entry.key));
                }
            }
            EXPECT_TRUE(listed)
                << read.name() << " (as ConfigReadKind " << int(read.kind)
                << ") is read in a game but not listed in the table of src/Agent/GameConfig.cpp";
        }
    }
    // The games reach the steering walks, the turns, the stances, the set plays and the beams.
    // (Only the straight gaits, which nothing in a game starts, and the sideways steering walk
    // are not reached.)
    for (const char* entry :
         {"omniWalk/omniwalk/RotZ", "omniBackWalk/omnibackwalk/RotZ", "backWalk/backwalk/Xankle",
          "Turn/turn/Yankle", "TAB/TAB/RotZ", "decision/time/t", "forWalk/forwalk/Xtorso",
          "Formation/<Beam or Penalty>/p<uniform number>", "WorldModel/FlagPosition/f011",
          "Agent/AgentPost/P", "Agent/NAO/Rsg", "Agent/Server/HostName"})
        EXPECT_TRUE(tableEntriesRead.contains(entry)) << entry << " was never read";
}

}  // namespace
