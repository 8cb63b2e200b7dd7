#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// Reading the server's S-expressions in place: a cursor walks a view into the message once,
// copies nothing and never reads outside the view it is given.
namespace sexpr {

// Index of the ')' that closes the '(' at text[open]; npos when the text ends first.
std::size_t findClose(std::string_view text, std::size_t open);

// Walks the items of a text such as "(pol 1.0 2.0 3.0)": lists are entered and left, atoms read.
// Every reader that enters a list leaves it again, so that a list is passed over only once.
class Cursor {
public:
    explicit Cursor(std::string_view text) : text(text) {}

    // When the next item is a list, enters it (past its '(') and returns true.
    bool enterList();
    // Leaves the list entered last: skips what it still holds, nested lists included, and its ')'.
    void leaveList();
    // The next item when it is an atom; empty (and nothing read) when a list or the end follows.
    std::string_view atom();
    // Passes over the next item, atom or whole list.
    void skipItem();
    // The current list holds no further item.
    bool atEnd();

private:
    void skipBlanks();

    std::string_view text;
    std::size_t pos = 0;
};

// A finite number that fits a float, written as the whole atom; locale-independent.
bool readFloat(std::string_view atom, float& value);
// A decimal integer that fits an int, written as the whole atom.
bool readInt(std::string_view atom, int& value);

// Reads exactly N numbers, the rest of the current list. Nothing is written on failure.
template <std::size_t N>
bool readFloats(Cursor& cursor, std::array<float, N>& values) {
    std::array<float, N> read{};
    for (float& v : read) {
        if (!readFloat(cursor.atom(), v))
            return false;
    }
    if (!cursor.atEnd())
        return false;
    values = read;
    return true;
}

// The single atom that is the rest of the current list, as in "(team Probe)"; else empty.
inline std::string_view singleAtom(Cursor& cursor) {
    const std::string_view value = cursor.atom();
    return cursor.atEnd() ? value : std::string_view();
}

}  // namespace sexpr
