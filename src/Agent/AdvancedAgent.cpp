/*
 * Completes the agent by filling the four skill pointers the base constructor leaves null, and
 * adds its own two objects.
 */
#include "Agent/AdvancedAgent.h"

#include "AdvancedAction/Block.h"
#include "AdvancedAction/Clear.h"
#include "AdvancedAction/Dribble.h"
#include "AdvancedAction/Mark.h"
#include "AdvancedAction/Pass.h"
#include "Decision/Decision.h"

AdvancedAgent::AdvancedAgent() {
    decision = std::make_unique<Decision>();
    block = std::make_unique<Block>();
    clear = std::make_unique<Clear>();
    dribble = std::make_unique<Dribble>();
    pass = std::make_unique<Pass>();
    mark = std::make_unique<Mark>();
}

// Defined here because unique_ptr can delete only complete types.
AdvancedAgent::~AdvancedAgent() = default;
