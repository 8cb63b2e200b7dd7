/*
 * Keeps the last game time, play mode and list of mode names heard, and looks up the current
 * mode's name by its index.
 */
#include "drill/Environment.h"

#include "WorldModel/SExpression.h"

namespace drill {

void Environment::read(std::string_view list) {
    sexpr::Cursor cursor(list);
    if (!cursor.enterList())
        return;
    while (!cursor.atEnd()) {
        if (!cursor.enterList()) {
            cursor.atom();
            continue;
        }
        const std::string_view key = cursor.atom();
        if (key == "time") {
            float t = 0.0f;
            if (sexpr::readFloat(sexpr::singleAtom(cursor), t))
                gameTime = t;
        } else if (key == "play_mode") {
            int m = 0;
            if (sexpr::readInt(sexpr::singleAtom(cursor), m) && m >= 0)
                mode = m;
        } else if (key == "play_modes") {
            names.clear();
            for (std::string_view name = cursor.atom(); !name.empty(); name = cursor.atom())
                names.emplace_back(name);
        }
        cursor.leaveList();
    }
}

// The view points into names, so it holds only until the next play_modes list replaces them. A
// mode heard before its names, or beyond their end, gives an empty view.
std::string_view Environment::playModeName() const {
    if (mode < 0 || static_cast<std::size_t>(mode) >= names.size())
        return {};
    return names[static_cast<std::size_t>(mode)];
}

}  // namespace drill
