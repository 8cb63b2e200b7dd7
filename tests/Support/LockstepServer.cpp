/*
 * Accepts one agent on a background thread, sends the opening message, then answers each received
 * message with the next reply until receive reports none.
 */
#include "Support/LockstepServer.h"

#include <utility>

LockstepServer::LockstepServer(std::function<std::string(int)> reply) : reply(std::move(reply)) {
    thread = std::thread([this] { serve(); });
}

LockstepServer::~LockstepServer() { finish(); }

void LockstepServer::serve() {
    if (!server.accept())
        return;
    server.send(reply(0));
    for (int index = 1; server.receive(quietSpell); ++index)
        server.send(reply(index));
    server.close();
}

std::vector<std::string> LockstepServer::finish() {
    // After the first join the thread is no longer joinable, so the destructor can call this
    // again.
    if (thread.joinable())
        thread.join();
    return server.transcript();
}
