// The export dialog in a real window: its rows for a saved production, the description following the selection,
// writing the checked rows, a cancelled file question, and the save question before the dialog opens.

#include "FilesFixture.h"

#include "files/DialogExport.h"
#include "files/DrillFiles.h"

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/dir.h>
#include <wx/image.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <functional>
#include <memory>

using namespace filestest;

namespace {

// The fixture's scripted answers, also for the warning question the export asks before saving.
class ExportDialogs : public crvtest::ScriptedDialogs {
public:
    Answer AskWarningYesNoCancel(const wxString& message, const wxString& caption) override
    {
        warnings.push_back(caption);
        return AskYesNo(message, caption, true);
    }
    std::vector<wxString> warnings;
};

// Runs script on the first export dialog that turns modal (the timer fires inside its modal loop).
class WhenModal : public wxTimer {
public:
    explicit WhenModal(std::function<void(DialogExport&)> script)
        : m_script(std::move(script))
    {
        Start(20);
    }
    void Notify() override
    {
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<DialogExport*>(w); dialog && dialog->IsModal()) {
                Stop();
                ++shown;
                m_script(*dialog);
                return;
            }
    }
    int shown = 0;

private:
    std::function<void(DialogExport&)> m_script;
};

void Click(wxButton* button)
{
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
}

void Select(wxCheckListBox* list, int row)
{
    list->SetSelection(row);
    wxCommandEvent event(wxEVT_LISTBOX, list->GetId());
    event.SetEventObject(list);
    event.SetInt(row);
    list->GetEventHandler()->ProcessEvent(event);
}

// The wrapped label holds extra line breaks; the words must be the description's.
wxString Words(wxString text)
{
    text.Replace("\n", " ");
    while (text.Replace("  ", " "))
        ;
    return text.Trim().Trim(false);
}

class DialogExportTest : public FilesFixture {
protected:
    void SetUp() override
    {
        FilesFixture::SetUp();
        crv::FileDialogs::Register(&prompts);
    }

    wxString Doc(const wxString& relative) const { return crv::misc::GetCrvDocumentsDir(true) + relative; }

    // A show of two productions saved in "Drills" (the second current), with a canvas file and its floor
    // image, music and a loaded uniform.
    void SaveProduction()
    {
        BuildRichDrill();
        wxFileName::Mkdir(Doc("Canvases"), 0777, wxPATH_MKDIR_FULL);
        wxFileName::Mkdir(Doc("Music"), 0777, wxPATH_MKDIR_FULL);
        wxImage floor(8, 8);
        ASSERT_TRUE(floor.SaveFile(Doc("Canvases/floor.png"), wxBITMAP_TYPE_PNG));
        ASSERT_TRUE(Gui::GetInstance()->LoadFloorTexture(Doc("Canvases/floor.png")));
        ASSERT_TRUE(Gui::GetInstance()->SaveCanvas(std::string(Doc("Canvases/field.cnv").fn_str())));
        WriteBytes(Doc("Music/song.mp3"), "ID3 not really music");
        hooks.music = Doc("Music/song.mp3");
        WriteBytes(Path("Blue Coat.uniform"), "uniform package bytes");
        hooks.packageFile = Path("Blue Coat.uniform");
        show.SetCurrentSegment(0);
        prompts.savePaths = { Doc("Drills/show.Crv") };
        ASSERT_TRUE(DrillFiles::Save(Doc("Drills/Opener.drl"), show));
        show.SetCurrentSegment(1);
        ASSERT_TRUE(DrillFiles::Save(Doc("Drills/Ballad.drl"), show));
        prompts.savePaths.clear();
        prompts.asked.clear();
        prompts.shown.clear();
    }

    ShowArchive::DrillOpener Opener()
    {
        return [this](const wxString& path) {
            ++opened;
            return DrillFiles::Load(path, show, false, false).IsOk();
        };
    }

    ExportDialogs prompts;
    int opened = 0;
};

} // namespace

TEST_F(DialogExportTest, RowsDescriptionsAndSelectionButtons)
{
    SaveProduction();
    DialogExport dialog(nullptr, show, Opener());
    EXPECT_EQ(dialog.GetSize(), wxSize(580, 338));
    wxCheckListBox* list = dialog.GetCheckList();
    std::vector<wxString> labels;
    for (unsigned int i = 0; i < list->GetCount(); ++i)
        labels.push_back(list->GetString(i));
    const std::vector<wxString> want
        = { "Production 2: Ballad", "Canvas: floor.png", "Music: song.mp3", "James Uniform: Blue Coat" };
    EXPECT_EQ(labels, want);
    ASSERT_EQ(dialog.GetItems().size(), want.size()) << "row i of the list is item i";
    EXPECT_EQ(list->GetSelection(), wxNOT_FOUND);
    for (unsigned int i = 0; i < list->GetCount(); ++i)
        EXPECT_FALSE(list->IsChecked(i)) << i;
    EXPECT_TRUE(dialog.GetDescription()->GetLabel().empty());

    for (const auto& [row, kind] : { std::pair<int, int>(1, ExportItem::Canvas), { 3, ExportItem::UniformJames },
             { 0, ExportItem::Production }, { 2, ExportItem::Music } }) {
        Select(list, row);
        EXPECT_EQ(Words(dialog.GetDescription()->GetLabel()), Words(ExportSelection::DescriptionFor(kind))) << row;
    }

    list->Check(2, true);
    Click(dialog.GetAllButton());
    for (unsigned int i = 0; i < list->GetCount(); ++i)
        EXPECT_TRUE(list->IsChecked(i)) << i;
    Click(dialog.GetNoneButton());
    for (unsigned int i = 0; i < list->GetCount(); ++i)
        EXPECT_FALSE(list->IsChecked(i)) << i;
}

TEST_F(DialogExportTest, ExportWritesTheCheckedRowsAndRestoresTheShow)
{
    SaveProduction();
    prompts.savePaths = { Path("share") };
    DialogExport dialog(nullptr, show, Opener());
    WhenModal script([](DialogExport& d) {
        d.GetCheckList()->Check(0, true); // production
        d.GetCheckList()->Check(1, true); // canvas
        d.GetCheckList()->Check(2, true); // music
        Click(d.GetExportButton());
    });
    EXPECT_EQ(dialog.ShowModal(), wxOK);
    EXPECT_EQ(script.shown, 1);
    ASSERT_EQ(prompts.asked, (std::vector<wxString> { "Save Archive As" }));
    EXPECT_EQ(ZipEntryNames(Path("share.Corvanta")),
        (std::vector<wxString> {
            "Canvases/floor.png", "Canvases/field.cnv", "Music/song.mp3", "Drills/Ballad.drl", "Drills/show.Crv" }))
        << "the unchecked uniform stays out; the drill and show file come last";
    EXPECT_EQ(prompts.shown,
        (std::vector<wxString> {
            "Export Complete: Exporting to file share.Corvanta has been completed successfully!" }));
    EXPECT_EQ(opened, 1) << "the saved drill is reopened";
    EXPECT_EQ(show.GetSegmentCount(), 2) << "the reopened show has every production again";
    EXPECT_EQ(show.GetProductionPath(), Doc("Drills/show.Crv"));
    wxString left;
    EXPECT_FALSE(wxDir(crv::misc::GetUserDataDir(false)).GetFirst(&left, "TEMPSS*")) << left;
}

TEST_F(DialogExportTest, CancelledFileQuestionWritesNothingAndKeepsTheDialogOpen)
{
    SaveProduction();
    prompts.savePaths = { std::nullopt };
    DialogExport dialog(nullptr, show, Opener());
    bool stillOpen = false;
    WhenModal script([&stillOpen](DialogExport& d) {
        Click(d.GetAllButton());
        Click(d.GetExportButton());
        stillOpen = d.IsModal();
        Click(d.GetCancelButton());
    });
    EXPECT_EQ(dialog.ShowModal(), wxCANCEL);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(prompts.asked.size(), 1u);
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_EQ(opened, 0);
    wxString written;
    EXPECT_FALSE(wxDir(m_folder).GetFirst(&written, "*.Corvanta")) << written;
    EXPECT_EQ(Gui::GetInstance()->GetFloorImageName(), Doc("Canvases/floor.png")) << "the live canvas is untouched";
}

TEST_F(DialogExportTest, SaveQuestionBeforeTheDialog)
{
    SaveProduction();
    using A = crv::FileDialogs::Answer;
    const wxString cancelled = "Exporting: Exporting has been cancelled";
    struct Case {
        bool saveNeeded;
        std::optional<A> answer;
        bool saveWorks;
        int saves;
        bool dialogShown;
    };
    const Case cases[] = {
        { false, std::nullopt, true, 0, true },
        { true, A::No, true, 0, false },
        { true, A::Cancel, true, 0, false },
        { true, A::Yes, true, 1, true },
        // A save that did not happen (Save As cancelled) must not go on: the export reopens the drill from disk.
        { true, A::Yes, false, 1, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "needed=" << c.saveNeeded << " saveWorks=" << c.saveWorks
                                        << " answer=" << (c.answer ? static_cast<int>(*c.answer) : -1));
        prompts.answers.clear();
        if (c.answer)
            prompts.answers.push_back(*c.answer);
        prompts.warnings.clear();
        prompts.shown.clear();
        int saves = 0;
        WhenModal script([](DialogExport& d) { Click(d.GetCancelButton()); });
        const int rc = DialogExport::RunExportProduction(
            nullptr, c.saveNeeded,
            [&saves, &c] {
                ++saves;
                return c.saveWorks;
            },
            show, Opener());
        script.Stop();
        EXPECT_EQ(saves, c.saves);
        EXPECT_EQ(script.shown, c.dialogShown ? 1 : 0);
        EXPECT_EQ(rc, c.dialogShown ? wxCANCEL : -1);
        EXPECT_EQ(prompts.warnings, c.saveNeeded ? std::vector<wxString> { "Save?" } : std::vector<wxString> {});
        EXPECT_EQ(prompts.shown, c.dialogShown ? std::vector<wxString> {} : std::vector<wxString> { cancelled });
    }
    EXPECT_EQ(prompts.asked.front(),
        "Warning: This Production must be saved before exporting,\nwould you like to save it now?");
}
