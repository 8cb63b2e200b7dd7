#pragma once

class AdvancedAgent;

// Points the class-wide agent pointers of the motion skills, the action arbiter, the near-fall
// feedback, the decision and team talk at the one agent of the process; nullptr clears them.
// Called once the agent exists, and with nullptr before it goes.
void setClassWideAgent(AdvancedAgent* agent);
