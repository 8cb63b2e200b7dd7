/*
 * Creates the Agent section and its two groups in the global config first, then writes the keys
 * into them, the number as text.
 */
#include "Support/AgentConfig.h"

#include "Utilities/Config.h"

void setAgentConfig(int uniformNumber, const std::string& teamName, const std::string& posts) {
    config.add("Agent");
    config["Agent"].addGroup("Public");
    config["Agent"].addGroup("AgentPost");
    config["Agent"]["Public"].add("UniformNumber", std::to_string(uniformNumber));
    config["Agent"]["Public"].add("TeamName", teamName);
    config["Agent"]["AgentPost"].add("P", posts);
}
