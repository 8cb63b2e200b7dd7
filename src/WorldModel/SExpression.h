#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// Reading the server's S-expressions in place: every function works on views into the message,
// copies nothing and never reads outside the view it is given.
namespace sexpr {

inline bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Index of the ')' that closes the '(' at text[open]; npos when the text ends first.
std::size_t findClose(std::string_view text, std::size_t open);

// Walks the items of one balanced list such as "(pol 1.0 2.0 3.0)": atoms and whole sub-lists,
// in order. The list's own name is its first item.
class ListReader {
public:
    // list starts with '(' and ends with the ')' that closes it.
    explicit ListReader(std::string_view list);
    // The next atom ("pol") or sub-list ("(pol 1 2 3)"); false after the last item.
    bool next(std::string_view& item);

private:
    std::string_view inner;
    std::size_t pos = 0;
};

inline bool isList(std::string_view item) { return !item.empty() && item.front() == '('; }

// The first item of a list when it is an atom, else empty.
std::string_view nameOf(std::string_view list);

// A finite number that fits a float, written as the whole atom; locale-independent.
bool readFloat(std::string_view atom, float& value);
// A decimal integer that fits an int, written as the whole atom.
bool readInt(std::string_view atom, int& value);

// Reads "(name v1 ... vN)": exactly N finite numbers after the name. Nothing is written on failure.
template <std::size_t N>
bool readFloats(std::string_view list, std::array<float, N>& values)
{
    ListReader reader(list);
    std::string_view item;
    if (!reader.next(item) || isList(item))
        return false;
    std::array<float, N> read{};
    for (float& v : read) {
        if (!reader.next(item) || !readFloat(item, v))
            return false;
    }
    if (reader.next(item))
        return false;
    values = read;
    return true;
}

// The single atom of "(name value)", or empty when the list holds anything else.
std::string_view singleAtom(std::string_view list);

} // namespace sexpr
