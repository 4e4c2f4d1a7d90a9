#pragma once
// A small drill for the undo tests, with the program's motion paths and forms: sets of 8, 8 and 16 counts (set 3
// split at count 8), performers 1 ... 4 at (i, s) in set s (set 3's second subset at (i, 3.5)), and a line form
// in set 1 carrying performers 1 and 2. Every test starts from fresh singletons and a fresh undo stack.

#include "forms/Form.h"
#include "forms/FormLine.h"
#include "forms/FormsRegistration.h"
#include "model/DrillSetListSingleton.h"
#include "model/ModelExtensions.h"
#include "model/ObjectGroup.h"
#include "model/Performer.h"
#include "model/PerformerGroup.h"
#include "model/PerformerListSingleton.h"
#include "motion/CountControl.h"
#include "motion/MotionRegistration.h"
#include "support/LogRecorder.h"
#include "support/PortOverrides.h"
#include "undo/UndoModelOps.h"
#include "undo/UndoSingleton.h"

#include <boost/archive/text_oarchive.hpp>
#include <gtest/gtest.h>
#include <wx/log.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace undotest {

// Equal snapshots, or where the first difference lies.
inline ::testing::AssertionResult SameModel(const std::string& got, const std::string& want)
{
    if (got == want)
        return ::testing::AssertionSuccess();
    size_t at = 0;
    while (at < got.size() && at < want.size() && got[at] == want[at])
        ++at;
    const size_t from = at > 60 ? at - 60 : 0;
    return ::testing::AssertionFailure() << "models differ at " << at << "\n got: ..." << got.substr(from, 160)
                                         << "\nwant: ..." << want.substr(from, 160);
}

inline const std::string kFormName = "Form 1 Set 1 Subset 0";

class UndoFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        crv::RegisterFormsExtensions();
        crv::RegisterMotionExtensions();
        Fresh();
        BuildDrill();
    }
    void TearDown() override
    {
        Fresh();
        ports.Restore();
    }

public:
    static void Fresh()
    {
        UndoSingleton::DestroyInstance();
        PerformerListSingleton::DestroyInstance();
        DrillSetListSingleton::DestroyInstance();
    }

    static DrillSetListSingleton& Sets() { return DrillSetListSingleton::GetInstance(); }
    static PerformerListSingleton& Performers() { return PerformerListSingleton::GetInstance(); }
    static UndoSingleton& Stack() { return UndoSingleton::GetInstance(); }
    static std::shared_ptr<Performer> P(int n) { return Performers().FindPerformer(std::to_string(n)); }
    static std::unique_ptr<PerformerGroup> GroupOf(const std::vector<int>& members)
    {
        auto group = std::make_unique<PerformerGroup>();
        for (int n : members)
            group->Insert(P(n));
        return group;
    }
    static std::shared_ptr<Form> TheForm()
    {
        return std::dynamic_pointer_cast<Form>(Sets().FindDrillSet(1)->GetFormByName(kFormName));
    }

    static void BuildDrill()
    {
        Sets().AddNewSet(8, -1, false, true);
        Sets().AddNewSet(8, -1, false, true);
        Sets().AddNewSet(16, -1, false, true);
        for (int i = 1; i <= 4; ++i) {
            auto p = Performers().AddPerformer(static_cast<float>(i), 1.0f);
            p->SetPosition(VECTOR3(static_cast<float>(i), 2.0f, 0.0f), 2, 0);
            p->SetPosition(VECTOR3(static_cast<float>(i), 3.0f, 0.0f), 3, 0);
        }
        ASSERT_EQ(Sets().SplitSubsetAtCount(3, 8), 1);
        for (int i = 1; i <= 4; ++i)
            P(i)->SetPosition(VECTOR3(static_cast<float>(i), 3.5f, 0.0f), 3, 1);
        Sets().SetCurrentSetAndCount(1, 0);

        auto line = std::make_shared<FormLine>();
        line->SetPoint(VECTOR2(1, 1), 0);
        line->SetPoint(VECTOR2(4, 1), 1);
        line->SetComplete(true);
        line->SetInterval(3.0f);
        ASSERT_TRUE(Sets().FindDrillSet(1)->AddForm(line, 1, false));
        ASSERT_EQ(line->GetName(), kFormName);
        line->CalculateDots();
        ASSERT_GE(line->GetDotCount(), 2);
        ASSERT_TRUE(line->PutPerformerOnDot("1", 0));
        ASSERT_TRUE(line->PutPerformerOnDot("2", line->GetDotCount() - 1));
        line->MoveAllPerformers();
        line->SetInactiveState();
        Sets().SetCurrentSetAndCount(1, 0);
    }

    // Count-event entries without events mean nothing, but joining and splitting sets leaves some behind; they are
    // dropped so that the snapshots compare what the drill means.
    static void DropEmptyEventEntries()
    {
        for (const auto& p : Performers().GetPerformerList())
            for (int set = 1; set <= p->GetSetDataCount(); ++set)
                if (CountControl* events = crv::misc::CountEventsOf(*p, set)) {
                    std::vector<short> counts;
                    for (const auto& entry : events->GetEntries())
                        counts.push_back(entry.first);
                    for (short c : counts)
                        events->RemoveCountEvent(-1, c);
                }
    }

    // The whole model as the text of its records, taken at set 1 count 0 with nothing selected and every set at its
    // first subset, so that where an action leaves the current moment does not count.
    static std::string Snapshot()
    {
        const int set = Sets().GetCurrentSet();
        const int count = Sets().GetCurrentCount();
        Performers().ClearSelection();
        Sets().DeSelectAllForms(std::string());
        std::vector<int> currentSubsets;
        for (const auto& set : Sets().GetSets()) {
            currentSubsets.push_back(set->GetCurrentSubsetIndex());
            set->SetCurrentSubset(0);
        }
        Sets().SetCurrentSetAndCount(1, 0);
        DropEmptyEventEntries();
        std::ostringstream out;
        {
            boost::archive::text_oarchive ar(out);
            Sets().SaveToArchive(ar);
            Performers().SaveToArchive(ar);
        }
        for (size_t i = 0; i < currentSubsets.size(); ++i)
            Sets().GetSets()[i]->SetCurrentSubset(currentSubsets[i]);
        Sets().SetCurrentSetAndCount(set, count);
        return out.str();
    }

    // Pushes the step (taken after the change) and checks that undo, redo and undo again give the model before,
    // after and before the change.
    static void ExpectUndoRedoUndo(std::unique_ptr<UndoAction> step, const std::string& before)
    {
        const std::string after = Snapshot();
        Stack().AddUndo(std::move(step));
        Stack().Undo();
        EXPECT_TRUE(SameModel(Snapshot(), before)) << "undo";
        Stack().Redo();
        EXPECT_TRUE(SameModel(Snapshot(), after)) << "redo";
        Stack().Undo();
        EXPECT_TRUE(SameModel(Snapshot(), before)) << "undo again";
    }

protected:
    crvtest::LogRecorder log;
    // Stand-ins a test wires for what the undo actions ask above them; put back when the test ends.
    crvtest::PortOverrides ports;

private:
};

} // namespace undotest
