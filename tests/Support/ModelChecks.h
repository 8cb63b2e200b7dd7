#pragma once

#include <string>
#include <vector>

class WorldModel;

// The names of the world-model fields the parser writes that hold a value that is not a finite
// number, or an index or enumeration outside its range; empty when the model is sound.
std::vector<std::string> unsoundFields(const WorldModel& model);

// Every value the parser may write that lives on from one message to the next, as exact text
// (floats in hexadecimal), so that two states compare equal only when nothing changed.
std::string modelState(const WorldModel& model);
