#include "Decision/Decision.h"

void Decision::decision() {}
