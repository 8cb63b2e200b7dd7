#include "WorldModel/SExpression.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace sexpr {

std::size_t findClose(std::string_view text, std::size_t open)
{
    std::size_t depth = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '(') {
            ++depth;
        } else if (c == ')') {
            if (--depth == 0)
                return i;
        }
    }
    return std::string_view::npos;
}

ListReader::ListReader(std::string_view list)
{
    if (list.size() >= 2 && list.front() == '(' && list.back() == ')')
        inner = list.substr(1, list.size() - 2);
}

bool ListReader::next(std::string_view& item)
{
    while (pos < inner.size() && isBlank(inner[pos]))
        ++pos;
    if (pos >= inner.size())
        return false;
    const std::size_t start = pos;
    if (inner[pos] == '(') {
        const std::size_t close = findClose(inner, pos);
        if (close == std::string_view::npos) {
            pos = inner.size();
            return false;
        }
        pos = close + 1;
    } else if (inner[pos] == ')') {
        // Only in a list that was not balanced; nothing sensible follows.
        pos = inner.size();
        return false;
    } else {
        while (pos < inner.size() && !isBlank(inner[pos]) && inner[pos] != '(' && inner[pos] != ')')
            ++pos;
    }
    item = inner.substr(start, pos - start);
    return true;
}

std::string_view nameOf(std::string_view list)
{
    ListReader reader(list);
    std::string_view item;
    if (!reader.next(item) || isList(item))
        return {};
    return item;
}

bool readFloat(std::string_view atom, float& value)
{
    float v = 0.0f;
    const char* end = atom.data() + atom.size();
    const auto [ptr, ec] = std::from_chars(atom.data(), end, v);
    if (ec != std::errc() || ptr != end || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

bool readInt(std::string_view atom, int& value)
{
    int v = 0;
    const char* end = atom.data() + atom.size();
    const auto [ptr, ec] = std::from_chars(atom.data(), end, v);
    if (ec != std::errc() || ptr != end)
        return false;
    value = v;
    return true;
}

std::string_view singleAtom(std::string_view list)
{
    ListReader reader(list);
    std::string_view name;
    std::string_view value;
    std::string_view extra;
    if (!reader.next(name) || isList(name) || !reader.next(value) || isList(value) || reader.next(extra))
        return {};
    return value;
}

} // namespace sexpr
