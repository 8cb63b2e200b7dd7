/*
 * Carries out the start-up exchanges with the server. Each one fills the shared command builder,
 * sends it, and blocks for one reply that goes to the world model, so initConnection must have
 * succeeded and WM must exist beforehand.
 */
#include "Agent/Robot.h"

#include "Agent/StartValues.h"
#include "Utilities/Config.h"

Robot::Robot() : command(std::make_unique<Command>()) {}

bool Robot::initConnection() {
    const std::string& host = config["Agent"]["Server"]["HostName"].asString();
    connection = std::make_unique<Connection>(host, readPlayerPort());
    return connection->init();
}

void Robot::sendAndReceive() {
    command->setFinal();
    connection->sendMessage(command->getFinal());
    command->clear();
    connection->getMessage(msg);
    WM->update(msg);
}

void Robot::sendRsg() {
    command->setRSG();
    sendAndReceive();
    rsgCheck = true;
}

void Robot::sendInit() {
    command->setInitial(readTeamName(), readUniformNumber());
    sendAndReceive();
    initCheck = true;
}

Vector Robot::formationPosition() const {
    // Uniform number 7 reads key "p7", whose three entries are x, y and rotation.
    const std::string key = "p" + std::to_string(readUniformNumber());
    const char* group = config["Agent"]["Public"]["Penalty"].asBool() ? "Penalty" : "Beam";
    const ConfigValue& position = config["Formation"][group][key];
    return Vector(position[0].asFloat(), position[1].asFloat(), position[2].asFloat());
}

void Robot::sendBeam() {
    command->setBeam(formationPosition());
    sendAndReceive();
}
