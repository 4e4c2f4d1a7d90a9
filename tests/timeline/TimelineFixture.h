#pragma once
// A fresh drill and a fresh time model for every timeline test, with a recording stand-in for the window and
// the drill files' log recorder.

#include "files/FilesFixture.h"
#include "model/DrillSetListSingleton.h"
#include "model/PerformerListSingleton.h"
#include "timeline/TimelineModel.h"
#include "timeline/TimelineView.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace timelinetest {

using crvtest::LogRecorder;

class FakeStrip : public crv::TimelineView {
public:
    int GetStripWidth() const override { return width; }
    int GetPaneWidth() const override { return width + 100; }
    bool IsPanning() const override { return panning; }
    void RefreshTimeBand() override { ++timeBandRefreshes; }
    void RefreshStrip(bool) override { ++stripRefreshes; }

    int width = 1000;
    bool panning = false;
    int timeBandRefreshes = 0;
    int stripRefreshes = 0;
};

class TimelineFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Fresh();
        Model().SetView(&strip);
    }
    void TearDown() override
    {
        Model().SetView(nullptr);
        Fresh();
    }
    static void Fresh()
    {
        if (PerformerListSingleton::GetInstance().IsPlaying())
            PerformerListSingleton::GetInstance().StopPlayback();
        PerformerListSingleton::DestroyInstance();
        DrillSetListSingleton::DestroyInstance();
        crv::TimelineModel& model = Model();
        model.Reset();
        while (model.GetPlaybackRangeDepth() > 1)
            model.PopPlaybackRange();
        model.LockPlaybackRange(0, false);
        model.LockPlaybackRange(1, false);
    }

    static crv::TimelineModel& Model() { return crv::TimelineModel::GetInstance(); }
    static DrillSetListSingleton& Sets() { return DrillSetListSingleton::GetInstance(); }

    // Sets of (counts, tempo), the current moment at (1, 0), the layout computed.
    static void Build(const std::vector<std::pair<int, float>>& sets)
    {
        for (const auto& [counts, tempo] : sets) {
            Sets().AddNewSet(counts, -1, false, true);
            Sets().SetTempo(tempo, Sets().GetNumberOfSets());
        }
        Sets().SetCurrentSetAndCount(1, 0);
        Model().CalculateSetAndCount();
    }
    // The set times place the sets from now on.
    static void UseMusic(const std::vector<int>& times)
    {
        Model().GetSetTimes() = times;
        Model().SetMusicLoaded(true);
        Model().CalculateSetAndCount();
    }

    FakeStrip strip;
};

} // namespace timelinetest
