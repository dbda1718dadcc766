#pragma once

#include <QDeadlineTimer>
#include <QTest>
#include <chrono>
#include <gtest/gtest.h>

// Lets events and other threads run until done() holds. The limit lies far beyond what any
// busy machine needs: it only ends a wait for what never comes.
template <typename Done>
void WaitUntil(Done done)
{
    const QDeadlineTimer limit(std::chrono::minutes(10));
    while (!done() && !limit.hasExpired())
        QTest::qWait(10);
}

// Wait as WaitUntil does, then check as ASSERT_EQ and ASSERT_TRUE do. (Qt's QTRY_ macros give
// up after five seconds and report to QTest, which GoogleTest never hears of.)
#define ASSERT_EVENTUALLY_EQ(actual, expected)                  \
    do {                                                        \
        WaitUntil([&] { return (actual) == (expected); });      \
        ASSERT_EQ(actual, expected);                            \
    } while (false)

#define ASSERT_EVENTUALLY_TRUE(condition)                       \
    do {                                                        \
        WaitUntil([&] { return bool(condition); });             \
        ASSERT_TRUE(condition);                                 \
    } while (false)
