// The delayed page redraw: one repaint per burst, no sooner than 150 ms after a lone request and than one more
// wait of 250 ms after a burst.

#include "field/wxDrawUpdateThread.h"
#include "support/TestEnvironment.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>
#include <wx/app.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

namespace {

// Runs the GUI event loop, so timers fire, until done answers true (or for ms when nothing is awaited).
bool RunUntil(long ms, const std::function<bool()>& done = {})
{
    return crvtest::RunEventsUntil(
        done ? done : [] { return false; }, static_cast<int>(ms));
}

struct Recorder {
    wxStopWatch clock;
    std::vector<long> repaints;
    std::function<void()> Repaint()
    {
        return [this] { repaints.push_back(clock.Time()); };
    }
    std::function<bool()> Count(size_t n)
    {
        return [this, n] { return repaints.size() >= n; };
    }
};

// A timer never fires early: the waits are lower bounds, and a loaded machine only makes them longer.
TEST(RedrawWorker, LoneRequestRepaintsOnceAfterFirstDelay)
{
    Recorder rec;
    wxDrawUpdateThread worker(nullptr, wxDrawUpdateThread::kFirstDelayMs, rec.Repaint());
    worker.ClearRedrawPending();
    worker.DelayedDraw();
    EXPECT_TRUE(worker.IsWorkerRunning());
    EXPECT_TRUE(rec.repaints.empty()) << "nothing before the event loop runs";
    ASSERT_TRUE(RunUntil(20000, rec.Count(1)));
    EXPECT_GE(rec.repaints[0], 140);
    EXPECT_TRUE(worker.IsRedrawPending());
    EXPECT_FALSE(worker.IsWorkerRunning());

    // After the exit the next request starts afresh.
    rec.clock.Start();
    worker.DelayedDraw();
    ASSERT_TRUE(RunUntil(20000, rec.Count(2)));
    EXPECT_GE(rec.repaints[1], 140);
    EXPECT_FALSE(worker.IsWaitArmed()) << "no repaint can follow";
    EXPECT_EQ(rec.repaints.size(), 2u) << "one repaint a request";
}

// Requests while a wait runs each cost one more wait: the repaint comes once, after the first wait and one
// extension at least. The requests are made before the event loop runs, so no timer can fall between them.
TEST(RedrawWorker, BurstGivesOneRepaintAfterTheLastRequest)
{
    Recorder rec;
    wxDrawUpdateThread worker(nullptr, wxDrawUpdateThread::kFirstDelayMs, rec.Repaint());
    // Timed from before the first request: a machine under load may take a while over the burst itself.
    const long start = rec.clock.Time();
    for (int i = 0; i <= 10; ++i)
        worker.DelayedDraw();
    EXPECT_TRUE(rec.repaints.empty()) << "no repaint while the burst goes on";
    ASSERT_TRUE(RunUntil(20000, rec.Count(1)));
    EXPECT_GE(rec.repaints[0] - start, wxDrawUpdateThread::kFirstDelayMs + wxDrawUpdateThread::kExtendDelayMs - 10);
    EXPECT_FALSE(worker.IsWaitArmed()) << "no repaint can follow";
    EXPECT_EQ(rec.repaints.size(), 1u) << "one repaint a burst";
}

TEST(RedrawWorker, CancelledWaitAsksForNothing)
{
    Recorder rec;
    wxDrawUpdateThread worker(nullptr, wxDrawUpdateThread::kFirstDelayMs, rec.Repaint());
    worker.ClearRedrawPending();
    worker.DelayedDraw();
    worker.Cancel();
    EXPECT_FALSE(worker.IsWorkerRunning());
    EXPECT_FALSE(worker.IsWaitArmed()) << "no repaint can follow";
    wxTheApp->ProcessPendingEvents();
    EXPECT_TRUE(rec.repaints.empty());
    EXPECT_FALSE(worker.IsRedrawPending());
}

} // namespace
