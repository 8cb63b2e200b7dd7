#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace drill {

// The game as the monitor stream's environment list gives it: a full message lists the play-mode
// names, (time T) and (play_mode N); a diff names the time and, when it changed, the play mode.
class Environment {
public:
    // Reads the environment list, such as ((time 12.3)(play_mode 3)); what it does not name stays.
    void read(std::string_view list);

    float time() const { return gameTime; }  // s
    int playMode() const { return mode; }    // index into the names; -1 before the first one
    // The current play mode's name, such as "PlayOn"; empty when unknown.
    std::string_view playModeName() const;

private:
    float gameTime = 0.0f;
    int mode = -1;
    std::vector<std::string> names;
};

}  // namespace drill
