#include "WorldModel/WorldModel.h"

bool WorldModel::update(const std::string& message)
{
    parse(message);
    return true;
}
