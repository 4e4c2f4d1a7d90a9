// The uniform editor in the program's main window: the preview takes the camera and gives it back, region
// textures and accessories change the preview and undo takes them back, saving writes the uniform's files and
// reopening shows the same uniform, the stock uniform stays, and packages go out and come back in without
// touching anything outside the model's uniforms folder.

#include "equipment/EquipmentTestSupport.h"
#include "equipment/ModelsPort.h"
#include "equipment/Uniform.h"
#include "files/ShowArchive.h"
#include "foundation/SteadyClock.h"
#include "model/Performer.h"
#include "model/PerformerListSingleton.h"
#include "tools/equipment/EditorFixture.h"
#include "tools/equipment/EditorNameEntry.h"
#include "tools/equipment/ToolUEPanel.h"
#include "tools/equipment/ToolUniformEditor.h"
#include "view/Camera.h"
#include "view/ModelControl.h"
#include "widgets/CrvTextCtrl.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/myPropertiesButtonHalf.h"

#include <cal3d/cal3d.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/ffile.h>
#include <wx/listbox.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <cmath>

namespace {

using Answer = crv::FileDialogs::Answer;

// The editors' script plus the two questions the uniform editor asks besides theirs.
struct UniformDialogs : equipmenttest::ScriptedEditorDialogs {
    std::optional<wxString> AskSavePath(const wxString&, const wxString&, const wxString&) override
    {
        if (savePaths.empty())
            return std::nullopt;
        const wxString path = savePaths.front();
        savePaths.pop_front();
        return path;
    }
    Answer AskOverwrite(const wxString& message) override
    {
        overwriteQuestions.push_back(message);
        if (overwriteAnswers.empty())
            return Answer::Closed;
        const Answer a = overwriteAnswers.front();
        overwriteAnswers.pop_front();
        return a;
    }
    std::deque<wxString> savePaths;
    std::deque<Answer> overwriteAnswers;
    std::vector<wxString> overwriteQuestions;
};

// Share of pixels whose colour differs by more than a small step.
double Difference(const wxImage& a, const wxImage& b)
{
    if (a.GetSize() != b.GetSize())
        return 1.0;
    const unsigned char* p = a.GetData();
    const unsigned char* q = b.GetData();
    const size_t n = static_cast<size_t>(a.GetWidth()) * a.GetHeight();
    size_t differing = 0;
    for (size_t i = 0; i < n; ++i)
        if (std::abs(p[3 * i] - q[3 * i]) + std::abs(p[3 * i + 1] - q[3 * i + 1])
                + std::abs(p[3 * i + 2] - q[3 * i + 2])
            > 24)
            ++differing;
    return static_cast<double>(differing) / static_cast<double>(n);
}

// Distinct colours of an image (capped), to tell a drawn picture from a blank one.
size_t ColourCount(const wxImage& image)
{
    std::set<unsigned> colours;
    const unsigned char* p = image.GetData();
    const size_t n = static_cast<size_t>(image.GetWidth()) * image.GetHeight();
    for (size_t i = 0; i < n && colours.size() < 64; i += 7)
        colours.insert((p[3 * i] << 16) | (p[3 * i + 1] << 8) | p[3 * i + 2]);
    return colours.size();
}

wxString ReadFileText(const wxString& path)
{
    wxString text;
    wxFFile(path, "rb").ReadAll(&text);
    return text;
}

class UniformEditorTest : public equipmenttest::EditorFixture {
protected:
    void SetUp() override
    {
        // The shipped uniforms as a first start puts them in the user's folder.
        wxFileName::Rmdir(crv::misc::GetUniformsDir(false), wxPATH_RMDIR_RECURSIVE);
        // The models' textures belong to the view's context: groups left by an earlier window go with it.
        ModelControl::DestroyInstance();
        EditorFixture::SetUp();
        for (const auto& group : ModelControl::GetInstance().GetModelGroups())
            group->LoadUniformProfiles();
    }
    void TearDown() override
    {
        uniformDialogs.answers.assign(4, Answer::No);
        EditorFixture::TearDown();
    }
    ToolUEPanel* Panel()
    {
        auto* tool = dynamic_cast<ToolUniformEditor*>(ToolSingleton::GetInstance()->GetCurrentTool());
        return tool ? tool->GetUniformPanel() : nullptr;
    }
    static wxString JamesDir() { return crv::misc::GetUniformsDir(true) + "James/"; }
    wxString ImageFile(const char* name, unsigned char r, unsigned char g, unsigned char b)
    {
        wxImage image(32, 32);
        image.SetRGB(wxRect(0, 0, 32, 32), r, g, b);
        const wxString path = wxString::FromUTF8(crvtest::TempHome()) + "/" + name + ".png";
        EXPECT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_PNG));
        return path;
    }
    void LoadRegionTexture(ToolUEPanel* panel, const wxString& file)
    {
        uniformDialogs.openPaths = { file };
        Click(panel->GetLoadTextureButton());
    }
    void Choose(wxChoice* choice, const wxString& entry)
    {
        ASSERT_TRUE(choice->SetStringSelection(entry)) << entry;
        Send(choice, wxEVT_CHOICE, choice->GetSelection());
    }
    void ChooseUniform(ToolUEPanel* panel, const wxString& name)
    {
        wxListBox* list = panel->GetUniformList();
        ASSERT_TRUE(list->SetStringSelection(name)) << name;
        wxCommandEvent event(wxEVT_LISTBOX, list->GetId());
        event.SetEventObject(list);
        event.SetString(name);
        list->GetEventHandler()->ProcessEvent(event);
    }
    // "Save As" with a name: the copy is written and becomes the uniform being edited.
    void SaveAs(ToolUEPanel* panel, const wxString& name)
    {
        Click(panel->GetButton("Save As"));
        Type(panel->GetNameField(), name);
        Click(panel->GetButton("Accept"));
    }

    // The preview once the view has drawn it a few times: the frame read back is the one drawn, whichever
    // buffer of the swap chain it was left in.
    wxImage Settled()
    {
        DrawnFrame();
        DrawnFrame();
        return DrawnFrame();
    }

    UniformDialogs uniformDialogs;
};

TEST_F(UniformEditorTest, ThePreviewTakesTheCameraAndTheStockUniformStaysLocked)
{
    Camera& camera = view->GetCamera();
    const int modeBefore = camera.GetViewMode();
    const VECTOR3 eyeBefore = camera.GetLocation();
    ASSERT_TRUE(Open(crv::code::UNIFORM_EDITOR_TOOL));
    ToolUEPanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(camera.GetViewMode(), crv::code::VIEW_3D_PREVIEW);
    EXPECT_TRUE(camera.IsViewModeLocked());
    EXPECT_NEAR(camera.GetLocation().x, -0.45f, 1e-3f);

    ASSERT_NE(panel->GetUniform(), nullptr);
    EXPECT_EQ(panel->GetUniform()->GetName(), "Corvanta");
    EXPECT_FALSE(panel->GetUniform()->IsEditable()) << "the stock uniform is written locked";
    EXPECT_EQ(panel->GetUniformList()->GetStringSelection(), "Corvanta");
    ASSERT_NE(panel->GetCurrentRegion(), nullptr);
    EXPECT_EQ(panel->GetCurrentRegion()->Name, "Shako") << "the default uniform's accessory is the last attached";
    EXPECT_FALSE(panel->GetButton("Delete")->IsEnabled());
    EXPECT_FALSE(panel->GetButton("Save")->IsEnabled());
    EXPECT_TRUE(panel->GetButton("Save As")->IsEnabled());
    EXPECT_TRUE(panel->GetButton("New")->IsEnabled());

    // Even asked directly, the stock uniform is not deleted.
    wxCommandEvent none;
    uniformDialogs.answers = { Answer::Yes };
    panel->OnButtonDelete(none);
    EXPECT_TRUE(wxFileExists(JamesDir() + "Corvanta.uni"));
    EXPECT_TRUE(wxDirExists(JamesDir() + "Corvanta"));
    EXPECT_TRUE(uniformDialogs.asked.empty()) << "nothing to confirm";

    EXPECT_GT(ColourCount(Settled()), 4u) << "the preview is drawn";
    ASSERT_TRUE(CloseTool());
    EXPECT_EQ(camera.GetViewMode(), modeBefore);
    EXPECT_FALSE(camera.IsViewModeLocked());
    EXPECT_NEAR(camera.GetLocation().y, eyeBefore.y, 1e-3f);
}

TEST_F(UniformEditorTest, TexturesAndAccessoriesChangeThePreviewAndUndoTakesThemBack)
{
    ASSERT_TRUE(Open(crv::code::UNIFORM_EDITOR_TOOL));
    ToolUEPanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    Choose(panel->GetRegionChoice(), "ShirtFront");
    ASSERT_EQ(panel->GetCurrentRegion()->Name, "ShirtFront");
    const wxImage before = Settled();

    LoadRegionTexture(panel, ImageFile("red", 230, 20, 20));
    EXPECT_EQ(panel->GetUndoStack().GetUndoCount(), 1);
    const wxImage red = Settled();
    EXPECT_GT(Difference(before, red), 0.002) << "the shirt front turned red";
    EXPECT_EQ(panel->GetUniform()->GetPartMaterial(panel->GetCurrentRegion()->Id).GetTextureFile().GetName(), "red");
    panel->Undo();
    EXPECT_LT(Difference(before, Settled()), 0.001) << "undo brings the old texture back";
    panel->Redo();
    EXPECT_LT(Difference(red, Settled()), 0.001);

    // A missing image loads nothing and records nothing.
    LoadRegionTexture(panel, "/no/such/image.png");
    EXPECT_EQ(panel->GetUndoStack().GetUndoCount(), 1);

    // The cape goes on with its default texture, is the current region, and undo and redo take it off and on.
    wxChoice* shoulders = panel->GetAccessoryChoice("Shoulders");
    const wxImage withoutCape = Settled();
    Choose(shoulders, "Cape");
    ASSERT_NE(panel->FindAttachedAccessory("Shoulders"), nullptr);
    EXPECT_EQ(panel->GetCurrentRegion()->Name, "Cape");
    EXPECT_TRUE(panel->GetUniform()->HasPartMaterial(panel->GetCurrentRegion()->Id)) << "its default material";
    EXPECT_GT(Difference(withoutCape, Settled()), 0.002);
    panel->Undo();
    EXPECT_EQ(panel->FindAttachedAccessory("Shoulders"), nullptr);
    EXPECT_EQ(shoulders->GetStringSelection(), _("None"));
    EXPECT_EQ(panel->GetCurrentRegion()->Name, "ShirtFront") << "the removed accessory stops being the region";
    EXPECT_LT(Difference(withoutCape, Settled()), 0.001);
    panel->Redo();
    EXPECT_NE(panel->FindAttachedAccessory("Shoulders"), nullptr);
    // Taking the shako off and undoing puts it back.
    Choose(panel->GetAccessoryChoice("Head"), _("None"));
    EXPECT_EQ(panel->FindAttachedAccessory("Head"), nullptr);
    panel->Undo();
    EXPECT_NE(panel->FindAttachedAccessory("Head"), nullptr);

    // A colour overlay tints the region for the drawing only: the material keeps all its colours.
    Choose(panel->GetRegionChoice(), "ShirtFront");
    const ModelPart* shirt = panel->GetCurrentRegion();
    CalCoreMaterial* material = panel->GetCoreMaterial(shirt->Id, panel->GetUniform()->GetPartMaterialId(shirt->Id));
    ASSERT_NE(material, nullptr);
    const CalCoreMaterial::Color specular = material->getSpecularColor();
    wxColourPickerEvent picked(panel->GetColourPicker(), panel->GetColourPicker()->GetId(), wxColour(20, 40, 220));
    panel->OnColourPicker(picked);
    EXPECT_FALSE(shirt->untinted);
    const wxImage blue = Settled();
    EXPECT_GT(Difference(red, blue), 0.002);
    EXPECT_EQ(material->getSpecularColor().red, specular.red);
    EXPECT_EQ(material->getSpecularColor().blue, specular.blue);
    panel->Undo();
    EXPECT_TRUE(shirt->untinted);
    EXPECT_TRUE(panel->HasUnsavedChanges() == false) << "the stock uniform is locked, so it never counts as changed";
    Screenshot("uniform-editor-changed");
}

TEST_F(UniformEditorTest, SavingWritesTheFilesAndReopeningShowsTheSameUniform)
{
    ASSERT_TRUE(Open(crv::code::UNIFORM_EDITOR_TOOL));
    ToolUEPanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    Choose(panel->GetRegionChoice(), "ShirtFront");
    LoadRegionTexture(panel, ImageFile("green", 20, 200, 40));
    SaveAs(panel, "Blue");
    ASSERT_EQ(panel->GetUniform()->GetName(), "Blue");
    EXPECT_TRUE(panel->GetUniform()->IsEditable());
    EXPECT_FALSE(panel->IsNameEntryShown());
    const wxString folder = JamesDir() + "Blue/";
    EXPECT_TRUE(wxFileExists(JamesDir() + "Blue.uni"));
    for (const char* file :
        { "Preview.jpg", "Banner.jpg", "ShirtFront_material.xrf", "ShirtFront.png", "Shako_material.xrf" })
        EXPECT_TRUE(wxFileExists(folder + file)) << file;
    wxImage preview(folder + "Preview.jpg");
    ASSERT_TRUE(preview.IsOk());
    EXPECT_GT(ColourCount(preview), 4u) << "the captured preview is not blank";
    EXPECT_EQ(crv::misc::GetUniformsDir(true) + "James/Corvanta.uni", JamesDir() + "Corvanta.uni");

    // A taken name keeps Accept disabled; accepted all the same, the file is numbered, not the name.
    wxCommandEvent none;
    panel->OnButtonSaveAs(none);
    Type(panel->GetNameField(), "Blue");
    EXPECT_TRUE(panel->IsNameWarningShown()) << "the name is taken";
    EXPECT_FALSE(panel->GetButton("Accept")->IsEnabled());
    panel->OnNewAccept();
    EXPECT_TRUE(wxFileExists(JamesDir() + "Blue(1).uni"));
    EXPECT_TRUE(wxDirExists(JamesDir() + "Blue(1)"));
    EXPECT_EQ(panel->GetUniform()->GetFileNameText(), "Blue(1).uni") << "the copy is being edited";
    panel->OnButtonSaveAs(none);
    Type(panel->GetNameField(), "Red");
    Click(panel->GetButton("Accept"));
    EXPECT_TRUE(wxFileExists(JamesDir() + "Red.uni"));
    // A name that would leave the folder is refused.
    panel->OnButtonSaveAs(none);
    Type(panel->GetNameField(), "../Escape");
    EXPECT_TRUE(panel->IsNameWarningShown());
    panel->OnNewAccept();
    EXPECT_FALSE(wxFileExists(crv::misc::GetUniformsDir(true) + "Escape.uni"));
    Click(panel->GetButton("Cancel"));

    ChooseUniform(panel, "Blue");
    ASSERT_EQ(panel->GetUniform()->GetName(), "Blue");
    const wxImage shown = Settled();
    ASSERT_TRUE(CloseTool());
    ASSERT_TRUE(Open(crv::code::UNIFORM_EDITOR_TOOL));
    panel = Panel();
    ChooseUniform(panel, "Blue");
    ASSERT_EQ(panel->GetUniform()->GetName(), "Blue");
    EXPECT_LT(Difference(shown, Settled()), 0.01) << "reopened, the saved uniform looks the same";
    Screenshot("uniform-editor-reopened");

    // An edit of the saved uniform is unsaved until Save, which writes it in place.
    Choose(panel->GetRegionChoice(), "ShirtFront");
    LoadRegionTexture(panel, ImageFile("yellow", 230, 230, 20));
    EXPECT_TRUE(panel->HasUnsavedChanges());
    EXPECT_TRUE(panel->GetUniform()->IsEditable());
    EXPECT_TRUE(panel->GetButton("Save")->IsEnabled());
    EXPECT_TRUE(panel->GetButton("Save As")->IsEnabled());
    EXPECT_TRUE(panel->GetButton("Export")->IsEnabled());
    Click(panel->GetButton("Save"));
    EXPECT_FALSE(panel->HasUnsavedChanges());
    EXPECT_EQ(wxImage(folder + "ShirtFront.png").GetRed(5, 5), 230);

    // Delete removes the file and the folder and shows the stock uniform again.
    uniformDialogs.answers = { Answer::Yes };
    Click(panel->GetButton("Delete"));
    EXPECT_FALSE(wxFileExists(JamesDir() + "Blue.uni"));
    EXPECT_FALSE(wxDirExists(folder));
    EXPECT_EQ(panel->GetUniform()->GetName(), "Corvanta");
    EXPECT_EQ(panel->GetUniformList()->FindString("Blue"), wxNOT_FOUND);
    EXPECT_TRUE(wxFileExists(JamesDir() + "Red.uni")) << "the other uniform stays";
}

TEST_F(UniformEditorTest, PackagesOfUniformsInUseGoOutAndComeBack)
{
    ASSERT_TRUE(Open(crv::code::UNIFORM_EDITOR_TOOL));
    ToolUEPanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    SaveAs(panel, "Green");
    ASSERT_EQ(panel->GetUniform()->GetName(), "Green");

    // The show archive carries the uniform worn in the drill as its package, with the uniform's own files only.
    PerformerListSingleton::GetInstance().AddPerformer(0, 0, "James")->SetUniform("Green");
    EXPECT_EQ(PerformerListSingleton::GetInstance().FindAllUsedUniforms().count({ "Green", "James" }), 1u);
    const wxString archive = wxString::FromUTF8(crvtest::TempHome()) + "/show.Corvanta";
    {
        ShowArchiveWriter zip(archive);
        for (const std::string& uniform : PerformerListSingleton::GetInstance().GetUsedUniforms("James"))
            ShowArchive::AddUniformEntry(zip, "James", uniform, false);
        ASSERT_TRUE(zip.Finish());
        EXPECT_EQ(zip.GetEntries(), (std::vector<wxString> { "Uniforms/James/Green.uniform" }));
    }
    const std::vector<std::string> names = eqtest::EntryNames(JamesDir() + "Green.uniform");
    EXPECT_EQ(std::count(names.begin(), names.end(), "Uniforms/James/Green/Preview.jpg"), 1);
    for (const std::string& name : names)
        EXPECT_EQ(name.rfind("Uniforms/James/Green", 0), 0u) << name;
    // Deleted, the uniform comes back with the archive.
    uniformDialogs.answers = { Answer::Yes };
    Click(panel->GetButton("Delete"));
    ASSERT_FALSE(wxFileExists(JamesDir() + "Green.uni"));
    wxRemoveFile(JamesDir() + "Green.uniform");
    EXPECT_TRUE(ShowArchive::Import(archive, crv::misc::GetCrvDocumentsDir(false), false).ok);
    EXPECT_TRUE(wxFileExists(JamesDir() + "Green/ShirtFront_material.xrf"));
    EXPECT_NE(panel->GetModelGroup()->GetUniformProfile("Green"), nullptr);
    panel->UpdateToolDisplay();
    ChooseUniform(panel, "Green");
    EXPECT_EQ(panel->GetUniform()->GetName(), "Green");

    // The editor's own export; then the uniform is deleted and imported back.
    const wxString exported = wxString::FromUTF8(crvtest::TempHome()) + "/Green.uniform";
    uniformDialogs.savePaths = { exported };
    Click(panel->GetButton("Export"));
    ASSERT_TRUE(wxFileExists(exported));
    uniformDialogs.answers = { Answer::Yes };
    Click(panel->GetButton("Delete"));
    ASSERT_FALSE(wxFileExists(JamesDir() + "Green.uni"));
    // Cancelled in its progress window part way, the import leaves nothing of the uniform behind.
    {
        SteadyClock::Manual clock;
        clock.AdvanceOnEachReading(std::chrono::milliseconds(100));
        uniformDialogs.cancelProgress
            = [](size_t done, size_t, const wxString& message) { return message.StartsWith("Unpacking") && done > 2; };
        uniformDialogs.messages.clear();
        EXPECT_FALSE(panel->ImportUniform(exported, true));
        uniformDialogs.cancelProgress = nullptr;
    }
    EXPECT_TRUE(uniformDialogs.Told("The Uniform import was cancelled: nothing was imported."));
    EXPECT_FALSE(wxFileExists(JamesDir() + "Green.uni"));
    EXPECT_FALSE(wxDirExists(JamesDir() + "Green"));
    EXPECT_TRUE(panel->ImportUniform(exported, true));
    EXPECT_EQ(panel->GetUniform()->GetName(), "Green");
    EXPECT_TRUE(wxFileExists(JamesDir() + "Green/Preview.jpg"));
    EXPECT_TRUE(uniformDialogs.overwriteQuestions.empty());

    // Again, over the files now there: closing the question keeps each file, No stops at the first question, Yes
    // To All asks once.
    const size_t files = uniformDialogs.overwriteQuestions.size();
    wxFFile(JamesDir() + "Green/Banner.jpg", "wb").Write(wxString("mine"));
    EXPECT_TRUE(panel->ImportUniform(exported, true));
    EXPECT_GT(uniformDialogs.overwriteQuestions.size(), files + 3) << "asked for every file";
    EXPECT_EQ(wxFileName::GetSize(JamesDir() + "Green/Banner.jpg"), 4u) << "closing the question kept the file";
    uniformDialogs.overwriteAnswers = { Answer::No };
    EXPECT_FALSE(panel->ImportUniform(exported, true));
    uniformDialogs.overwriteQuestions.clear();
    uniformDialogs.overwriteAnswers = { Answer::YesToAll };
    EXPECT_TRUE(panel->ImportUniform(exported, true));
    EXPECT_EQ(uniformDialogs.overwriteQuestions.size(), 1u);

    // A crafted package changes nothing at all.
    const wxString crafted = wxString::FromUTF8(crvtest::TempHome()) + "/crafted.uniform";
    {
        wxFFileOutputStream out(crafted);
        wxZipOutputStream zip(out);
        for (const char* name : { "Uniforms/James/Evil.uni", "Uniforms/James/../../outside.txt" }) {
            zip.PutNextEntry(name);
            zip.Write("Directory = ../\n", 16);
        }
    }
    const wxString outside = crv::misc::GetCrvDocumentsDir(true) + "outside.txt";
    EXPECT_FALSE(panel->ImportUniform(crafted, true));
    EXPECT_FALSE(wxFileExists(JamesDir() + "Evil.uni"));
    EXPECT_FALSE(wxFileExists(outside));
    PerformerListSingleton::GetInstance().Reset();
}

TEST_F(UniformEditorTest, FailuresLeaveTheUniformAndTheDiskSound)
{
    ASSERT_TRUE(Open(crv::code::UNIFORM_EDITOR_TOOL));
    ToolUEPanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    ModelGroup* group = panel->GetModelGroup();
    const wxString stock = ReadFileText(JamesDir() + "Corvanta.uni");
    // A uniform whose Directory names another uniform's folder, and one that stops loading after the scan.
    wxString evil = stock;
    evil.Replace("Name = Corvanta", "Name = Evil");
    evil.Replace("Editable = false", "");
    wxFFile(JamesDir() + "Evil.uni", "wb").Write(evil);
    wxFFile(JamesDir() + "Broken.uni", "wb").Write(evil.Clone().Append("\nName = Broken\n"));
    group->LoadUniformProfiles();
    panel->UpdateToolDisplay();
    wxFFile(JamesDir() + "Broken.uni", "wb").Write(wxString("Directory = Broken/\nno value here\n"));
    Uniform* shown = panel->GetUniform();
    ChooseUniform(panel, "Broken");
    EXPECT_EQ(panel->GetUniform(), shown) << "a uniform that does not load leaves the one shown current";
    EXPECT_EQ(panel->GetUniform()->GetName(), "Corvanta");

    ChooseUniform(panel, "Evil");
    ASSERT_EQ(panel->GetUniform()->GetName(), "Evil");
    uniformDialogs.answers = { Answer::Yes };
    Click(panel->GetButton("Delete"));
    EXPECT_FALSE(wxFileExists(JamesDir() + "Evil.uni"));
    EXPECT_TRUE(wxFileExists(JamesDir() + "Corvanta/ShirtFront_material.xrf")) << "another uniform's folder stays";
    EXPECT_EQ(panel->GetUniform()->GetName(), "Corvanta");

    // Unsaved edits: Cancel stays, No reverts them and the regions' colours, then goes on.
    SaveAs(panel, "Work");
    ASSERT_EQ(panel->GetUniform()->GetName(), "Work");
    Choose(panel->GetRegionChoice(), "ShirtFront");
    const int shirt = panel->GetCurrentRegion()->Id;
    const wxString texture = panel->GetUniform()->GetPartMaterial(shirt).GetTextureFile().GetFullPath();
    LoadRegionTexture(panel, ImageFile("pink", 250, 120, 200));
    wxColourPickerEvent picked(panel->GetColourPicker(), panel->GetColourPicker()->GetId(), wxColour(1, 2, 3));
    panel->OnColourPicker(picked);
    ASSERT_TRUE(panel->HasUnsavedChanges());
    uniformDialogs.answers = { Answer::Cancel };
    ChooseUniform(panel, "Corvanta");
    EXPECT_EQ(panel->GetUniform()->GetName(), "Work");
    uniformDialogs.answers = { Answer::No };
    Uniform* work = panel->GetUniform();
    ChooseUniform(panel, "Corvanta");
    EXPECT_EQ(panel->GetUniform()->GetName(), "Corvanta");
    EXPECT_EQ(work->GetPartMaterial(shirt).GetTextureFile().GetFullPath(), texture) << "the texture was reverted";
    EXPECT_TRUE(group->GetModelPart("ShirtFront")->untinted);

    // A save that cannot write keeps the edits and says so.
    ChooseUniform(panel, "Work");
    ASSERT_EQ(panel->GetUniform()->GetName(), "Work");
    Choose(panel->GetRegionChoice(), "ShirtFront");
    LoadRegionTexture(panel, ImageFile("pink", 250, 120, 200));
    wxFileName::Rmdir(JamesDir() + "Work", wxPATH_RMDIR_RECURSIVE);
    wxFFile(JamesDir() + "Work", "wb").Write(wxString("a file where the folder was"));
    uniformDialogs.messages.clear();
    Click(panel->GetButton("Save"));
    EXPECT_TRUE(panel->HasUnsavedChanges());
    EXPECT_TRUE(uniformDialogs.Told(_("The Uniform could not be saved; your changes are kept.")));
    wxRemoveFile(JamesDir() + "Work");
}

TEST_F(UniformEditorTest, TheGuardModelHasItsOwnUniformsAndAGuardPackageSwitchesToIt)
{
    ASSERT_TRUE(Open(crv::code::UNIFORM_EDITOR_TOOL));
    ToolUEPanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    const wxImage musician = Settled();
    Send(panel->GetModelChoice(), wxEVT_CHOICE, 1);
    EXPECT_EQ(panel->GetModelName(), "Sally");
    ASSERT_NE(panel->GetUniform(), nullptr);
    EXPECT_EQ(panel->GetUniform()->GetFileName().GetPath(), crv::misc::GetUniformsDir(true) + "Sally");
    EXPECT_EQ(panel->GetAccessoryChoice("Equip")->GetStringSelection(), _("Saber"));
    EXPECT_GT(Difference(musician, Settled()), 0.002) << "the guard is drawn in place of the musician";
    Screenshot("uniform-editor-guard");

    SaveAs(panel, "Guard");
    const wxString sally = crv::misc::GetUniformsDir(true) + "Sally/";
    ASSERT_TRUE(wxFileExists(sally + "Guard.uni"));
    const wxString exported = wxString::FromUTF8(crvtest::TempHome()) + "/Guard.uniform";
    uniformDialogs.savePaths = { exported };
    Click(panel->GetButton("Export"));
    uniformDialogs.answers = { Answer::Yes };
    Click(panel->GetButton("Delete"));
    ASSERT_FALSE(wxFileExists(sally + "Guard.uni"));
    Send(panel->GetModelChoice(), wxEVT_CHOICE, 0);
    ASSERT_EQ(panel->GetModelName(), "James");

    EXPECT_TRUE(panel->ImportUniform(exported, true));
    EXPECT_EQ(panel->GetModelName(), "Sally");
    EXPECT_EQ(panel->GetModelChoice()->GetSelection(), 1);
    EXPECT_EQ(panel->GetUniform()->GetName(), "Guard");
    EXPECT_FALSE(wxFileExists(JamesDir() + "Guard.uni"));
}

} // namespace
