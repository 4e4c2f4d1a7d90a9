#include "tools/performers/PerformanceDetailRules.h"

#include "model/Group.h"
#include "model/Performer.h"
#include "motion/CountControl.h"
#include "motion/CountEvent.h"
#include "tools/performers/CountSpread.h"
#include "undo/UACreatePerformerEvent.h"
#include "undo/UAMultipleUndos.h"
#include "undo/UARestoreEventEntries.h"
#include "undo/UndoModelOps.h"

#include <cmath>
#include <memory>

namespace crv::pd {

namespace {

// Both grids, row by row: top left, top middle, top right, middle left, middle right, bottom left, bottom middle,
// bottom right. 0 faces -y (down the screen), angles grow counterclockwise.
constexpr float kArrowAngles[8] = { 225.0f, 180.0f, 135.0f, 270.0f, 90.0f, 315.0f, 0.0f, 45.0f };

constexpr float kTimingFactors[5] = { 0.5f, 0.75f, 1.0f, 1.5f, 2.0f };

} // namespace

std::optional<float> ArrowAngle(int id)
{
    if (id >= kUpperArrowFirst && id < kUpperArrowFirst + 8)
        return kArrowAngles[id - kUpperArrowFirst];
    if (id >= kLowerArrowFirst && id < kLowerArrowFirst + 8)
        return kArrowAngles[id - kLowerArrowFirst];
    return std::nullopt;
}

std::optional<float> StepTimingFactor(int radioId)
{
    if (radioId >= kHalfTime && radioId < kOtherTiming)
        return kTimingFactors[radioId - kHalfTime];
    return std::nullopt;
}

int StepTimingRadio(float factor)
{
    for (int i = 0; i < 5; ++i)
        if (factor == kTimingFactors[i])
            return kHalfTime + i;
    return kOtherTiming;
}

int FacingRadio(int facingType)
{
    switch (facingType) {
    case 20:
    case 21:
    case 1703:
    case 1704:
        return facingType;
    default:
        return 0;
    }
}

int StyleRadio(int style)
{
    return style == kCrabbing ? kCrabbing : kGlideStep;
}

int NearestInt(float value)
{
    return static_cast<int>(std::lround(value));
}

Holds WithStartHold(int counts, int v, Holds now)
{
    Holds result { v, now.end };
    if (counts - v - now.end < 1)
        result.end = counts - v - 1;
    return result;
}

Holds WithEndHold(int counts, int v, Holds now)
{
    Holds result { now.start, v };
    if (counts - v - now.start < 1)
        result.start = counts - v - 1;
    return result;
}

std::vector<wxString> LowerActionOrder(const std::vector<wxString>& namesInOrder)
{
    std::vector<wxString> order;
    for (const wxString& name : namesInOrder) {
        if (name == "None")
            order.insert(order.begin(), name);
        else
            order.push_back(name);
    }
    return order;
}

int SpreadCountEvent(
    const Group& selection, const CountSpread& spread, CountEvent& event, UAMultipleUndos& step, const SpreadRule& rule)
{
    const int type = event.GetType();
    auto keptEntries = std::make_unique<UARestoreEventEntries>();
    std::vector<std::unique_ptr<UndoAction>> records;
    int changed = 0;
    for (int i = 0; i < selection.GetCount(); ++i) {
        const std::shared_ptr<Performer> performer = selection.GetPerformerAt(i);
        if (!performer || (!rule.onlyModel.empty() && performer->GetModelName() != rule.onlyModel))
            continue;
        int set = 0;
        int count = 0;
        float delay = 0.0f;
        spread.GetPosition(i, set, count, delay);
        const CountControl* events = crv::misc::CountEventsOf(*performer, set);
        if (!events)
            continue;
        event.SetDelay(rule.withDelay ? delay : 0.0f);
        const auto at = events->GetEntries().find(static_cast<short>(count));
        if (at != events->GetEntries().end() && !at->second.HasEvents())
            keptEntries->Add(performer->GetName(), set, count);
        // The event it replaces is recorded first, so that undo (last first) takes the new one away before
        // putting the old one back.
        if (events->HasCountEvent(type, static_cast<short>(count)))
            if (const CountEvent* replaced = events->GetCountEvent(static_cast<short>(count), type))
                records.push_back(std::make_unique<UACreatePerformerEvent>(set, count, performer, *replaced, false));
        records.push_back(std::make_unique<UACreatePerformerEvent>(set, count, performer, event, true));
        performer->AddCountEvent(set, count, event);
        ++changed;
    }
    // Undone after every event was taken back.
    if (!keptEntries->IsEmpty())
        step.AddUndo(std::move(keptEntries));
    for (auto& record : records)
        step.AddUndo(std::move(record));
    return changed;
}

} // namespace crv::pd
