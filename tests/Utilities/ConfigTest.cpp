/*
 * Follows a configuration value from file text to a typed item, and checks what each failure says.
 * ReadFile writes text to a temporary file and parses it; a lookup by group and key then gives a
 * ConfigValue, whose items convert when asked. Wrong input has to end in a ConfigError naming its
 * place, except for bad command-line arguments, which are reported and refused with false. The
 * last test works on the shared object config, which outlives a single test, so it uses a name of
 * its own there.
 */
#include "Utilities/Config.h"
#include "Utilities/ConfigError.h"
#include "Utilities/ConfigRef.h"

#include "Support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

using testing::HasSubstr;

namespace {

// Reads text as a configuration file named "Test.conf".
struct ReadFile {
    // Has to stay the first member: members are built in declaration order, and path is computed
    // from dir. It also goes last, so the folder exists as long as the file object does.
    TempDir dir;
    std::string path;
    ConfigFile file;
    explicit ReadFile(const std::string& text) : path((dir.path() / "Test.conf").string()) {
        dir.write("Test.conf", text);
        file.readFile(path);
    }
};

// Parses in the constructor of a local ReadFile, so a throw from there lands in the catch. The
// fallback text contains neither the file name nor a line number, so a text wrongly accepted fails
// the callers' substring checks.
std::string readError(const std::string& text) {
    try {
        ReadFile read(text);
    } catch (const ConfigError& error) {
        return error.what();
    }
    return "no error";
}

// Goes by size() and indexes from 0. A value with no text still has one item, the empty string, so
// the result for it is {""} and not an empty vector.
std::vector<std::string> items(const ConfigValue& value) {
    std::vector<std::string> result;
    for (int i = 0; i < value.size(); ++i)
        result.push_back(value[i].asString());
    return result;
}

}  // namespace

// Checks both views of a value: asString() gives the trimmed text with its inner blanks and tabs
// kept, while the items are split at runs of them. "a b   c" stays as it is but yields three
// items.
TEST(ConfigFile, ReadsGroupsKeysAndValues) {
    struct Case {
        const char* text;
        const char* group;
        const char* key;
        const char* value;
        std::vector<std::string> items;
    };
    // The group "" holds keys that come before a group line or after "[]". Blanks inside the
    // brackets belong to the name, so "[ Beam ]" is found only as " Beam ". A key given twice
    // keeps its last value, and a group opened again keeps the keys it had. A line of one
    // character, like "x", is passed over, while "ab" is an error in the next test.
    const std::vector<Case> cases = {
        {"k = v\n", "", "k", "v", {"v"}},
        {"  [Beam]  # formation\nk=1\n", "Beam", "k", "1", {"1"}},
        {"[ Beam ]\nk = 1\n", " Beam ", "k", "1", {"1"}},
        {"[]\nk = 1", "", "k", "1", {"1"}},
        {"key = a b   c # three items\n", "", "key", "a b   c", {"a", "b", "c"}},
        {"key = x = y\n", "", "key", "x = y", {"x", "=", "y"}},
        {"p7\t=\t-2.5\t0\t90\t\n", "", "p7", "-2.5\t0\t90", {"-2.5", "0", "90"}},
        {"\t# indented comment\n#\nx\n\n   \nk = 2\n", "", "k", "2", {"2"}},
        {"k = 1\nk = 2\n", "", "k", "2", {"2"}},
        {"[A]\na = 1\n[B]\nb = 2\n[A]\nc = 3\n", "A", "c", "3", {"3"}},
        {"[A]\na = 1\n[B]\nb = 2\n[A]\nc = 3\n", "A", "a", "1", {"1"}},
        {"k =   # nothing\n", "", "k", "", {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ReadFile read(c.text);
        // Refers into read.file, so read has to live until the comparisons are done.
        const ConfigValue& value = read.file[c.group][c.key];
        EXPECT_EQ(value.asString(), c.value);
        EXPECT_EQ(items(value), c.items);
    }
}

TEST(ConfigFile, MalformedLinesNameTheFileAndLine) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"[Beam\n", "line 1"},
        {"# ok\n[Beam] extra\n", "line 2"},
        {"ab\n", "line 1"},
        {"  = 5\n", "line 1"},
        {"key # = 5\n", "line 1"},
        // carriage-return line ends stay in the line, so the group line does not end with ']'
        {"[Beam]\r\nk = 1\r\n", "line 1"},
    };
    for (const auto& [text, line] : cases) {
        SCOPED_TRACE(text);
        const std::string error = readError(text);
        EXPECT_THAT(error, HasSubstr("Test.conf"));
        EXPECT_THAT(error, HasSubstr(line));
    }
}

// An empty optional means that the conversion has to throw ConfigError.
TEST(ConfigValue, ConvertsItems) {
    struct Case {
        const char* item;
        std::optional<int> asInt;
        std::optional<float> asFloat;
        std::optional<bool> asBool;
    };
    // asInt takes the leading number and honours its base prefix, asFloat reads decimal unless
    // there is a 0x: "010" is 8 as an int but 10 as a float, and "08" stops before the 8 and gives
    // 0. For the same reason "1e999" is the int 1 although it overflows a float. A bool has to
    // match as a whole, in either case of letters, so a trailing "\r" spoils it.
    const std::vector<Case> cases = {
        {"12abc", 12, 12.0f, std::nullopt},
        {"010", 8, 10.0f, std::nullopt},
        {"08", 0, 8.0f, std::nullopt},
        {"0x1F", 31, 31.0f, std::nullopt},
        {"-7", -7, -7.0f, std::nullopt},
        {"1.5m", 1, 1.5f, std::nullopt},
        {"0.4x", 0, 0.4f, std::nullopt},
        // numbers that are not finite are refused, whatever follows them
        {"nan", std::nullopt, std::nullopt, std::nullopt},
        {"-inf", std::nullopt, std::nullopt, std::nullopt},
        {"infinity", std::nullopt, std::nullopt, std::nullopt},
        {"1e999", 1, std::nullopt, std::nullopt},
        {"0x1p200", 1, std::nullopt, std::nullopt},
        {"1", 1, 1.0f, true},
        {"0", 0, 0.0f, false},
        {"TRUE", std::nullopt, std::nullopt, true},
        {"False", std::nullopt, std::nullopt, false},
        {"yes", std::nullopt, std::nullopt, std::nullopt},
        {"true\r", std::nullopt, std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // The second argument says where the value came from; error messages begin with it.
        const ConfigValue value(c.item, "F, group [G], key k");
        if (c.asInt)
            EXPECT_EQ(value.asInt(), *c.asInt);
        else
            EXPECT_THROW(value.asInt(), ConfigError);
        if (c.asFloat)
            EXPECT_FLOAT_EQ(value.asFloat(), *c.asFloat);
        else
            EXPECT_THROW(value.asFloat(), ConfigError);
        if (c.asBool)
            EXPECT_EQ(value.asBool(), *c.asBool);
        else
            EXPECT_THROW(value.asBool(), ConfigError);
    }
    try {
        ConfigValue("1e999", "F, group [G], key k").asFloat();
        // Reached only if nothing was thrown; without it a missing error would pass unnoticed.
        ADD_FAILURE() << "1e999 read as a float";
    } catch (const ConfigError& error) {
        EXPECT_THAT(error.what(), HasSubstr("F, group [G], key k item 0: '1e999' is not a finite number"));
    }
    EXPECT_EQ(ConfigValue("x").asChar(), 'x');
    EXPECT_THROW(ConfigValue("xy").asChar(), ConfigError);
    // a command-line value is not trimmed: a leading blank gives an empty first item
    EXPECT_EQ(items(ConfigValue(" 7")), (std::vector<std::string>{"", "7"}));
}

TEST(ConfigFile, LookupsNeverInsertAndNameWhatIsMissing) {
    ReadFile read("[Beam]\np7 = -2.5 0\n");
    // Takes the lookup as a callable so that it runs inside the try. An argument evaluated at the
    // call would throw before errorOf was entered.
    const auto errorOf = [](auto&& lookup) -> std::string {
        try {
            lookup();
        } catch (const ConfigError& error) {
            return error.what();
        }
        return "no error";
    };
    const std::string noKey = errorOf([&] { read.file["Beam"]["p8"]; });
    EXPECT_THAT(noKey, HasSubstr("Test.conf"));
    EXPECT_THAT(noKey, HasSubstr("[Beam]"));
    EXPECT_THAT(noKey, HasSubstr("p8"));
    EXPECT_THROW(read.file["Beam"]["p8"], ConfigError);  // the failed lookup inserted nothing
    EXPECT_THAT(errorOf([&] { read.file["Penalty"]; }), HasSubstr("[Penalty]"));

    // a start position with two numbers where three are read
    const ConfigValue& p7 = read.file["Beam"]["p7"];
    EXPECT_FLOAT_EQ(p7[1].asFloat(), 0.0f);
    // The value has items 0 and 1, so index 2 is the first one past the end.
    const std::string tooShort = errorOf([&] { p7[2].asFloat(); });
    EXPECT_THAT(tooShort, HasSubstr("[Beam], key p7"));
    EXPECT_THAT(tooShort, HasSubstr("item 2"));
    EXPECT_THROW(p7[-1], ConfigError);

    const std::string notBool = errorOf([&] { p7[0].asBool(); });
    EXPECT_THAT(notBool, HasSubstr("[Beam], key p7"));
    EXPECT_THAT(notBool, HasSubstr("'-2.5'"));
}

// The part before ".conf" becomes the name, and whatever follows it is ignored: "Agent.conf~" and
// "Formation.conf.bak" lead to the plain files again. Reading the backup itself would fail, as its
// text has no '='.
TEST(ConfigFiles, LoadsEveryEntryNamingAConfFile) {
    TempDir dir;
    dir.write("Agent.conf", "[Public]\nUniformNumber = 7\n");
    dir.write("Agent.conf~", "this backup is never read\n");
    dir.write("Formation.conf.bak", "");
    dir.write("Formation.conf", "[Beam]\np7 = -1 2 0\n");
    dir.write("notes.txt", "not a configuration\n");
    Config::ConfigFiles files;
    // The folder is passed with its closing slash.
    files.addFiles(dir.path().string() + "/");
    EXPECT_EQ(files["Agent"]["Public"]["UniformNumber"].asInt(), 7);
    EXPECT_FLOAT_EQ(files["Formation"]["Beam"]["p7"][1].asFloat(), 2.0f);
    EXPECT_THROW(files["notes"], ConfigError);

    // an entry "b.config" names the file "b.conf", which must exist
    dir.write("b.config", "");
    Config::ConfigFiles broken;
    try {
        broken.addFiles(dir.path().string() + "/");
        ADD_FAILURE() << "b.conf is missing";
    } catch (const ConfigError& error) {
        EXPECT_THAT(error.what(), HasSubstr("b.conf"));
    }
    EXPECT_THROW(Config::ConfigFiles().addFiles(dir.path().string() + "/missing/"), ConfigError);
}

// Arguments are pairs of option and value, handled from left to right. Pairs before a bad one stay
// stored: "--number 5 --team" is refused, yet UniformNumber is 5 afterwards.
TEST(ConfigFile, CommandLineSetsAgentValues) {
    struct Case {
        std::vector<const char*> arguments;
        bool accepted;
        std::vector<std::pair<const char*, const char*>> stored;  // "Group/Key" -> value text
    };
    const std::vector<Case> cases = {
        {{}, true, {{"Public/UniformNumber", "1"}, {"Public/TeamName", "Home"}}},
        {{"--number", "7", "--team", "Tolvarine"},
         true,
         {{"Public/UniformNumber", "7"}, {"Public/TeamName", "Tolvarine"}}},
        {{"--host", "10.0.0.2", "--player-port", "3101", "--penalty", "true", "--type", "4"},
         true,
         {{"Server/HostName", "10.0.0.2"},
          {"Server/PlayerPort", "3101"},
          {"Public/Penalty", "true"},
          {"Public/Type", "4"}}},
        {{"--name", "Other", "--number", "3", "--number", "4"},
         true,
         {{"Public/TeamName", "Other"}, {"Public/UniformNumber", "4"}}},
        {{"--number"}, false, {{"Public/UniformNumber", "1"}}},
        {{"--foo", "1"}, false, {}},
        {{"--Number", "1"}, false, {}},
        {{"--number", "5", "--team"}, false, {{"Public/UniformNumber", "5"}}},
    };
    for (const Case& c : cases) {
        // [Server] is left empty on purpose: an option may create a missing key, but its group has
        // to exist, as the end of the test shows.
        ReadFile read("[Public]\nUniformNumber = 1\nTeamName = Home\n[Server]\n");
        std::vector<const char*> argv = {"agent"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        SCOPED_TRACE(testing::PrintToString(argv));
        // Both captures have to end before the first EXPECT, or a failure message would go into
        // the captured text.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const bool accepted = read.file.setByArguments(static_cast<int>(argv.size()), argv.data());
        const std::string err = testing::internal::GetCapturedStderr();
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(accepted, c.accepted);
        EXPECT_EQ(out.starts_with("Usage : agent [Options]\n"), !c.accepted);
        EXPECT_EQ(err.starts_with("command line: "), !c.accepted) << err;
        for (const auto& [where, value] : c.stored) {
            const std::string path = where;
            // "Public/Type" has its slash at 6, which gives the group "Public" and the key "Type".
            const std::size_t slash = path.find('/');
            EXPECT_EQ(read.file[path.substr(0, slash)][path.substr(slash + 1)].asString(), value);
        }
    }
    ReadFile noServer("[Public]\n");
    const std::vector<const char*> argv = {"agent", "--host", "x"};
    // A missing group throws; it is not reported by returning false like a bad option.
    EXPECT_THROW(noServer.file.setByArguments(3, argv.data()), ConfigError);
}

TEST(ConfigRef, ReadsWhatAFreshLookupReads) {
    TempDir dir;
    dir.write("first.conf", "[walk]\nspeed = 0.5\n");
    dir.write("second.conf", "[walk]\nspeed = 0.8 1\nXtorso = 2\n");
    // Both references are made before the name is known to config. A failed get() must not be
    // remembered, since the same objects have to find their values later on.
    ConfigRef speed("ConfigRefTest", "walk", "speed");
    ConfigRef torso("ConfigRefTest", "walk", "Xtorso");
    EXPECT_THROW(speed.get(), ConfigError);  // no such file yet

    config.add("ConfigRefTest", (dir.path() / "first.conf").string());
    EXPECT_FLOAT_EQ(speed->asFloat(), 0.5f);
    try {
        torso.get();
        ADD_FAILURE() << "Xtorso is not in the file yet";
    } catch (const ConfigError& error) {
        EXPECT_THAT(error.what(), HasSubstr("Xtorso"));
    }

    // A later file that gives the value again replaces it where the reference points.
    config.add("ConfigRefTest", (dir.path() / "second.conf").string());
    EXPECT_FLOAT_EQ(speed->asFloat(), 0.8f);
    EXPECT_EQ(speed->size(), 2);
    // Compares addresses: the reference leads to the stored value itself, not to a copy that could
    // grow stale.
    EXPECT_EQ(&*speed, &config["ConfigRefTest"]["walk"]["speed"]);
    EXPECT_EQ(torso->asInt(), 2);
}
