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

// The number of '(' in the text less the number of ')'. When it is not above 0, every list that
// starts at a point where the text before it is balanced closes before the text ends.
long openLists(std::string_view text);

namespace detail {

enum CharClass : std::uint8_t { plain, blank, open, close };

constexpr std::array<std::uint8_t, 256> makeClasses() {
    std::array<std::uint8_t, 256> classes{};
    classes[static_cast<unsigned char>(' ')] = blank;
    classes[static_cast<unsigned char>('\t')] = blank;
    classes[static_cast<unsigned char>('\n')] = blank;
    classes[static_cast<unsigned char>('\r')] = blank;
    classes[static_cast<unsigned char>('(')] = open;
    classes[static_cast<unsigned char>(')')] = close;
    return classes;
}

inline constexpr std::array<std::uint8_t, 256> classes = makeClasses();

inline std::uint8_t classOf(char c) { return classes[static_cast<unsigned char>(c)]; }

}  // namespace detail

// A finite number that fits a float, written as the whole atom; locale-independent.
bool readFloat(std::string_view atom, float& value);
// A decimal integer that fits an int, written as the whole atom.
bool readInt(std::string_view atom, int& value);

// Walks the items of a text such as "(pol 1.0 2.0 3.0)": lists are entered and left, atoms read.
// Every reader that enters a list leaves it again, so that a list is passed over only once.
// (Each operation works on local copies of the text and the position: a character read may not be
// taken for the cursor's own fields, so the loops keep everything in registers.)
class Cursor {
public:
    explicit Cursor(std::string_view text) : text(text) {}

    // When the next item is a list, enters it (past its '(') and returns true.
    bool enterList() {
        std::size_t i = blanksFrom(pos);
        pos = i;
        if (i >= text.size() || detail::classOf(text[i]) != detail::open)
            return false;
        pos = i + 1;
        return true;
    }
    // Leaves the list entered last: skips what it still holds, nested lists included, and its ')'.
    void leaveList();
    // The next item when it is an atom; empty (and nothing read) when a list or the end follows.
    std::string_view atom() {
        const std::string_view t = text;
        const std::size_t start = blanksFrom(pos);
        std::size_t i = start;
        while (i < t.size() && detail::classOf(t[i]) == detail::plain)
            ++i;
        pos = i;
        return t.substr(start, i - start);
    }
    // The next atom read as readFloat reads it; the atom is passed over whether it reads or not.
    bool number(float& value);
    // Passes over the next item, atom or whole list.
    void skipItem();
    // The current list holds no further item.
    bool atEnd() {
        const std::size_t i = blanksFrom(pos);
        pos = i;
        return i >= text.size() || detail::classOf(text[i]) == detail::close;
    }
    // When the text goes on with exactly these characters, passes over them and returns true.
    bool literal(std::string_view expected) {
        if (!std::string_view(text.data() + pos, text.size() - pos).starts_with(expected))
            return false;
        pos += expected.size();
        return true;
    }
    // How far into the text the cursor has come.
    std::size_t offset() const { return pos; }

private:
    // The first place from i on that is not a blank.
    std::size_t blanksFrom(std::size_t i) const {
        const std::string_view t = text;
        while (i < t.size() && detail::classOf(t[i]) == detail::blank)
            ++i;
        return i;
    }

    std::string_view text;
    std::size_t pos = 0;  // never past the end of the text
};

// Reads exactly N numbers, the rest of the current list. Nothing is written on failure.
template <std::size_t N>
bool readFloats(Cursor& cursor, std::array<float, N>& values) {
    std::array<float, N> read{};
    for (float& v : read) {
        if (!cursor.number(v))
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
