/*
 * Loads recorded server messages from the test data and fills the global config that the agent's
 * objects read while they are being built. A benchmark therefore makes its configure calls before
 * it constructs a world model or agent. Shipped files are found relative to TEST_DATA_DIR, two
 * levels up in Configs.
 */
#include "BenchSupport.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "Utilities/Config.h"

std::vector<std::string> recording(const std::string& fileName, const std::string& folder) {
    std::ifstream in(std::string(TEST_DATA_DIR) + "/" + folder + "/" + fileName);
    if (!in)
        throw std::runtime_error("cannot read the recording " + fileName);
    std::vector<std::string> messages;
    // An empty line in the file becomes an empty message, so indices keep matching line numbers
    // less one.
    for (std::string line; std::getline(in, line);)
        messages.push_back(line);
    return messages;
}

void configureAgent(int uniformNumber, const std::string& teamName, int robotType) {
    config.add("Agent");
    config["Agent"].addGroup("Public");
    config["Agent"].addGroup("AgentPost");
    config["Agent"]["Public"].add("UniformNumber", std::to_string(uniformNumber));
    config["Agent"]["Public"].add("TeamName", teamName);
    config["Agent"]["Public"].add("Type", std::to_string(robotType));
    config["Agent"]["Public"].add("Penalty", "false");
    config["Agent"]["AgentPost"].add("P", "3 2 2 2 1 1 1 0 0 0 0");
}

void configureWorldModel() {
    config.add("WorldModel", std::string(TEST_DATA_DIR) + "/../../Configs/WorldModel.conf");
}

void configureShipped() {
    namespace fs = std::filesystem;
    for (const auto& entry : fs::directory_iterator(fs::path(TEST_DATA_DIR) / ".." / ".." / "Configs")) {
        const std::string stem = entry.path().stem().string();
        // Agent.conf is left out because configureAgent supplies that section in code.
        if (entry.path().extension() == ".conf" && stem != "Agent")
            config.add(stem, entry.path().string());
    }
}
