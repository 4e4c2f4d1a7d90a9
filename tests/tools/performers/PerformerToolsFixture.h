#pragma once
// A headless drill for the performer tools: a fresh canvas (with its bull pen), three sets of eight counts and an
// empty performer list, plus the drill's state as its records write it, to show that an undo puts back every byte.

#include "field/BullPen.h"
#include "field/FieldTestSupport.h"
#include "model/DrillSetListSingleton.h"
#include "model/PerformerListSingleton.h"
#include "undo/UndoSingleton.h"

#include <boost/archive/text_oarchive.hpp>
#include <sstream>
#include <string>

namespace performertest {

class PerformerToolsTest : public fieldtest::CanvasTest {
protected:
    void SetUp() override
    {
        fieldtest::CanvasTest::SetUp();
        PerformerListSingleton::DestroyInstance();
        DrillSetListSingleton::DestroyInstance();
        UndoSingleton::DestroyInstance();
        for (int s = 1; s <= 3; ++s)
            DrillSetListSingleton::GetInstance().AddNewSet(8, s, false, true);
    }
    void TearDown() override
    {
        UndoSingleton::DestroyInstance();
        PerformerListSingleton::DestroyInstance();
        DrillSetListSingleton::DestroyInstance();
        fieldtest::CanvasTest::TearDown();
    }

    static PerformerListSingleton& List() { return PerformerListSingleton::GetInstance(); }

    // The performer list's record and the bull pen's record.
    std::string State() const
    {
        std::ostringstream bytes;
        {
            boost::archive::text_oarchive ar(bytes);
            List().SaveToArchive(ar);
            ar << static_cast<const BullPen&>(gui->GetBullPen());
        }
        return bytes.str();
    }
};

} // namespace performertest
