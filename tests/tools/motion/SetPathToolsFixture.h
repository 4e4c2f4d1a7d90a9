#pragma once
// The set and path tools in the program's own main window: a drill of three sets (8, 16 and 8 counts) and six
// performers, performer i standing at (-3 + i, -3 + 2 (s - 1)) in set s, opened at set 2. Controls are worked as
// the user works them, by the events they send.

#include "../forms/FormToolFixture.h"
#include "foundation/Codes.h"
#include "model/Performer.h"
#include "model/PerformerGroup.h"
#include "platform/skin/wxSkinCheckBox.h"
#include "platform/skin/wxSkinRadiobutton.h"
#include "support/SkinControlEvents.h"
#include "tools/framework/ToolSingleton.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/mySkinRadioButton.h"
#include "widgets/mySpinCtrl.h"

#include <wx/combobox.h>
#include <wx/spinctrl.h>

namespace setpathtest {

class SetPathToolsFixture : public formtooltest::FormToolFixture {
protected:
    void SetUp() override
    {
        FormToolFixture::SetUp();
        auto& sets = DrillSetListSingleton::GetInstance();
        sets.SetCountsForSet(1, 8);
        sets.AddNewSet(16, -1, true, true);
        sets.AddNewSet(8, -1, true, true);
        auto all = PerformerListSingleton::GetInstance().GetPerformersInSubset(1, 0);
        for (int i = 0; i < all->GetCount(); ++i)
            performers.push_back(all->GetPerformerAt(i));
        for (int s = 1; s <= 3; ++s)
            for (size_t i = 0; i < performers.size(); ++i)
                performers[i]->SetPosition(
                    VECTOR3(-3.0f + static_cast<float>(i), -3.0f + 2.0f * static_cast<float>(s - 1), 0.0f), s, 0);
        sets.SetCurrentSetAndCount(2, 0);
        UndoSingleton::GetInstance().Clear();
        UndoSingleton::GetInstance().SetSaved(true);
    }
    void TearDown() override
    {
        CloseTool();
        FormToolFixture::TearDown();
    }

    template <class T> T* Current() const { return dynamic_cast<T*>(ToolSingleton::Instance()->GetCurrentTool()); }
    template <class P> P* PanelOf() const
    {
        ::Tool* tool = ToolSingleton::Instance()->GetCurrentTool();
        return tool ? dynamic_cast<P*>(tool->GetPanel()) : nullptr;
    }
    void Select(std::initializer_list<int> indices)
    {
        auto& list = PerformerListSingleton::GetInstance();
        list.ClearSelection();
        for (int i : indices)
            list.SelectPerformer(performers[i]->GetName());
    }
    // Lets queued tool switches and calls happen.
    static void Settle()
    {
        for (int i = 0; i < 8; ++i)
            wxTheApp->Yield();
    }
    // In path mode the paths tool is the default tool: leaving the mode closes it.
    void CloseTool()
    {
        if (ToolSingleton::Instance()->GetToolMode() == crv::code::MODE_PATH)
            ToolSingleton::Instance()->SetToolMode(crv::code::MODE_PERFORMER);
        ToolSingleton::Instance()->SetTool(crv::code::DEFAULT_TOOL);
        Settle();
    }

    static void ClickOn(wxWindow* control)
    {
        ASSERT_NE(control, nullptr);
        wxCommandEvent event(wxEVT_BUTTON, control->GetId());
        event.SetEventObject(control);
        control->HandleWindowEvent(event);
    }
    static void ClickId(wxWindow* panel, int id)
    {
        ASSERT_NE(panel, nullptr);
        ClickOn(panel->FindWindow(id));
    }
    static void TypeInto(mySpinCtrl* spin, const wxString& text)
    {
        ASSERT_NE(spin, nullptr);
        wxCommandEvent enter(wxEVT_TEXT_ENTER, spin->GetId());
        spin->GetTextCtrl()->ChangeValue(text);
        spin->OnTextEnter(enter);
    }
    static void Choose(mySkinRadioButton* radio) { crvtest::ChooseRadio(radio); }
    static void Check(mySkinCheckBox* box, bool value) { crvtest::SetCheckBox(box, value); }
    static void ExpectAt(const VECTOR3& actual, float x, float y, const std::string& what)
    {
        EXPECT_NEAR(actual.x, x, 1e-3f) << what;
        EXPECT_NEAR(actual.y, y, 1e-3f) << what;
    }
    void Shot(const std::string& name)
    {
        frame->Refresh();
        Settle();
        Screenshot(name);
    }

    std::vector<std::shared_ptr<Performer>> performers;
};

} // namespace setpathtest
