// The folders of src/ form layers; a file may include its own folder and the layers below it.
//
//   Mathematics <- Utilities <- Connection, Command <- WorldModel, Kinematics <- Agent
//               <- BasicAction <- Decision, AdvancedAction
//
// A few edges point upward by design and are listed below with their reason; any other upward
// include fails this test.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace {

const std::map<std::string, int> kLayer = {
    {"Mathematics", 0}, {"Utilities", 1}, {"Connection", 2},  {"Command", 2},  {"WorldModel", 3},
    {"Kinematics", 3},  {"Agent", 4},     {"BasicAction", 5}, {"Decision", 6}, {"AdvancedAction", 6},
};

const std::set<std::pair<std::string, std::string>> kAllowedUpward = {
    // The agent owns its decision object and runs it every cycle.
    {"Agent/AdvancedAgent", "Decision"},
    {"Agent/OurPlayer", "Decision"},
    // The agent builds and owns every skill and behaviour; its header only names them.
    {"Agent/Agent", "BasicAction"},
    {"Agent/Agent", "Decision"},
    {"Agent/Agent", "AdvancedAction"},
    {"Agent/AdvancedAgent", "AdvancedAction"},
};

}  // namespace

TEST(Layering, NoFolderIncludesALayerAboveIt) {
    namespace fs = std::filesystem;
    const fs::path src = fs::path(SOURCE_DIR) / "src";
    int filesRead = 0;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file())
            continue;
        const fs::path relative = fs::relative(entry.path(), src);
        if (relative.parent_path().empty())
            continue;  // the entry point may include anything
        const std::string folder = relative.begin()->string();
        const auto own = kLayer.find(folder);
        ASSERT_NE(own, kLayer.end()) << "folder without a layer: " << folder;
        const std::string stem = folder + "/" + relative.stem().string();

        std::ifstream file(entry.path());
        std::string line;
        ++filesRead;
        while (std::getline(file, line)) {
            const std::string directive = "#include \"";
            if (line.rfind(directive, 0) != 0)
                continue;
            const auto slash = line.find('/', directive.size());
            if (slash == std::string::npos)
                continue;
            const std::string target = line.substr(directive.size(), slash - directive.size());
            const auto layer = kLayer.find(target);
            ASSERT_NE(layer, kLayer.end()) << relative << " includes an unknown folder: " << line;
            if (layer->second > own->second && !kAllowedUpward.count({stem, target}))
                ADD_FAILURE() << relative << " reaches up into " << target << ": " << line;
        }
    }
    EXPECT_GT(filesRead, 0);
}
