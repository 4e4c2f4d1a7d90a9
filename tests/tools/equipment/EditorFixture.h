#pragma once
// The program's main window with the shipped drum set "Tarn Blue" and flag "Flag1" in the test home's "Drums" and
// "Flags" folders, the editors' questions answered by a script, and helpers to press the panels' controls. With
// CORVANTA_SCREENSHOT_DIR set, Screenshot saves the whole screen there as a PNG.

#include "app/ContentFolders.h"
#include "equipment/DrumSetSingleton.h"
#include "equipment/FlagSingleton.h"
#include "foundation/Codes.h"
#include "foundation/MiscPaths.h"
#include "frame/DrillFrame.h"
#include "frame/MainWindowSupport.h"
#include "frame/PanelMain.h"
#include "support/Screenshot.h"
#include "support/TestEnvironment.h"
#include "tools/equipment/ScriptedEditorDialogs.h"
#include "tools/framework/ToolSingleton.h"
#include "undo/UndoSingleton.h"
#include "view/FieldViewTestSupport.h"
#include "view/GL_Window.h"
#include "view/ModelControl.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <cstdlib>
#include <string>

namespace equipmenttest {

class EditorFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const wxString& folder : { crv::misc::GetDrumsDir(false), crv::misc::GetFlagsDir(false) }) {
            wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
            ASSERT_TRUE(wxFileName::Mkdir(folder, 0777, wxPATH_MKDIR_FULL));
        }
        // The content the program puts into the user's folders at its first start (uniforms, drums, flags).
        crv::MoveContentDirectories({ wxString::FromUTF8(crvtest::BinaryDir()) });
        ASSERT_TRUE(wxFileExists(DrumPackage("Tarn Blue")));
        ASSERT_TRUE(wxFileExists(FlagPackage("Flag1")));
        DrumSetSingleton::DestroyInstance();
        FlagSingleton::DestroyInstance();
        frame = frametest::OpenMainWindow(true);
        ASSERT_NE(frame, nullptr);
        view = frame->GetPanelMain()->GetGLWindow();
        ASSERT_NE(view, nullptr);
        viewtest::WaitUntilShown(*view);
        UndoSingleton::GetInstance().Clear();
        // Packages load their materials into the performer models, which a test may need before an editor opens.
        ASSERT_NE(ModelControl::GetInstance().GetModelGroup("James"), nullptr);
        ASSERT_NE(ModelControl::GetInstance().GetModelGroup("Sally"), nullptr);
    }
    void TearDown() override
    {
        // Whatever a test left unsaved is dropped without a question.
        dialogs.answers.assign(4, crv::FileDialogs::Answer::No);
        if (ToolSingleton* tools = ToolSingleton::GetInstance())
            tools->SetTool(crv::code::DEFAULT_TOOL);
        frametest::CloseMainWindow(frame);
        DrumSetSingleton::DestroyInstance();
        FlagSingleton::DestroyInstance();
    }

    static wxString DrumPackage(const wxString& name) { return crv::misc::GetDrumsDir(true) + name + ".drum"; }
    static wxString FlagPackage(const wxString& name) { return crv::misc::GetFlagsDir(true) + name + ".flag"; }

    bool Open(int toolId) { return ToolSingleton::GetInstance()->SetTool(toolId); }
    bool CloseTool() { return ToolSingleton::GetInstance()->SetTool(crv::code::DEFAULT_TOOL); }
    int CurrentToolId() const { return ToolSingleton::GetInstance()->GetToolId(); }

    // A control's own event, as a click or a change of it sends it.
    static void Send(wxWindow* control, wxEventType type, int value = 0)
    {
        wxCommandEvent event(type, control->GetId());
        event.SetEventObject(control);
        event.SetInt(value);
        control->GetEventHandler()->ProcessEvent(event);
    }
    // Only an enabled, shown button can be clicked.
    static void Click(wxWindow* button)
    {
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->IsEnabled() && button->IsShown()) << button->GetLabel();
        if (button->IsEnabled() && button->IsShown())
            Send(button, wxEVT_BUTTON);
    }
    // Types into a text field (the text-changed event follows).
    static void Type(wxTextCtrl* field, const wxString& text) { field->SetValue(text); }

    void FrameCommand(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
    }

    // The preview as the view draws it now.
    wxImage DrawnFrame()
    {
        view->display();
        return viewtest::ReadFrame(*view);
    }

    void Screenshot(const std::string& name)
    {
        crvtest::SaveScreenshot(name, [&] {
            frame->RefreshViews();
            for (int i = 0; i < 20; ++i)
                wxTheApp->Yield();
            view->display();
        });
    }

    // A folder of the test home outside the user's content folders.
    static wxString OutsideFolder(const char* name)
    {
        const wxString folder = wxString::FromUTF8(crvtest::TempHome()) + "/" + name;
        wxFileName::Mkdir(folder, 0777, wxPATH_MKDIR_FULL);
        return folder;
    }
    // "truncated.<ext>" (the first half of the package) and "garbage.<ext>" (no archive at all) in the folder.
    static void WriteBrokenCopies(const wxString& package, const wxString& folder, const wxString& extension)
    {
        wxFFile whole(package, "rb");
        wxMemoryBuffer bytes;
        const size_t half = static_cast<size_t>(whole.Length() / 2);
        whole.Read(bytes.GetWriteBuf(half), half);
        wxFFile(folder + "/truncated." + extension, "wb").Write(bytes.GetData(), half);
        wxFFile(folder + "/garbage." + extension, "wb").Write(wxString("not a package at all"));
    }

    // Every file of the folder (names only), sorted.
    static wxArrayString FilesIn(const wxString& folder)
    {
        wxArrayString files;
        if (wxDir::Exists(folder))
            wxDir::GetAllFiles(folder, &files, wxEmptyString, wxDIR_FILES);
        for (wxString& file : files)
            file = wxFileName(file).GetFullName();
        files.Sort();
        return files;
    }

    ScriptedEditorDialogs dialogs;
    DrillFrame* frame = nullptr;
    GL_Window* view = nullptr;
};

} // namespace equipmenttest
