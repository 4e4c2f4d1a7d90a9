// The hot step of playback: where 500 performers stand, which way they face and what state their count events
// give them at one moment. Target: the whole step well under a 16 ms frame (aim: below 2 ms).

#include "motion/CEAngleLowerBody.h"
#include "motion/CEAngleUpperBody.h"
#include "motion/CEInstrumentPose.h"
#include "motion/CEMarchingTechnique.h"
#include "motion/CountEventState.h"
#include "motion/DelayedCountEvents.h"
#include "motion/MOBezier.h"
#include "motion/MORotate.h"
#include "motion/MotionControl.h"
#include "motion/PerformerCountEvents.h"

#include <benchmark/benchmark.h>
#include <wx/log.h>

#include <memory>
#include <vector>

namespace {

constexpr int kPerformers = 500;
constexpr int kSetCounts = 16;

struct Performer {
    MotionControl motion;
    PerformerCountEvents events;
    CountEventState state;
};

// Each performer: a 2-count start hold, a curved 6-count move, then an 8-count quarter turn; events every 2 counts.
std::vector<std::unique_ptr<Performer>> MakeBand()
{
    std::vector<std::unique_ptr<Performer>> band;
    for (int i = 0; i < kPerformers; ++i) {
        auto p = std::make_unique<Performer>();
        const float x = static_cast<float>(i % 25), y = static_cast<float>(i / 25);
        auto move = std::make_shared<MOBezier>();
        move->SetStartPoint({ x, y, 0 });
        move->SetEndPoint({ x + 3, y + 1, 0 });
        move->GetBezier()->SetAllSegmentTypes(3);
        move->SetCounts(8);
        auto turn = std::make_shared<MORotate>();
        turn->SetAngle(90);
        turn->SetCenters(VECTOR3(x + 3, y, 0), VECTOR3(x + 3, y, 0));
        turn->SetStartPoint({ x + 3, y + 1, 0 });
        turn->SetSubset(1);
        turn->SetCounts(8);
        p->motion.SetPathList({ move, turn });
        p->motion.RecalculatePercents(kSetCounts);
        p->motion.AddStartHold(0, 2);
        CountControl& c = p->events.GetCountControl();
        for (short count = 0; count < kSetCounts; count += 2) {
            c.SetEventAt(count, std::make_unique<CEAngleUpperBody>(count * 10.0f, FacingType::none, 0.5f));
            c.SetEventAt(count, std::make_unique<CEAngleLowerBody>(count * 5.0f));
            if (count % 4 == 0)
                c.SetEventAt(count, std::make_unique<CEInstrumentPose>(PoseType::playing, 0.0f, "horn"));
        }
        c.SetEventAt(6, std::make_unique<CEMarchingTechnique>(MarchingStyle::crab));
        band.push_back(std::move(p));
    }
    return band;
}

// Seeking (scrubbing the timeline): position, facing and the state rebuilt from count 0 for everyone.
void BM_SeekStepOf500Performers(benchmark::State& st)
{
    auto band = MakeBand();
    int count = 0;
    for (auto _ : st) {
        const float fraction = static_cast<float>(count) / kSetCounts;
        for (auto& p : band) {
            benchmark::DoNotOptimize(p->motion.GetPositionAtPercent(fraction));
            benchmark::DoNotOptimize(p->motion.GetAngleAtPercent(fraction));
            p->events.StateAt(count, p->state);
        }
        count = (count + 1) % kSetCounts;
    }
    st.SetItemsProcessed(st.iterations() * kPerformers);
}
BENCHMARK(BM_SeekStepOf500Performers)->Unit(benchmark::kMicrosecond);

// Playing: position and facing every frame, and at each new count that count's events with their delays.
void BM_PlaybackCountOf500Performers(benchmark::State& st)
{
    auto band = MakeBand();
    // The debug line of each delayed event goes to the program's log file, not to a console.
    wxLogNull quiet;
    auto& queue = crv::DelayedCountEvents::Get();
    int64_t now = 0;
    queue.SetClock([&now] { return now; });
    queue.SetMillisecondsPerCountSource([] { return int64_t { 375 }; });
    int count = 0;
    for (auto _ : st) {
        const float fraction = static_cast<float>(count) / kSetCounts;
        for (auto& p : band) {
            benchmark::DoNotOptimize(p->motion.GetPositionAtPercent(fraction));
            benchmark::DoNotOptimize(p->motion.GetAngleAtPercent(fraction));
            benchmark::DoNotOptimize(p->motion.GetStepSizeAtCount(count));
            p->events.GetCountControl().GetCurrentStatus(static_cast<short>(count), &p->state, true);
        }
        now += 375;
        queue.ProcessDue();
        count = (count + 1) % kSetCounts;
    }
    queue.CancelAll();
    queue.UseDefaultSources();
    st.SetItemsProcessed(st.iterations() * kPerformers);
}
BENCHMARK(BM_PlaybackCountOf500Performers)->Unit(benchmark::kMicrosecond);

} // namespace
