/*
 * Checks that seeded random numbers stay in [0, 1), nearly reach both ends and repeat after the
 * same seed, and that DoEvents leaves events waiting when a pump has just been made.
 */
#include "platform/DoEvents.h"
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <thread>
#include <vector>

TEST(Random, StaysBelowOneAndRepeatsForASeed)
{
    platform::Randomize(123);
    std::vector<double> first;
    double lo = 1, hi = 0;
    for (int i = 0; i < 100000; ++i) {
        double r = platform::Rnd();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
        lo = std::min(lo, r);
        hi = std::max(hi, r);
        if (i < 10)
            first.push_back(r);
    }
    EXPECT_LT(lo, 0.001);
    EXPECT_GT(hi, 0.999);
    platform::Randomize(123);
    for (double r : first)
        EXPECT_EQ(platform::Rnd(), r);
}

TEST(DoEvents, PumpsPendingEventsButNotTooOften)
{
    bool ran = false;
    platform::DoEventsNow();
    QElapsedTimer sinceNow;
    sinceNow.start();
    QTimer::singleShot(0, [&] { ran = true; });
    platform::DoEvents();
    // The check holds only while the last pump is recent; on a slow machine more time may have
    // gone by, and then the timer may already have run.
    if (sinceNow.elapsed() < 20) {
        EXPECT_FALSE(ran) << "pumped again right after a pump";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    platform::DoEvents();
    EXPECT_TRUE(ran);
}
