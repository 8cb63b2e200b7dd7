#pragma once

#include <string>

// Fills the process-wide configuration with the keys the self model and the world model read when
// they are built (Agent/Public/UniformNumber, Agent/Public/TeamName, Agent/AgentPost/P), so that
// tests can build them without a Configs/ folder. Values given replace earlier ones.
void setAgentConfig(int uniformNumber = 9, const std::string& teamName = "Probe",
                    const std::string& posts = "3 2 2 2 1 1 1 0 0 0 0");
