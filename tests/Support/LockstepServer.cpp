/*
 * Runs the server's half of a strict send-and-answer exchange on its own thread, from construction
 * until finish joins it, which the destructor also does.
 */
#include "Support/LockstepServer.h"

#include <utility>

LockstepServer::LockstepServer(std::function<std::string(int)> reply, int messageCount)
    : LockstepServer([reply = std::move(reply)](int index, const std::string&) { return reply(index); },
                     messageCount) {}

LockstepServer::LockstepServer(AnsweringReply reply, int messageCount)
    : reply(std::move(reply)), messageCount(messageCount) {
    thread = std::thread([this] { serve(); });
}

LockstepServer::~LockstepServer() { finish(); }

void LockstepServer::serve() {
    if (!server.accept())
        return;
    server.send(reply(0, {}));
    for (int index = 1;; ++index) {
        const std::optional<std::string> answer = server.receive(quietSpell);
        // With messageCount 3, messages 0 to 2 go out and the answer to 2 ends the loop; -1 never
        // matches.
        if (!answer || index == messageCount)
            break;
        server.send(reply(index, *answer));
    }
    server.close();
}

std::vector<std::string> LockstepServer::finish() {
    // The join lets serve finish before the transcript is read; a second call skips it.
    if (thread.joinable())
        thread.join();
    return server.transcript();
}
