#pragma once

#include "BasicAction/BasicAction.h"

// The base of the tactical actions; it adds nothing to BasicAction.
class AdvancedAction : public BasicAction {};
