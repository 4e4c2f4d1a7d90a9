#pragma once
// A large ensemble for the window benchmarks: rows of 100 performers a step apart, the block centred on the field
// so the view shows them, each moving a little in every set.

#include "model/DrillSetListSingleton.h"
#include "model/Performer.h"
#include "model/PerformerListSingleton.h"

namespace benchsupport {

// Replaces the performers with that many over at least that many sets of 16 counts.
inline void FillEnsemble(int performers, int sets)
{
    auto& setList = DrillSetListSingleton::GetInstance();
    while (setList.GetNumberOfSets() < sets)
        setList.AddNewSet(16, -1, false, true);
    auto& list = PerformerListSingleton::GetInstance();
    list.Reset();
    const float bottom = -0.4f * static_cast<float>((performers + 99) / 100);
    for (int i = 0; i < performers; ++i) {
        const float x = -40.0f + 0.8f * static_cast<float>(i % 100);
        const float y = bottom + 0.8f * static_cast<float>(i / 100);
        auto p = list.AddPerformer(x, y);
        for (int s = 2; s <= sets; ++s)
            p->SetPosition(VECTOR3(x + 0.1f * static_cast<float>(s), y, 0.0f), s, 0);
    }
}

} // namespace benchsupport
