#pragma once

// SIGTERM and SIGINT ask the player to stop: the handler only notes the request, so the cycle
// under way finishes and the player then ends as when the server closes the link. A receive that
// waits for the server is ended at once: the handler shuts down the reading side of the socket
// given here, so that no wait can start after the request and miss it.

// Installs the handler for both signals.
void installStopHandlers();
// A stop has been asked for.
bool stopRequested();
// The socket whose receive a stop ends (-1: none); set while the link is connected.
void setStopWakes(int descriptor);
