/*
 * Copies one pointer into five static members; AdvancedAgent.h must be included for the conversion
 * to the Agent pointer that Actions holds.
 */
#include "Decision/ClassWideAgent.h"

#include "Agent/AdvancedAgent.h"
#include "BasicAction/BasicAction.h"
#include "BasicAction/FeedBack.h"
#include "Decision/Actions.h"
#include "Decision/Decision.h"
#include "Utilities/Say.h"

void setClassWideAgent(AdvancedAgent* agent) {
    BasicAction::agent = agent;
    Actions::agent = agent;
    FeedBack::agent = agent;
    Decision::advancedAgent = agent;
    Say::advancedAgent = agent;
}
