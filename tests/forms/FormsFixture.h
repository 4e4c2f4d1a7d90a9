#pragma once
// A one-set drill for the form tests: performers "1" ... "10" (more on demand) at the origin, fresh singletons for
// every test, the log recorded instead of printed, and form hooks that tests may replace.

#include "forms/Form.h"
#include "forms/FormsRegistration.h"
#include "foundation/CheckedTextIArchive.h"
#include "model/DrillSetListSingleton.h"
#include "model/ModelExtensions.h"
#include "model/Performer.h"
#include "model/PerformerGroup.h"
#include "model/PerformerListSingleton.h"
#include "support/LogRecorder.h"
#include "support/PortOverrides.h"

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <gtest/gtest.h>
#include <wx/log.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace formtest {

inline const std::string kFormName = "Form 1 Set 1 Subset 0";

class FormsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        crv::RegisterFormsExtensions();
        Fresh();
        DrillSetListSingleton::GetInstance().AddNewSet(8, -1, false, true);
        P(10);
    }
    void TearDown() override
    {
        Fresh();
        ports.Restore();
    }
    static void Fresh()
    {
        PerformerListSingleton::DestroyInstance();
        DrillSetListSingleton::DestroyInstance();
    }

    // Performers "1" ... "n" (created when missing).
    static std::shared_ptr<Performer> P(int n)
    {
        PerformerListSingleton& list = PerformerListSingleton::GetInstance();
        while (list.GetPerformerCount() < n)
            list.AddPerformer(0.0f, 0.0f);
        return list.FindPerformer(std::to_string(n));
    }
    // A group of the named performers, in order.
    static std::unique_ptr<PerformerGroup> GroupOf(const std::vector<int>& members)
    {
        auto group = std::make_unique<PerformerGroup>("G", false, false);
        for (int n : members)
            group->Insert(P(n));
        return group;
    }
    // The stored performer names of every dot, "" for a free dot.
    static std::vector<std::string> Names(Form& form)
    {
        std::vector<std::string> names;
        for (int i = 0; i < form.GetDotCount(); ++i)
            names.push_back(form.GetDot(i)->GetPerformerName());
        return names;
    }
    // Saves a form behind its type code and reads it back through the factory.
    static std::shared_ptr<Form> RoundTrip(Form& form, std::string* text = nullptr)
    {
        std::ostringstream out;
        {
            boost::archive::text_oarchive ar(out);
            form.SaveThisForm(ar, 0);
        }
        if (text)
            *text = out.str();
        std::istringstream in(out.str());
        crv::misc::CheckedTextIArchive ar(in);
        return Form::LoadThisForm(ar);
    }
    static std::shared_ptr<Form> LoadText(const std::string& text)
    {
        std::istringstream in(text);
        crv::misc::CheckedTextIArchive ar(in);
        return Form::LoadThisForm(ar);
    }

    crvtest::LogRecorder log;
    // Stand-ins a test wires for the field model and the tool switch; put back when the test ends.
    crvtest::PortOverrides ports;
};

inline void ExpectPoint(const VECTOR3& p, float x, float y, float eps = 1e-4f)
{
    EXPECT_NEAR(p.x, x, eps);
    EXPECT_NEAR(p.y, y, eps);
}

} // namespace formtest
