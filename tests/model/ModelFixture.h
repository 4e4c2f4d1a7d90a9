#pragma once
// A small drill for the model tests: sets of 8, 8 and 16 counts, set 3 split into two subsets of 8, and
// performers 1 ... 4 standing at (i, s) in set s (set 3's second subset at (i, 3.5)). Every test starts from fresh
// singletons with no motion or form support registered.

#include "model/DrillSetListSingleton.h"
#include "model/ModelExtensions.h"
#include "model/Performer.h"
#include "model/PerformerListSingleton.h"
#include "support/PortOverrides.h"

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

class ModelFixture : public ::testing::Test {
protected:
    // With keepExtensions the motion and form support the program registers stays in place.
    explicit ModelFixture(bool keepExtensions = false)
        : m_keepExtensions(keepExtensions)
    {
    }

    void SetUp() override
    {
        m_saved = crv::ModelExtensions::Get();
        if (!m_keepExtensions)
            crv::ModelExtensions::Reset();
        Fresh();
    }
    void TearDown() override
    {
        Fresh();
        crv::ModelExtensions::Get() = m_saved;
        ports.Restore();
    }

    static void Fresh()
    {
        PerformerListSingleton::DestroyInstance();
        DrillSetListSingleton::DestroyInstance();
    }

    static DrillSetListSingleton& Sets() { return DrillSetListSingleton::GetInstance(); }
    static PerformerListSingleton& Performers() { return PerformerListSingleton::GetInstance(); }
    static std::shared_ptr<Performer> P(int n) { return Performers().FindPerformer(std::to_string(n)); }

    // The drill described above.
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
    }

    // The whole model as the text of its two records: equal texts mean equal models.
    static std::string Snapshot()
    {
        std::ostringstream out;
        {
            boost::archive::text_oarchive ar(out);
            Sets().SaveToArchive(ar);
            Performers().SaveToArchive(ar);
        }
        return out.str();
    }

    static void Restore(const std::string& text)
    {
        std::istringstream in(text);
        boost::archive::text_iarchive ar(in);
        Sets().LoadFromArchive(ar);
        Performers().LoadFromArchive(ar);
    }

    // Stand-ins a test wires for what the model asks above it; put back when the test ends.
    crvtest::PortOverrides ports;

private:
    bool m_keepExtensions;
    crv::ModelExtensions m_saved;
};

inline ::testing::AssertionResult Near(const VECTOR3& a, const VECTOR3& b, float eps = 1e-4f)
{
    if (std::abs(a.x - b.x) <= eps && std::abs(a.y - b.y) <= eps && std::abs(a.z - b.z) <= eps)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", "
                                         << b.y << ", " << b.z << ")";
}
// Compares two points; a message may follow with <<.
#define ExpectNear(...) EXPECT_TRUE(Near(__VA_ARGS__))
