/*
 * Fills a NameMap with over 200 names and checks that lookups stay exact while it grows. The
 * pointers from tryEmplace are kept and compared with later finds, because callers may hold on to
 * a value's address.
 */
#include "Utilities/NameMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(NameMap, FindsEveryNameThroughItsGrowthAndKeepsValuesInPlace) {
    NameMap<std::string> map;
    EXPECT_EQ(map.find("absent"), nullptr);
    std::vector<const std::string*> places;
    // Names that differ in one character and share their prefix, the empty name among them.
    std::vector<std::string> names = {"", "p1", "p10", "p11", "Xankle", "Zankle"};
    for (int i = 0; i < 200; ++i)
        names.push_back("k" + std::to_string(i));
    for (const std::string& name : names) {
        const auto [value, made] = map.tryEmplace(name, "value of " + name);
        ASSERT_TRUE(made) << name;
        places.push_back(value);
    }
    EXPECT_EQ(map.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string* found = map.find(names[i]);
        EXPECT_EQ(found, places[i]) << names[i];  // never moved by the growth after it
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(*found, "value of " + names[i]);
    }
    // For a known name tryEmplace returns the value already there and drops the new one.
    const auto [again, made] = map.tryEmplace("p10", "ignored");
    EXPECT_FALSE(made);
    EXPECT_EQ(*again, "value of p10");
    // Near misses: a bare prefix, a longer name, the number after the last, another case and a
    // trailing blank.
    for (const char* absent : {"p", "p100", "k200", "xankle", "Zankle "})
        EXPECT_EQ(map.find(absent), nullptr) << absent;
    std::size_t visited = 0;
    map.forEach([&](std::string_view name, std::string& value) {
        EXPECT_EQ(value, "value of " + std::string(name));
        ++visited;
    });
    EXPECT_EQ(visited, names.size());
}
