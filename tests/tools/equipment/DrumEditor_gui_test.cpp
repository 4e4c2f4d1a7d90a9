#include "app/GlobalSettings.h"
#include "equipment/DrumSet.h"
#include "equipment/EquipmentTexture.h"
#include "support/DiskFaults.h"
#include "tools/equipment/EditorFixture.h"
#include "tools/equipment/EditorNameEntry.h"
#include "tools/equipment/EditorPreview.h"
#include "tools/equipment/ToolDEPanel.h"
#include "tools/equipment/ToolDrumEditor.h"
#include "view/Camera.h"
#include "widgets/CrvTextCtrl.h"
#include "widgets/myPropertiesButtonHalf.h"

#include <wx/choice.h>
#include <wx/ffile.h>
#include <wx/listbox.h>

namespace {

using Answer = crv::FileDialogs::Answer;

wxImage Solid(unsigned char r, unsigned char g, unsigned char b)
{
    wxImage image(16, 16);
    image.SetRGB(wxRect(0, 0, 16, 16), r, g, b);
    return image;
}

wxColour CentreOf(const wxImage& image)
{
    const int x = image.GetWidth() / 2, y = image.GetHeight() / 2;
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

class DrumEditorTest : public equipmenttest::EditorFixture {
protected:
    ToolDEPanel* Panel()
    {
        auto* tool = dynamic_cast<ToolDrumEditor*>(ToolSingleton::GetInstance()->GetCurrentTool());
        return tool ? tool->GetDrumPanel() : nullptr;
    }
    // An image file the texture chooser hands out.
    wxString ImageFile(const char* name, const wxImage& image)
    {
        const wxString path = wxString::FromUTF8(crvtest::TempHome()) + "/" + name + ".png";
        EXPECT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_PNG));
        return path;
    }
    void LoadTexture(ToolDEPanel* panel, const wxImage& image)
    {
        dialogs.openPaths = { ImageFile("texture", image) };
        Click(FindLoadTexture(panel));
    }
    static wxWindow* FindLoadTexture(ToolDEPanel* panel)
    {
        return wxWindow::FindWindowByLabel(_("Load Texture"), panel);
    }
    static wxWindow* Button(ToolDEPanel* panel, const char* label) { return wxWindow::FindWindowByLabel(label, panel); }
    wxColour Snare(ToolDEPanel* panel) { return CentreOf(panel->GetWorkingDrumSet().GetDrum("Snare")->GetImage()); }
    wxColour SnareOnDisk(const wxString& name)
    {
        DrumSet set;
        EXPECT_TRUE(set.LoadDrumSet(wxFileName(DrumPackage(name)), true));
        const wxColour colour = CentreOf(set.GetDrum("Snare")->GetImage());
        set.Unload();
        return colour;
    }
};

TEST_F(DrumEditorTest, OpeningLocksThePreviewAndClosingGivesTheViewBack)
{
    GlobalSettings::GetInstance()->SetPropTextures(false);
    Camera& camera = view->GetCamera();
    const int modeBefore = camera.GetViewMode();
    const VECTOR3 eyeBefore = camera.GetLocation();

    ASSERT_TRUE(Open(crv::code::DRUM_EDITOR_TOOL));
    ToolDEPanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(camera.GetViewMode(), crv::code::VIEW_3D_PREVIEW);
    EXPECT_TRUE(camera.IsViewModeLocked());
    EXPECT_TRUE(GlobalSettings::GetInstance()->GetPropTextures());
    camera.SetViewMode(crv::code::VIEW_2D);
    EXPECT_EQ(camera.GetViewMode(), crv::code::VIEW_3D_PREVIEW);

    // The default set is shown, read-only, selected in the list, with the snare current.
    EXPECT_EQ(panel->GetNameEntry().GetName(), "Tarn Blue");
    EXPECT_FALSE(panel->GetNameEntry().GetNameField()->IsEditable());
    EXPECT_EQ(panel->GetDrumSetList()->GetStringSelection(), "Tarn Blue");
    ASSERT_NE(panel->GetCurrentEquipment(), nullptr);
    EXPECT_EQ(panel->GetCurrentEquipment()->id, 1801);
    EXPECT_FALSE(panel->GetNameEntry().IsOpen());
    EXPECT_TRUE(panel->GetPreview().IsBannerShown());

    // The preview is drawn: the backdrop and model, not the empty field view.
    const wxImage drawn = DrawnFrame();
    EXPECT_NE(CentreOf(drawn), wxColour(0, 0, 0));
    Screenshot("drum-editor");

    ASSERT_TRUE(CloseTool());
    EXPECT_EQ(camera.GetViewMode(), modeBefore);
    EXPECT_FALSE(camera.IsViewModeLocked());
    EXPECT_FLOAT_EQ(camera.GetLocation().x, eyeBefore.x);
    EXPECT_FLOAT_EQ(camera.GetLocation().z, eyeBefore.z);
    EXPECT_FALSE(GlobalSettings::GetInstance()->GetPropTextures());
    GlobalSettings::GetInstance()->SetPropTextures(true);
}

TEST_F(DrumEditorTest, NewThenAcceptWritesAPackageThatReadsBackTheSame)
{
    ASSERT_TRUE(Open(crv::code::DRUM_EDITOR_TOOL));
    ToolDEPanel* panel = Panel();
    Click(Button(panel, "New"));
    EditorNameEntry& entry = panel->GetNameEntry();
    ASSERT_TRUE(entry.IsOpen());
    EXPECT_TRUE(entry.GetName().empty());
    EXPECT_FALSE(entry.GetAcceptButton()->IsEnabled());

    Type(entry.GetNameField(), "Tarn Blue");
    EXPECT_TRUE(entry.IsWarningShown());
    EXPECT_FALSE(entry.GetAcceptButton()->IsEnabled());
    Type(entry.GetNameField(), "Night Sky");
    EXPECT_FALSE(entry.IsWarningShown());
    EXPECT_TRUE(entry.GetAcceptButton()->IsEnabled());
    Type(entry.GetCreatorField(), "Test Crew");
    Click(entry.GetAcceptButton());

    ASSERT_TRUE(wxFileExists(DrumPackage("Night Sky")));
    EXPECT_FALSE(entry.IsOpen());
    EXPECT_EQ(panel->GetDrumSetList()->GetStringSelection(), "Night Sky");
    DrumSet reread;
    ASSERT_TRUE(reread.LoadDrumSet(wxFileName(DrumPackage("Night Sky")), true));
    EXPECT_EQ(reread.GetName(), "Night Sky");
    EXPECT_EQ(reread.GetCreator(), "Test Crew");
    EXPECT_TRUE(reread.IsEditable());
    for (const char* drum : { "Snare", "Tenor", "Bass", "Cymbals" }) {
        const wxImage a = reread.GetDrum(drum)->GetImage(), b = panel->GetWorkingDrumSet().GetDrum(drum)->GetImage();
        ASSERT_TRUE(a.IsOk() && b.IsOk()) << drum;
        EXPECT_EQ(0, memcmp(a.GetData(), b.GetData(), size_t(a.GetWidth()) * a.GetHeight() * 3)) << drum;
    }
    reread.Unload();

    // A texture saved with Save reads back from the package.
    LoadTexture(panel, Solid(10, 200, 30));
    Click(Button(panel, "Save"));
    EXPECT_FALSE(panel->HasUnsavedChanges());
    EXPECT_EQ(SnareOnDisk("Night Sky"), wxColour(10, 200, 30));
}

TEST_F(DrumEditorTest, UndoAndRedoUseTheEditorsOwnStack)
{
    UndoSingleton& drill = UndoSingleton::GetInstance();
    const int drillSteps = drill.GetUndoCount();
    ASSERT_TRUE(Open(crv::code::DRUM_EDITOR_TOOL));
    ToolDEPanel* panel = Panel();
    const wxColour before = Snare(panel);
    LoadTexture(panel, Solid(250, 10, 10));
    EXPECT_EQ(Snare(panel), wxColour(250, 10, 10));
    EXPECT_TRUE(panel->HasUnsavedChanges());

    FrameCommand(crv::code::CMD_UNDO);
    EXPECT_EQ(Snare(panel), before);
    FrameCommand(crv::code::CMD_REDO);
    EXPECT_EQ(Snare(panel), wxColour(250, 10, 10));
    EXPECT_EQ(drill.GetUndoCount(), drillSteps);
    EXPECT_FALSE(drill.CanRedo());

    // Choosing another drum counts as a change, and loading then dresses that drum (the one bass of all sizes).
    wxChoice* choice = panel->GetInstrumentChoice();
    const int bass = choice->FindString(wxGetTranslation("bass14"));
    if (bass != wxNOT_FOUND) {
        choice->SetSelection(bass);
        Send(choice, wxEVT_CHOICE, bass);
        EXPECT_EQ(panel->GetCurrentEquipment()->id / 10, 181);
        LoadTexture(panel, Solid(5, 5, 240));
        EXPECT_EQ(CentreOf(panel->GetWorkingDrumSet().GetDrum("Bass")->GetImage()), wxColour(5, 5, 240));
    }
    // Switching to another profile drops the history: an undo cannot write these images into it.
    dialogs.answers = { Answer::No };
    wxCommandEvent select(wxEVT_LISTBOX);
    select.SetInt(0);
    panel->OnListDrumSet(select);
    EXPECT_FALSE(panel->GetUndoStack().CanUndo());
}

// Saving before the switch reads the set's package anew and frees the listed set of that name: choosing the edited
// set's own row then opens the set just written.
TEST_F(DrumEditorTest, ChoosingTheEditedSetsOwnRowSavesAndOpensWhatWasWritten)
{
    ASSERT_TRUE(Open(crv::code::DRUM_EDITOR_TOOL));
    ToolDEPanel* panel = Panel();
    LoadTexture(panel, Solid(200, 120, 0));
    const int row = panel->GetDrumSetList()->FindString("Tarn Blue");
    ASSERT_NE(row, wxNOT_FOUND);
    dialogs.answers = { Answer::Yes };
    wxCommandEvent choose(wxEVT_LISTBOX_DCLICK);
    choose.SetInt(row);
    panel->OnListDrumSet(choose);
    EXPECT_EQ(SnareOnDisk("Tarn Blue"), wxColour(200, 120, 0));
    EXPECT_EQ(panel->GetWorkingDrumSet().GetName(), "Tarn Blue");
    EXPECT_EQ(Snare(panel), wxColour(200, 120, 0));
    EXPECT_FALSE(panel->HasUnsavedChanges());
}

TEST_F(DrumEditorTest, ClosingWithUnsavedChangesAsks)
{
    ASSERT_TRUE(Open(crv::code::DRUM_EDITOR_TOOL));
    const wxColour onDisk = SnareOnDisk("Tarn Blue");
    LoadTexture(Panel(), Solid(0, 250, 250));

    dialogs.answers = { Answer::Cancel };
    EXPECT_FALSE(CloseTool());
    EXPECT_EQ(CurrentToolId(), crv::code::DRUM_EDITOR_TOOL);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(Snare(Panel()), wxColour(0, 250, 250));

    dialogs.answers = { Answer::No };
    ASSERT_TRUE(CloseTool());
    EXPECT_EQ(SnareOnDisk("Tarn Blue"), onDisk);

    ASSERT_TRUE(Open(crv::code::DRUM_EDITOR_TOOL));
    EXPECT_EQ(Snare(Panel()), onDisk);
    LoadTexture(Panel(), Solid(0, 250, 250));
    dialogs.answers = { Answer::Yes };
    dialogs.asked.clear();
    ASSERT_TRUE(CloseTool());
    EXPECT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(SnareOnDisk("Tarn Blue"), wxColour(0, 250, 250));
}

TEST_F(DrumEditorTest, FailedWritesAreToldAndKeepTheEdits)
{
    ASSERT_TRUE(Open(crv::code::DRUM_EDITOR_TOOL));
    ToolDEPanel* panel = Panel();
    const wxColour onDisk = SnareOnDisk("Tarn Blue");
    LoadTexture(panel, Solid(40, 40, 200));
    {
        crvtest::FileSizeLimit full(2000);
        Click(Button(panel, "Save"));
        EXPECT_TRUE(dialogs.Told("The DrumSet could not be saved."));
        EXPECT_TRUE(panel->HasUnsavedChanges());

        // Yes that cannot save keeps the editor and its edits.
        dialogs.answers = { Answer::Yes };
        EXPECT_FALSE(CloseTool());
        EXPECT_EQ(CurrentToolId(), crv::code::DRUM_EDITOR_TOOL);
        EXPECT_EQ(Snare(panel), wxColour(40, 40, 200));
    }
    EXPECT_EQ(SnareOnDisk("Tarn Blue"), onDisk);
    dialogs.answers = { Answer::Yes };
    EXPECT_TRUE(CloseTool());
    EXPECT_EQ(SnareOnDisk("Tarn Blue"), wxColour(40, 40, 200));
}

TEST_F(DrumEditorTest, ALockedSetIsKeptOnlyUnderANewName)
{
    {
        DrumSet locked;
        ASSERT_TRUE(locked.LoadDrumSet(wxFileName(DrumPackage("Tarn Blue")), true));
        locked.SetName("Locked Set");
        locked.SetEditable(false);
        ASSERT_TRUE(locked.SaveDrumSet(wxFileName(DrumPackage("Locked Set"))));
        locked.Unload();
    }
    DrumSetSingleton::GetInstance()->LoadDrumSetProfiles();
    ASSERT_TRUE(Open(crv::code::DRUM_EDITOR_TOOL));
    ToolDEPanel* panel = Panel();
    const int index = panel->GetDrumSetList()->FindString("Locked Set");
    ASSERT_NE(index, wxNOT_FOUND);
    wxCommandEvent select(wxEVT_LISTBOX);
    select.SetInt(index);
    panel->OnListDrumSet(select);
    ASSERT_FALSE(panel->GetWorkingDrumSet().IsEditable());
    for (const char* usable : { "New", "Import", "Save As", "Load Texture" })
        EXPECT_TRUE(Button(panel, usable)->IsEnabled()) << usable;
    for (const char* locked : { "Delete", "Export", "Save" })
        EXPECT_FALSE(Button(panel, locked)->IsEnabled()) << locked;
    EXPECT_TRUE(panel->GetDrumSetList()->IsEnabled());
    EXPECT_TRUE(panel->GetInstrumentChoice()->IsEnabled());
    EXPECT_FALSE(panel->GetNameEntry().GetNameField()->IsEnabled());

    // Edits of a locked set raise no question; Save As keeps them as a new editable package.
    LoadTexture(panel, Solid(120, 0, 120));
    EXPECT_FALSE(panel->HasUnsavedChanges());
    Click(Button(panel, "Save As"));
    Type(panel->GetNameEntry().GetNameField(), "Unlocked Copy");
    Click(panel->GetNameEntry().GetAcceptButton());
    EXPECT_EQ(SnareOnDisk("Unlocked Copy"), wxColour(120, 0, 120));
    EXPECT_TRUE(panel->GetWorkingDrumSet().IsEditable());
    dialogs.asked.clear();
    EXPECT_TRUE(CloseTool());
    EXPECT_TRUE(dialogs.asked.empty());
}

TEST_F(DrumEditorTest, HostileNamesAndPackagesWriteNothing)
{
    ASSERT_TRUE(Open(crv::code::DRUM_EDITOR_TOOL));
    ToolDEPanel* panel = Panel();
    const wxArrayString before = FilesIn(crv::misc::GetDrumsDir(false));
    const wxString above = wxFileName(crv::misc::GetDrumsDir(false)).GetPath();
    const wxArrayString aboveBefore = FilesIn(above);

    Click(Button(panel, "New"));
    for (const char* bad : { "../x", "a/b", "..", "" }) {
        dialogs.messages.clear();
        Type(panel->GetNameEntry().GetNameField(), bad);
        panel->OnNewAccept();
        EXPECT_EQ(dialogs.messages.size(), 1u) << bad;
        EXPECT_TRUE(panel->GetNameEntry().IsOpen()) << bad;
    }
    EXPECT_TRUE(dialogs.Told("The name you have chosen is not valid, please try again."));
    Click(panel->GetNameEntry().GetCancelButton());
    EXPECT_EQ(panel->GetWorkingDrumSet().GetName(), "Tarn Blue");

    // A package whose header names "../x" is refused before anything is written.
    const wxString elsewhere = OutsideFolder("outside");
    {
        DrumSet crafted;
        ASSERT_TRUE(crafted.LoadDrumSet(wxFileName(DrumPackage("Tarn Blue")), true));
        crafted.SetName("../x");
        ASSERT_TRUE(crafted.SaveDrumSet(wxFileName(elsewhere + "/crafted.drum")));
        crafted.Unload();
    }
    WriteBrokenCopies(DrumPackage("Tarn Blue"), elsewhere, "drum");
    for (const char* file : { "crafted", "truncated", "garbage" }) {
        dialogs.messages.clear();
        dialogs.openPaths = { elsewhere + "/" + file + ".drum" };
        Click(Button(panel, "Import"));
        EXPECT_EQ(dialogs.messages.size(), 1u) << file;
        EXPECT_FALSE(dialogs.Told("Importing DrumSet Successful!")) << file;
        EXPECT_EQ(panel->GetWorkingDrumSet().GetName(), "Tarn Blue") << file;
        EXPECT_TRUE(panel->GetWorkingDrumSet().GetDrum("Snare")->GetImage().IsOk()) << file;
    }
    EXPECT_EQ(FilesIn(crv::misc::GetDrumsDir(false)), before);
    EXPECT_EQ(FilesIn(above), aboveBefore);
    EXPECT_FALSE(wxFileExists(crv::misc::GetDrumsDir(true) + "../x.drum"));

    // A package from inside the folder is not imported again.
    dialogs.messages.clear();
    dialogs.openPaths = { DrumPackage("Tarn Blue") };
    Click(Button(panel, "Import"));
    EXPECT_TRUE(dialogs.Told("That drumSet is already in the system."));
}

TEST_F(DrumEditorTest, ClashingImportIsKeptOnlyUnderANewName)
{
    ASSERT_TRUE(Open(crv::code::DRUM_EDITOR_TOOL));
    ToolDEPanel* panel = Panel();
    const wxString elsewhere = OutsideFolder("outside");
    {
        DrumSet other;
        ASSERT_TRUE(other.LoadDrumSet(wxFileName(DrumPackage("Tarn Blue")), true));
        other.SetDrumTexture(Solid(200, 200, 0), "Snare");
        ASSERT_TRUE(other.SaveDrumSet(wxFileName(elsewhere + "/same-name.drum")));
        other.Unload();
    }
    {
        DrumSet fresh;
        ASSERT_TRUE(fresh.LoadDrumSet(wxFileName(DrumPackage("Tarn Blue")), true));
        fresh.SetName("Fresh Import");
        ASSERT_TRUE(fresh.SaveDrumSet(wxFileName(elsewhere + "/fresh.drum")));
        fresh.Unload();
    }
    // A package of a new name is copied into the Drums folder, listed and shown, and only then reported.
    dialogs.openPaths = { elsewhere + "/fresh.drum" };
    Click(Button(panel, "Import"));
    EXPECT_TRUE(dialogs.Told("Importing DrumSet Successful!"));
    EXPECT_TRUE(wxFileExists(DrumPackage("Fresh Import")));
    EXPECT_EQ(panel->GetDrumSetList()->GetStringSelection(), "Fresh Import");

    const wxColour original = SnareOnDisk("Tarn Blue");
    dialogs.openPaths = { elsewhere + "/same-name.drum" };
    Click(Button(panel, "Import"));
    EXPECT_TRUE(dialogs.Told("A DrumSet with that name already exists, please change it."));
    EditorNameEntry& entry = panel->GetNameEntry();
    ASSERT_TRUE(entry.IsOpen());
    EXPECT_TRUE(entry.IsWarningShown());
    EXPECT_FALSE(Button(panel, "Save")->IsEnabled());
    EXPECT_EQ(SnareOnDisk("Tarn Blue"), original);

    Type(entry.GetNameField(), "Tarn Yellow");
    Click(entry.GetAcceptButton());
    EXPECT_EQ(SnareOnDisk("Tarn Yellow"), wxColour(200, 200, 0));
    EXPECT_EQ(SnareOnDisk("Tarn Blue"), original);

    // Export writes the name + ".drum" into the chosen folder and leaves the set tied to its own package.
    dialogs.folders = { elsewhere };
    Click(Button(panel, "Export"));
    EXPECT_TRUE(dialogs.Told("Exporting DrumSet Successful!"));
    EXPECT_TRUE(wxFileExists(elsewhere + "/Tarn Yellow.drum"));
    EXPECT_EQ(panel->GetWorkingDrumSet().GetFileName().GetFullPath(), DrumPackage("Tarn Yellow"));
    wxFFile(elsewhere + "/plain-file", "wb").Write(wxString("x"));
    dialogs.folders = { elsewhere + "/plain-file" };
    dialogs.messages.clear();
    Click(Button(panel, "Export"));
    EXPECT_TRUE(dialogs.Told("Exporting DrumSet Failed!"));

    // Delete removes the package and the list entry and loads the default set.
    dialogs.answers = { Answer::Yes };
    Click(Button(panel, "Delete"));
    EXPECT_FALSE(wxFileExists(DrumPackage("Tarn Yellow")));
    EXPECT_TRUE(wxFileExists(elsewhere + "/Tarn Yellow.drum"));
    EXPECT_EQ(panel->GetWorkingDrumSet().GetName(), "Tarn Blue");
    EXPECT_EQ(panel->GetDrumSetList()->FindString("Tarn Yellow"), wxNOT_FOUND);
}

} // namespace
