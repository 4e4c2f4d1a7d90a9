// The delayed page redraw: one repaint per burst, 150 ms after a lone request, 250 to 500 ms after a burst.

#include "field/wxDrawUpdateThread.h"

#include <gtest/gtest.h>
#include <vector>
#include <wx/app.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

namespace {

// Runs the GUI event loop for a while, so timers fire.
void RunFor(long ms)
{
    wxStopWatch watch;
    while (watch.Time() < ms) {
        wxTheApp->Yield(true);
        wxMilliSleep(2);
    }
}

struct Recorder {
    wxStopWatch clock;
    std::vector<long> repaints;
    std::function<void()> Repaint()
    {
        return [this] { repaints.push_back(clock.Time()); };
    }
};

TEST(RedrawWorker, LoneRequestRepaintsOnceAfterFirstDelay)
{
    Recorder rec;
    wxDrawUpdateThread worker(nullptr, wxDrawUpdateThread::kFirstDelayMs, rec.Repaint());
    worker.ClearRedrawPending();
    worker.DelayedDraw();
    EXPECT_TRUE(worker.IsWorkerRunning());
    RunFor(600);
    ASSERT_EQ(rec.repaints.size(), 1u);
    EXPECT_GE(rec.repaints[0], 140);
    EXPECT_LT(rec.repaints[0], 450);
    EXPECT_TRUE(worker.IsRedrawPending());
    EXPECT_FALSE(worker.IsWorkerRunning());

    // After the exit the next request starts afresh.
    rec.clock.Start();
    worker.DelayedDraw();
    RunFor(500);
    ASSERT_EQ(rec.repaints.size(), 2u);
    EXPECT_GE(rec.repaints[1], 140);
}

TEST(RedrawWorker, BurstGivesOneRepaintAfterTheLastRequest)
{
    Recorder rec;
    wxDrawUpdateThread worker(nullptr, wxDrawUpdateThread::kFirstDelayMs, rec.Repaint());
    long last = 0;
    for (int i = 0; i <= 10; ++i) {
        worker.DelayedDraw();
        last = rec.clock.Time();
        RunFor(100);
    }
    EXPECT_TRUE(rec.repaints.empty()) << "no repaint while the burst goes on";
    RunFor(900);
    ASSERT_EQ(rec.repaints.size(), 1u);
    EXPECT_GE(rec.repaints[0] - last, 240);
    EXPECT_LT(rec.repaints[0] - last, 800);
}

TEST(RedrawWorker, CancelledWaitAsksForNothing)
{
    Recorder rec;
    wxDrawUpdateThread worker(nullptr, wxDrawUpdateThread::kFirstDelayMs, rec.Repaint());
    worker.ClearRedrawPending();
    worker.DelayedDraw();
    worker.Cancel();
    EXPECT_FALSE(worker.IsWorkerRunning());
    RunFor(400);
    EXPECT_TRUE(rec.repaints.empty());
    EXPECT_FALSE(worker.IsRedrawPending());
}

} // namespace
