/*
 * Holds one test without assertions, which passes once the program links and runs.
 */
#include <gtest/gtest.h>

TEST(Build, LinksTheLibrary) { SUCCEED(); }
