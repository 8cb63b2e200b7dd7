#include "Agent/AdvancedAgent.h"

#include "Decision/Decision.h"

AdvancedAgent::AdvancedAgent() : decision(std::make_unique<Decision>()) {}

AdvancedAgent::~AdvancedAgent() = default;
