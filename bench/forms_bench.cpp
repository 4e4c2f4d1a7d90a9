// Placing 1,000 dots on each kind of form and moving the 1,000 performers standing on them.
// Target: one full re-placement with its performer moves stays under 50 ms per form on the reference machine,
// so a drag of a large form redraws smoothly.
// The largest values the form panels take (1,000 dots, a radius of 1,000 feet): under 2 s for the whole run, so
// an entry in a panel never hangs the window.

#include "forms/FormArc.h"
#include "forms/FormBezier.h"
#include "forms/FormBlock.h"
#include "forms/FormCircle.h"
#include "forms/FormClone.h"
#include "forms/FormLine.h"
#include "forms/FormsRegistration.h"
#include "foundation/Bezier.h"
#include "model/DrillSetListSingleton.h"
#include "model/Performer.h"
#include "model/PerformerGroup.h"
#include "model/PerformerListSingleton.h"
#include "tools/forms/FormPanelRules.h"

#include <benchmark/benchmark.h>
#include <wx/log.h>

namespace {

constexpr int kDots = 1000;

std::vector<VECTOR3*> Points(const std::vector<VECTOR3>& points)
{
    std::vector<VECTOR3*> owned;
    for (const VECTOR3& p : points)
        owned.push_back(new VECTOR3(p));
    return owned;
}

// A fresh drill of one set with kDots performers.
void FreshDrill()
{
    PerformerListSingleton::DestroyInstance();
    DrillSetListSingleton::DestroyInstance();
    crv::RegisterFormsExtensions();
    DrillSetListSingleton::GetInstance().AddNewSet(8, -1, false, true);
    for (int i = 0; i < kDots; ++i)
        PerformerListSingleton::GetInstance().AddPerformer(0.0f, 0.0f);
}

// A form of the kind with kDots dots (the block: about kDots).
std::shared_ptr<Form> MakeForm(int type)
{
    switch (type) {
    case FORM_LINE: {
        auto f = std::make_shared<FormLine>();
        f->SetPoint({ 0, 0 }, 0);
        f->SetPoint({ 100, 0 }, 1);
        f->SetComplete(true);
        f->SetNumberOfDots(kDots);
        return f;
    }
    case FORM_ARC: {
        auto f = std::make_shared<FormArc>();
        f->SetPoint({ -30, 0 }, FormArc::START);
        f->SetPoint({ 30, 0 }, FormArc::END);
        f->SetComplete(true);
        f->MoveControlPoints(0.0, 30.0, 4, { crv::code::PICK_FORM, 0, FormArc::MIDDLE, 0 });
        f->SetNumberOfDots(kDots);
        return f;
    }
    case FORM_CIRCLE: {
        auto f = std::make_shared<FormCircle>();
        f->SetPoint({ 0, 0 }, 0);
        f->SetPoint({ 30, 0 }, 1);
        f->SetComplete(true);
        f->SetNumberOfDots(kDots);
        return f;
    }
    case FORM_BLOCK: {
        auto f = std::make_shared<FormBlock>(3.0f);
        // 32 x 32 dots at 3 paces (0.5625 units).
        const float side = 31.5f * 0.5625f;
        f->SetNodes(5, Points({ { 0, 0, 0 }, { 0, side, 0 }, { side, side, 0 }, { side, 0, 0 }, { 0, 0, 0 } }));
        return f;
    }
    case FORM_BEZIER: {
        auto f = std::make_shared<FormBezier>(3.0f);
        f->SetNodes(3, Points({ { 0, 0, 0 }, { 50, 40, 0 }, { 100, 0, 0 } }));
        f->SetNumberOfDots(kDots);
        return f;
    }
    default: {
        auto f = std::make_shared<FormClone>();
        std::vector<VECTOR3> nodes;
        for (int i = 0; i < 10; ++i)
            nodes.emplace_back(static_cast<float>(i), 0.0f, 0.0f);
        f->SetNodes(10, Points(nodes));
        f->SetNumberOfClones(kDots / 10);
        return f;
    }
    }
}

void BM_PlaceDotsAndMovePerformers(benchmark::State& state)
{
    wxLogNull quiet;
    const int type = static_cast<int>(state.range(0));
    FreshDrill();
    std::shared_ptr<Form> form = MakeForm(type);
    form->SetName("Form 1 Set 1 Subset 0");
    PerformerGroup group("all", false, false);
    const int members = std::min(kDots, form->GetDotCount());
    for (int i = 1; i <= members; ++i)
        group.Insert(PerformerListSingleton::GetInstance().FindPerformer(std::to_string(i)));
    form->SetPickedDotRange(0, 0);
    form->InsertGroup(&group);
    float step = 0.01f;
    for (auto _ : state) {
        // What a drag of the whole form does: move the handle, recompute, re-place every dot, move every performer.
        form->MoveBy({ step, 0.0f, 0.0f });
        step = -step;
    }
    state.counters["dots"] = form->GetDotCount();
    state.counters["performers"] = form->GetNumberOfPerformers();
    form.reset();
    PerformerListSingleton::DestroyInstance();
    DrillSetListSingleton::DestroyInstance();
}

void BM_LargestPanelValues_Under2s(benchmark::State& state)
{
    wxLogNull quiet;
    FreshDrill();
    using namespace crv::misc;
    for (auto _ : state) {
        auto line = std::make_shared<FormLine>();
        line->SetEndPoint({ 0, 0 }, 0);
        line->SetEndPoint({ 3, 0 }, 1);
        line->SetComplete(true);
        WriteLocks(*line, { true, true, true }, true);
        EditLineDots(*line, 1000, 1000.0f);
        auto circle = std::make_shared<FormCircle>();
        circle->SetControlPoint({ 0, 0 }, FormCircle::CENTER);
        circle->SetControlPoint({ 1, 0 }, FormCircle::RADIUS);
        circle->SetComplete(true);
        EditCircleSides(*circle, 80);
        EditCircleRadius(*circle, 1000.0);
        EditCircleInterval(*circle, 1.0f, 0);
        WriteLocks(*circle, { true, true, true }, true);
        EditCircleDots(*circle, 1000, 1000.0f);
        benchmark::DoNotOptimize(circle->GetDotCount());
    }
    PerformerListSingleton::DestroyInstance();
    DrillSetListSingleton::DestroyInstance();
}

} // namespace

BENCHMARK(BM_LargestPanelValues_Under2s)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_PlaceDotsAndMovePerformers)
    ->ArgName("type")
    ->Arg(FORM_LINE)
    ->Arg(FORM_ARC)
    ->Arg(FORM_CIRCLE)
    ->Arg(FORM_BLOCK)
    ->Arg(FORM_BEZIER)
    ->Arg(FORM_CLONE)
    ->Unit(benchmark::kMillisecond);
