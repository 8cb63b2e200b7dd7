/*
 * Starts real processes and checks that they can be stopped, that they end with the object that
 * started them, and that a failed launch is noticed. The working directory and log live in a
 * temporary directory declared first, so it outlives the children.
 */
#include "drill/ChildProcesses.h"

#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

using drill::ChildProcesses;

TEST(ChildProcesses, StopsEveryProcessItStartedByItsPid) {
    TempDir dir;
    const std::string log = (dir.path() / "child.log").string();
    pid_t first = -1;
    pid_t second = -1;
    {
        ChildProcesses children;
        first = children.start("/bin/sleep", {"sleep", "60"}, dir.path().string(), log);
        second = children.start("/bin/sleep", {"sleep", "60"}, dir.path().string(), log);
        ASSERT_GT(first, 0);
        ASSERT_GT(second, 0);
        EXPECT_TRUE(children.running(first));
        EXPECT_EQ(children.count(), 2u);
        children.stopAll();
        EXPECT_FALSE(children.running(first));
        EXPECT_EQ(children.count(), 0u);

        // Started after stopAll and left running, so only the end of the scope can stop it.
        second = children.start("/bin/sleep", {"sleep", "60"}, dir.path().string(), log);
        ASSERT_GT(second, 0);
    }
    // gone with the object, and reaped: the PID names no process of ours any more
    EXPECT_EQ(::kill(second, 0), -1);
}

TEST(ChildProcesses, AProgramThatCannotStartEndsAtOnce) {
    TempDir dir;
    ChildProcesses children;
    const pid_t pid = children.start("/nonexistent/agent", {"agent"}, dir.path().string(),
                                     (dir.path() / "child.log").string());
    // A missing program still yields a PID; the failure shows only when running turns false, hence
    // the polling below.
    ASSERT_GT(pid, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (children.running(pid) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(children.running(pid));
    EXPECT_EQ(children.count(), 0u);
}
