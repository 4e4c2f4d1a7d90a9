// The new-drill wizard in the program's own main window: start-up opens it, Cancel changes nothing, Finish builds the
// drill, the start page hands files to the frame, and the pages' checks. The wizard runs through a test runner that
// shows it without a modal loop and presses its skinned buttons; one test runs it modally and closes the frame.
// With CORVANTA_SCREENSHOT_DIR set, the pages and the built drill are saved there as PNGs.

#include "app/AdministrationSettings.h"
#include "app/Corvanta.h"
#include "app/GlobalSettings.h"
#include "equipment/EquipmentTexture.h"
#include "equipment/ModelsPort.h"
#include "field/BullPen.h"
#include "field/Gui.h"
#include "files/FileDialogs.h"
#include "foundation/MiscPaths.h"
#include "foundation/wxTranslationHelper.h"
#include "frame/DrillFrame.h"
#include "frame/MainWindowSupport.h"
#include "frame/PanelMain.h"
#include "model/DrillSetListSingleton.h"
#include "model/Performer.h"
#include "model/PerformerListSingleton.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"
#include "undo/UndoSingleton.h"
#include "view/FieldViewTestSupport.h"
#include "view/GL_Window.h"
#include "view/ViewTestSupport.h"
#include "widgets/CrvTextCtrl.h"
#include "widgets/myCorvantaButton.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/mySpinCtrl.h"
#include "widgets/myStaticText.h"
#include "wizard/NewDrillWizardSelections.h"
#include "wizard/Wizard.h"
#include "wizard/WizardCanvasSize.h"
#include "wizard/WizardPerformerSections.h"
#include "wizard/WizardProductionInfo.h"
#include "wizard/WizardProductionSegments.h"
#include "wizard/WizardRules.h"
#include "wizard/WizardStart.h"
#include "wizard/WizardWardrobe.h"
#include "wizard/WizardWiring.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/dcclient.h>
#include <wx/ffile.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>
#include <wx/timer.h>
#include <wx/translation.h>
#include <wx/treectrl.h>
#include <wx/utils.h>

#include <cstring>
#include <deque>
#include <fstream>

namespace {

void Press(wxWindow* button)
{
    ASSERT_NE(button, nullptr);
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

class WizardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        viewtest::UseInstalledAssets();
        crv::FileDialogs::Register(&dialogs);
        frame = frametest::OpenMainWindow(true);
        ASSERT_NE(frame, nullptr);
        frame->NewDrill();
        UndoSingleton::GetInstance().SetSaved(true);
    }
    void TearDown() override
    {
        crv::SetWizardRunner([](Wizard&) { return false; });
        frametest::CloseMainWindow(frame);
        crv::FileDialogs::Register(nullptr);
    }

    // Runs the wizard command with the script; how often the wizard was run.
    int RunWizard(std::function<void(Wizard&)> script)
    {
        int runs = 0;
        crv::SetWizardRunner([&](Wizard& wizard) {
            ++runs;
            wizard.StartModeless();
            for (int i = 0; i < 5; ++i)
                wxTheApp->Yield();
            script(wizard);
            return wizard.GetReturnCode() == wxID_OK;
        });
        wxCommandEvent command(wxEVT_MENU, 335);
        frame->GetEventHandler()->ProcessEvent(command);
        crv::SetWizardRunner([](Wizard&) { return false; });
        return runs;
    }
    static void Next(Wizard& wizard)
    {
        auto* page = dynamic_cast<myWizardPageSimple*>(wizard.GetCurrentPage());
        ASSERT_NE(page, nullptr);
        Press(page->GetNextButton());
    }
    static void Back(Wizard& wizard)
    {
        auto* page = dynamic_cast<myWizardPageSimple*>(wizard.GetCurrentPage());
        ASSERT_NE(page, nullptr);
        Press(page->GetBackButton());
    }
    static void ToPage(Wizard& wizard, wxWizardPage* page)
    {
        Press(wizard.GetStartPage()->FindWindow(WizardStart::ID_NEW_SHOW));
        for (int i = 0; i < 6 && wizard.GetCurrentPage() != page; ++i)
            Next(wizard);
        ASSERT_EQ(wizard.GetCurrentPage(), page);
    }
    void Shot(const std::string& name)
    {
        const char* dir = std::getenv("CORVANTA_SCREENSHOT_DIR");
        if (!dir)
            return;
        frame->RefreshViews();
        for (int i = 0; i < 20; ++i)
            wxTheApp->Yield();
        if (GL_Window* view = frame->GetPanelMain()->GetGLWindow())
            view->display();
        wxString display;
        wxGetEnv("DISPLAY", &display);
        wxExecute(wxString::Format("import -display %s -window root %s/%s.png", display, dir, name), wxEXEC_SYNC);
    }
    static int Performers() { return PerformerListSingleton::GetInstance().GetPerformerCount(); }

    crvtest::ScriptedDialogs dialogs;
    DrillFrame* frame = nullptr;
};

// The welcome banner greets in the chosen language: its words are written over the picture, not part of it.
TEST_F(WizardTest, TheWelcomeBannerFollowsTheChosenLanguage)
{
    const auto banner = [this](const std::string& shot) {
        wxImage shown;
        RunWizard([&](Wizard& wizard) {
            auto* picture = dynamic_cast<wxStaticBitmap*>(wizard.GetStartPage()->FindWindow("welcomeBanner"));
            ASSERT_NE(picture, nullptr);
            shown = picture->GetBitmap().ConvertToImage();
            Shot(shot);
        });
        return shown;
    };
    const wxImage english = banner("welcome_en");
    const wxImage blank("bitmaps/Wizard/wizWelcome.gif");
    ASSERT_TRUE(english.IsOk() && blank.IsOk());
    ASSERT_EQ(english.GetSize(), blank.GetSize());
    EXPECT_NE(std::memcmp(english.GetData(), blank.GetData(), blank.GetWidth() * blank.GetHeight() * 3), 0)
        << "the greeting is written";

    wxFileConfig config("CorvantaTest", "", crvtest::TempHome() + "/banner-language.cfg");
    {
        wxTranslationHelper helper(nullptr, crvtest::BinaryDir() + "/Translations", &config);
        ASSERT_TRUE(helper.SelectLanguage(wxLANGUAGE_DUTCH));
        ASSERT_EQ(_("Welcome to Corvanta"), "Welkom bij Corvanta");
        const wxImage dutch = banner("welcome_nl");
        ASSERT_EQ(dutch.GetSize(), english.GetSize());
        EXPECT_NE(std::memcmp(english.GetData(), dutch.GetData(), blank.GetWidth() * blank.GetHeight() * 3), 0);
    }
    wxTranslations::Set(nullptr);
}

TEST_F(WizardTest, AFirstStartWithoutAnAutosaveShowsTheWizard)
{
    GlobalSettings::GetInstance()->GetAdministrationSettings()->SetClosedProperly(true);
    GlobalSettings::GetInstance()->SetLastRunVersion(Corvanta::ProgramVersion());
    bool started = false;
    crv::SetWizardRunner([&](Wizard& wizard) {
        started = true;
        EXPECT_EQ(wizard.GetFirstPage(), wizard.GetStartPage());
        EXPECT_EQ(frame->GetWizard(), &wizard) << "the frame holds the wizard while it runs";
        return false;
    });
    Corvanta::QueueFrameStartup(frame);
    for (int i = 0; i < 5 && !started; ++i)
        wxTheApp->Yield();
    EXPECT_TRUE(started);
    EXPECT_EQ(frame->GetWizard(), nullptr) << "deleted when it returned";
    EXPECT_EQ(frame->GetTitle(), "Corvanta ~ New Drill");
}

TEST_F(WizardTest, CancelOnAnyPageChangesNothing)
{
    auto& list = PerformerListSingleton::GetInstance();
    for (int i = 0; i < 3; ++i)
        list.AddPerformer(1.0f * i, 0.0f);
    frame->GetShow().SetName("Kept");
    UndoSingleton::GetInstance().SetSaved(true);
    for (int pages = 0; pages < 6; ++pages) {
        SCOPED_TRACE(pages);
        // An unsaved drill with performers: the user lets the wizard run without saving.
        dialogs.answers = { crv::FileDialogs::Answer::No };
        const int runs = RunWizard([&](Wizard& wizard) {
            if (pages > 0)
                Press(wizard.GetStartPage()->FindWindow(WizardStart::ID_NEW_SHOW));
            for (int i = 1; i < pages; ++i)
                Next(wizard);
            auto* page = dynamic_cast<myWizardPageSimple*>(wizard.GetCurrentPage());
            Press(page->GetCancelButton());
            EXPECT_FALSE(wizard.IsShown());
            EXPECT_EQ(wizard.GetReturnCode(), wxID_CANCEL);
        });
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(Performers(), 3);
        EXPECT_EQ(frame->GetShow().GetName(), "Kept");
    }
}

TEST_F(WizardTest, UnsavedChangesAreAskedAboutBeforeTheWizardOpens)
{
    PerformerListSingleton::GetInstance().AddPerformer(0.0f, 0.0f);
    UndoSingleton::GetInstance().SetSaved(false);
    dialogs.answers = { crv::FileDialogs::Answer::Cancel };
    EXPECT_EQ(RunWizard([](Wizard&) {}), 0) << "Cancel keeps the drill and opens no wizard";
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_TRUE(dialogs.asked[0].StartsWith("Warning: Some changes have not been saved,"));
    dialogs.answers = { crv::FileDialogs::Answer::No };
    EXPECT_EQ(RunWizard([](Wizard&) {}), 1);
    EXPECT_EQ(Performers(), 1);
}

TEST_F(WizardTest, FinishBuildsTheDrillFromEveryPage)
{
    Shot("wizard-00-before");
    RunWizard([&](Wizard& wizard) {
        Shot("wizard-01-start");
        WizardStart* start = wizard.GetStartPage();
        EXPECT_EQ(start->GetBackButton(), nullptr) << "the start page has only its own buttons";
        EXPECT_EQ(start->GetInstructions(), nullptr);
        Press(wizard.GetStartPage()->FindWindow(WizardStart::ID_NEW_SHOW));
        WizardProductionInfo* info = wizard.GetShowInfoPage();
        EXPECT_EQ(wizard.GetCurrentPage(), info);
        EXPECT_TRUE(info->GetBackButton()->IsEnabled());
        EXPECT_TRUE(info->GetTitleField()->GetValue().empty());
        info->GetTitleField()->SetValue("Autumn Show");
        info->GetEnsembleField()->SetValue("Central Band");
        info->GetWriterField()->SetValue("Pat Writer");
        info->GetNotesField()->SetValue("two\nlines");
        Shot("wizard-02-show-info");
        Next(wizard);

        WizardProductionSegments* productions = wizard.GetProductionsPage();
        EXPECT_EQ(wizard.GetCurrentPage(), productions);
        productions->SetProductionCount(2);
        EXPECT_EQ(productions->GetTitleField(1)->GetValue(), "Song2");
        productions->GetTitleField(0)->SetValue("Opener");
        Shot("wizard-03-productions");
        Next(wizard);

        WizardPerformerSections* sections = wizard.GetSectionsPage();
        EXPECT_EQ(wizard.GetCurrentPage(), sections);
        const int drumline = sections->GetPresetChoice()->FindString("Drumline Small (6)");
        ASSERT_NE(drumline, wxNOT_FOUND);
        sections->ChoosePreset(drumline);
        EXPECT_EQ(sections->GetSectionList()->GetCount(), 5u);
        EXPECT_EQ(sections->GetSectionList()->GetString(0), "2  snare");
        Shot("wizard-04-sections");
        Next(wizard);

        WizardWardrobe* wardrobe = wizard.GetWardrobePage();
        EXPECT_EQ(wizard.GetCurrentPage(), wardrobe);
        wxTheApp->Yield();
        EXPECT_EQ(wardrobe->GetSectionList()->GetString(0), "2 snare:  Corvanta");
        EXPECT_NE(wardrobe->GetAttireList()->GetCount(), 0u);
        Shot("wizard-05-wardrobe");
        Next(wizard);

        WizardCanvasSize* canvas = wizard.GetCanvasPage();
        EXPECT_EQ(wizard.GetCurrentPage(), canvas);
        EXPECT_EQ(canvas->GetNextButton()->GetLabel(), "Finish");
        canvas->ChoosePreset(canvas->GetPresetChoice()->FindString("Custom"));
        canvas->GetField(0)->SetValue("120");
        canvas->GetField(1)->SetValue("80");
        Shot("wizard-06-canvas");
        Next(wizard);
        EXPECT_FALSE(wizard.IsShown());
        EXPECT_EQ(wizard.GetReturnCode(), wxID_OK);
    });

    EXPECT_EQ(Performers(), 6);
    EXPECT_EQ(Gui::GetInstance()->GetBullPen().GetLines().size(), 5u);
    std::vector<std::string> tags;
    for (const auto& p : PerformerListSingleton::GetInstance().GetPerformerList())
        tags.push_back(p->GetTag());
    // Each bass drum size is an instrument of its own.
    EXPECT_EQ(tags, (std::vector<std::string> { "S1", "S2", "N1", "D1", "D1", "D1" }));
    const ProductionInfo& show = frame->GetShow();
    EXPECT_EQ(show.GetName(), "Autumn Show");
    EXPECT_EQ(show.GetEnsemble(), "Central Band");
    EXPECT_EQ(show.GetNotes(), "two\nlines");
    ASSERT_EQ(show.GetSegmentCount(), 2);
    EXPECT_EQ(show.GetSegment(0)->GetTitle(), "Opener");
    EXPECT_EQ(show.GetSegment(1)->GetTitle(), "Song2");
    EXPECT_EQ(show.GetSegment(1)->GetWriter(), "Pat Writer");
    EXPECT_EQ(Gui::GetInstance()->GetFieldType(), 419);
    EXPECT_FLOAT_EQ(Gui::GetInstance()->GetCanvasWidthInFeet(), 120.0f);
    EXPECT_EQ(Gui::GetInstance()->GetColour(COLOUR_GROUND), wxColour(115, 120, 31));
    EXPECT_FALSE(UndoSingleton::GetInstance().CanUndo());
    EXPECT_EQ(frame->GetTitle(), "Corvanta ~ New Drill");
    EXPECT_TRUE(frame->IsSaveNeeded()) << "a new drill with performers that was never saved";
    Shot("wizard-07-field-with-the-new-band");
}

TEST_F(WizardTest, TheStartPageHandsItsFilesToTheFrame)
{
    PerformerListSingleton::GetInstance().AddPerformer(0.0f, 0.0f);
    const wxString path = wxFileName(wxFileName::GetTempDir(), "Opener.drl").GetFullPath();
    // Saving a drill without a show file asks where the show file goes.
    const wxString showPath = wxFileName(wxFileName::GetTempDir(), "Opener.Crv").GetFullPath();
    dialogs.savePaths = { showPath };
    ASSERT_TRUE(frame->Save(path));
    GlobalSettings::GetInstance()->GetAdministrationSettings()->SetLastOpenedDrill(path);
    frame->NewDrill();
    UndoSingleton::GetInstance().SetSaved(true);

    RunWizard([&](Wizard& wizard) {
        WizardStart* start = wizard.GetStartPage();
        EXPECT_EQ(start->GetLoadLastLabel()->GetLabel(), "Load \"Opener.drl\"");
        EXPECT_TRUE(start->GetLoadLastButton()->IsEnabled());
        Press(start->GetLoadLastButton());
        EXPECT_FALSE(wizard.IsShown());
        EXPECT_EQ(wizard.GetReturnCode(), wxID_CANCEL);
    });
    EXPECT_EQ(frame->GetTitle(), "Corvanta ~ Opener.drl");
    EXPECT_EQ(Performers(), 1);

    frame->NewDrill();
    UndoSingleton::GetInstance().SetSaved(true);
    RunWizard([&](Wizard& wizard) {
        // A cancelled file chooser keeps the wizard on its start page.
        Press(wizard.GetStartPage()->FindWindow(WizardStart::ID_LOAD));
        EXPECT_TRUE(wizard.IsShown());
        EXPECT_EQ(wizard.GetCurrentPage(), wizard.GetStartPage());
        dialogs.paths = { path };
        Press(wizard.GetStartPage()->FindWindow(WizardStart::ID_LOAD));
        EXPECT_FALSE(wizard.IsShown());
    });
    EXPECT_EQ(frame->GetTitle(), "Corvanta ~ Opener.drl");
    EXPECT_EQ(Performers(), 1);

    wxRemoveFile(path);
    wxRemoveFile(showPath);
    RunWizard([&](Wizard& wizard) {
        EXPECT_EQ(wizard.GetStartPage()->GetLoadLastLabel()->GetLabel(), "Load last opened Production");
        EXPECT_FALSE(wizard.GetStartPage()->GetLoadLastButton()->IsEnabled());
        Press(wizard.GetStartPage()->GetCancelButton());
    });
}

TEST_F(WizardTest, TheProductionsPageRefusesBlankAndRepeatedTitlesAndUnknownMusic)
{
    const wxString music = wxFileName(wxFileName::GetTempDir(), "wizard-song.wav").GetFullPath();
    ASSERT_TRUE(wxFFile(music, "w").Write("RIFF"));
    RunWizard([&](Wizard& wizard) {
        WizardProductionSegments* page = wizard.GetProductionsPage();
        ToPage(wizard, page);
        page->SetProductionCount(250);
        EXPECT_EQ(page->GetRowCount(), 100) << "at most 100 productions";
        EXPECT_EQ(page->GetCountSpin()->GetValue(), 100);
        page->SetProductionCount(0);
        EXPECT_EQ(page->GetRowCount(), 1) << "at least one";
        page->SetProductionCount(3);
        EXPECT_EQ(wizard.GetSelections()->GetProductionInfo().GetSegmentCount(), 3);

        struct Case {
            const char* what;
            const char* titles[3];
            const char* message;
        };
        const Case cases[] = {
            { "repeated", { "Song1", "Song2", "Song1" }, "One or more Production Titles are the same." },
            { "blank met first", { "Same", "", "Same" }, "One or more Production Titles are blank." },
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            dialogs.messages.clear();
            for (int r = 0; r < 3; ++r)
                page->GetTitleField(r)->SetValue(c.titles[r]);
            Next(wizard);
            EXPECT_EQ(wizard.GetCurrentPage(), page);
            ASSERT_EQ(dialogs.messages.size(), 1u);
            EXPECT_TRUE(dialogs.messages[0].StartsWith(c.message));
            EXPECT_EQ(dialogs.captions[0], "Message");
        }
        // Letter case tells titles apart; Back checks too.
        page->GetTitleField(0)->SetValue("song1");
        page->GetTitleField(1)->SetValue("Song1");
        page->GetTitleField(2)->SetValue("   ");
        dialogs.paths = { music };
        Press(page->GetBrowseButton(1));
        EXPECT_EQ(page->GetMusicField(1)->GetValue(), music);
        EXPECT_TRUE(page->GetMusicField(0)->GetValue().empty());
        page->GetMusicField(2)->SetValue("/no/such/song.mp3");
        dialogs.messages.clear();
        Back(wizard);
        EXPECT_EQ(wizard.GetCurrentPage(), page) << "a mistyped music path is refused, not silently kept";
        ASSERT_EQ(dialogs.messages.size(), 1u);
        page->GetMusicField(2)->SetValue("");
        Back(wizard);
        EXPECT_EQ(wizard.GetCurrentPage(), wizard.GetShowInfoPage());
        const ProductionInfo& show = wizard.GetSelections()->GetProductionInfo();
        EXPECT_EQ(show.GetSegment(1)->GetMusicPath(), music);
        EXPECT_EQ(show.GetSegment(2)->GetTitle(), "   ");

        // A cleared field clears the music stored before.
        Next(wizard);
        page->GetMusicField(1)->SetValue("");
        Next(wizard);
        EXPECT_TRUE(show.GetSegment(1)->GetMusicPath().empty());
        // Lowering the count deletes rows and productions from the end; raising it adds default rows.
        Back(wizard);
        page->SetProductionCount(1);
        page->SetProductionCount(3);
        EXPECT_EQ(page->GetTitleField(2)->GetValue(), "Song3");
        EXPECT_TRUE(page->GetMusicField(1)->GetValue().empty());
        Press(page->GetCancelButton());
    });
    wxRemoveFile(music);
}

TEST_F(WizardTest, ApplyToAllDressesEverySectionOfTheModel)
{
    // A second musician's uniform beside the default one.
    const wxString folder = crv::misc::GetUniformsDir(true) + "James/";
    {
        wxFFile source(folder + "Corvanta.uni");
        wxString text;
        ASSERT_TRUE(source.ReadAll(&text));
        text.Replace("Name = Corvanta", "Name = Parade");
        ASSERT_TRUE(wxFFile(folder + "Parade.uni", "w").Write(text));
    }
    crv::ports::Models().ReloadUniformProfiles();
    RunWizard([&](Wizard& wizard) {
        WizardPerformerSections* sections = wizard.GetSectionsPage();
        ToPage(wizard, sections);
        for (int id : { 1801, 2005, 1901 })
            sections->AddGroupById(id, 2);
        Next(wizard);
        WizardWardrobe* wardrobe = wizard.GetWardrobePage();
        wxTheApp->Yield();
        wxListBox* attire = wardrobe->GetAttireList();
        const int parade = attire->FindString("Parade");
        ASSERT_NE(parade, wxNOT_FOUND);
        attire->SetSelection(parade);
        Press(wardrobe->FindWindow(WizardWardrobe::ID_APPLY_ALL));
        EXPECT_EQ(wardrobe->GetSectionList()->GetString(0), "2 snare:  Parade");
        EXPECT_EQ(wardrobe->GetSectionList()->GetString(1), "2 Flag:  Corvanta") << "the guard keeps its own";
        EXPECT_EQ(wardrobe->GetSectionList()->GetString(2), "2 trumpet:  Parade");
        NewDrillWizardSelections* selections = wizard.GetSelections();
        EXPECT_EQ(selections->GetPerfGroup(2)->uniformFile, "Parade.uni");
        // Back and forward keeps what was applied.
        Back(wizard);
        Next(wizard);
        wxTheApp->Yield();
        EXPECT_EQ(wardrobe->GetSectionList()->GetString(2), "2 trumpet:  Parade");
        Next(wizard);
        Next(wizard);
    });
    int dressed = 0;
    for (const auto& p : PerformerListSingleton::GetInstance().GetPerformerList())
        dressed += p->GetUniform() == "Parade";
    EXPECT_EQ(dressed, 4);
    wxRemoveFile(folder + "Parade.uni");
    crv::ports::Models().ReloadUniformProfiles();
}

TEST_F(WizardTest, TheCanvasPageKeepsTheUserOnBadNumbers)
{
    RunWizard([&](Wizard& wizard) {
        WizardCanvasSize* canvas = wizard.GetCanvasPage();
        ToPage(wizard, canvas);
        EXPECT_FALSE(canvas->GetField(0)->IsEnabled());
        canvas->ChoosePreset(canvas->GetPresetChoice()->FindString("Winterguard"));
        EXPECT_EQ(canvas->GetFieldType(), 419);
        EXPECT_TRUE(canvas->GetField(0)->IsEnabled());
        EXPECT_EQ(canvas->GetField(0)->GetValue(), "90");
        canvas->GetField(4)->SetValue("9");
        canvas->ChoosePreset(canvas->GetPresetChoice()->FindString("Drumcorps"));
        EXPECT_EQ(canvas->GetFieldType(), 417);
        EXPECT_FALSE(canvas->GetField(0)->IsEnabled());
        EXPECT_EQ(canvas->GetField(4)->GetValue(), "4") << "a preset writes the grid back";

        canvas->GetField(4)->SetValue("4.5");
        Back(wizard);
        EXPECT_EQ(wizard.GetCurrentPage(), canvas);
        EXPECT_TRUE(dialogs.messages.empty()) << "a text that is no number keeps the user silently";
        canvas->GetField(4)->SetValue("0");
        Next(wizard);
        EXPECT_EQ(wizard.GetCurrentPage(), canvas);
        ASSERT_EQ(dialogs.messages.size(), 1u) << "a division count of 0 is explained";
        canvas->GetField(4)->SetValue("4");
        const wxString floor = wxFileName::GetTempDir();
        canvas->GetFloorImageField()->SetValue(floor);
        Back(wizard);
        EXPECT_EQ(wizard.GetCurrentPage(), wizard.GetWardrobePage());
        NewDrillWizardSelections* selections = wizard.GetSelections();
        EXPECT_FALSE(selections->GetUseFloorImage()) << "a folder is no floor image";
        EXPECT_FALSE(selections->GetUseCanvasFile());
        EXPECT_EQ(selections->GetFieldType(), 417);
        EXPECT_FLOAT_EQ(selections->GetCanvasSize().x, 360.0f);
        EXPECT_EQ(selections->GetCanvasColour(), wxColour(115, 120, 31));
        // An existing canvas file wins, even over a width that does not parse.
        const wxString cnv = wxFileName(wxFileName::GetTempDir(), "wizard-floor.cnv").GetFullPath();
        ASSERT_TRUE(wxFFile(cnv, "w").Write("x"));
        Next(wizard);
        canvas->GetCanvasFileField()->SetValue(cnv);
        canvas->GetField(0)->SetValue("");
        Back(wizard);
        EXPECT_EQ(wizard.GetCurrentPage(), wizard.GetWardrobePage());
        EXPECT_TRUE(selections->GetUseCanvasFile());
        EXPECT_EQ(selections->GetCanvasFile(), cnv);
        wxRemoveFile(cnv);
        Press(wizard.GetWardrobePage()->GetCancelButton());
    });
}

// The canvas page shows its presets and numbers whole: the preset list its longest name (it was cut to "Marching
// Band - Co..." with its descenders clipped), each size field the longest number it takes (a depth of 157.5 lost
// its last digit).
TEST_F(WizardTest, TheCanvasPageShowsWholePresetNamesAndNumbers)
{
    RunWizard([&](Wizard& wizard) {
        WizardCanvasSize* canvas = wizard.GetCanvasPage();
        ToPage(wizard, canvas);
        for (int i = 0; i < 5; ++i)
            wxTheApp->Yield();
        Shot("wizard-canvas");
        wxChoice* presets = canvas->GetPresetChoice();
        for (unsigned i = 0; i < presets->GetCount(); ++i) {
            const wxSize needed = presets->GetSizeFromText(presets->GetString(i));
            EXPECT_GE(presets->GetSize().x, needed.x) << presets->GetString(i);
            EXPECT_GE(presets->GetSize().y, needed.y) << presets->GetString(i);
        }
        const wxString longest[] = { wxString::Format("%g.5", crv::wizard::kMaxCanvasFeet - 1),
            wxString::Format("%ld", crv::wizard::kMaxDivisions) };
        const auto fits = [&](int f) {
            return canvas->GetField(f)->GetSize().x >= canvas->GetField(f)->GetSizeFromText(longest[f < 4 ? 0 : 1]).x;
        };
        // The fields settle once the toolkit has placed them.
        crvtest::RunEventsUntil([&] {
            for (int f = 0; f < 6; ++f)
                if (!fits(f))
                    return false;
            return true;
        });
        for (int f = 0; f < 6; ++f) {
            const wxString& value = longest[f < 4 ? 0 : 1];
            EXPECT_GE(canvas->GetField(f)->GetSize().x, canvas->GetField(f)->GetSizeFromText(value).x)
                << "field " << f << " shows " << value;
        }
        const wxRect page(wxPoint(0, 0), canvas->GetClientSize());
        for (wxWindow* child : canvas->GetChildren())
            EXPECT_TRUE(page.Contains(child->GetRect())) << child->GetName() << " stands inside the page";
        Press(canvas->GetCancelButton());
    });
}

TEST_F(WizardTest, TheSectionsPageBuildsSectionsByHandFromPresetsAndFromAnEnsembleFile)
{
    const wxString ensemble = wxFileName(wxFileName::GetTempDir(), "wizard-band.json").GetFullPath();
    std::ofstream(ensemble.ToStdString()) << R"({"type":"CorvantaEnsemble","performers":[
        {"type":"musician","id":"1","name":"Zoe","tag":"T7","instrument":"trumpet","chair":"1st","marker":""},
        {"type":"musician","id":"2","name":"Ann","tag":"S1","instrument":"snare","chair":"","marker":""},
        {"type":"musician","id":"3","name":"Bo","tag":"S2","instrument":"snare","chair":"","marker":""},
        {"type":"musician","id":"5","name":"Cy","tag":"X","instrument":"Snare","chair":"","marker":""},
        {"type":"guard","id":"4","name":"Ea","tag":"G1","instrument":"Flag","chair":"","marker":""}]})";
    RunWizard([&](Wizard& wizard) {
        WizardPerformerSections* page = wizard.GetSectionsPage();
        ToPage(wizard, page);
        wxListBox* list = page->GetSectionList();
        NewDrillWizardSelections* selections = wizard.GetSelections();
        EXPECT_FALSE(page->GetAddButton()->IsEnabled());
        page->AddGroupById(1801, 3);
        page->AddGroupById(4242, 3); // no such equipment: no section
        EXPECT_EQ(list->GetCount(), 1u);

        // A preset replaces every section.
        page->ChoosePreset(page->GetPresetChoice()->FindString("Drumline Small (6)"));
        ASSERT_EQ(selections->GetPerfGroupCount(), 5);
        const int ids[] = { 1801, 1802, 1813, 1814, 1815 };
        const int counts[] = { 2, 1, 1, 1, 1 };
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(selections->GetPerfGroup(i)->equipment->id, ids[i]);
            EXPECT_EQ(selections->GetPerfGroup(i)->count, counts[i]);
        }

        // Recount and remove the selected row.
        list->SetSelection(1);
        wxCommandEvent pick(wxEVT_LISTBOX, list->GetId());
        pick.SetEventObject(list);
        list->GetEventHandler()->ProcessEvent(pick);
        auto* editCount = dynamic_cast<mySpinCtrl*>(page->FindWindow(WizardPerformerSections::ID_EDIT_COUNT));
        ASSERT_NE(editCount, nullptr);
        editCount->SetValue(7);
        wxSpinEvent spin(wxEVT_SPINCTRL, WizardPerformerSections::ID_EDIT_COUNT);
        spin.SetEventObject(editCount);
        editCount->GetEventHandler()->ProcessEvent(spin);
        EXPECT_EQ(list->GetString(1), "7  tenor");
        EXPECT_EQ(selections->GetPerfGroup(1)->count, 7);
        Press(page->GetRemoveButton());
        EXPECT_EQ(list->GetCount(), 4u);
        EXPECT_EQ(selections->GetPerfGroup(1)->equipment->id, 1813);

        // An ensemble file: musicians first, instruments in name order; other letter cases find no equipment.
        dialogs.messages.clear();
        wxWindow* load = page->GetLoadButton();
        Press(load);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0], "Failed to load ensemble");
        EXPECT_EQ(list->GetCount(), 4u) << "a cancelled load changes nothing";
        dialogs.paths = { ensemble };
        Press(load);
        EXPECT_TRUE(selections->HasEnsemble());
        ASSERT_EQ(list->GetCount(), 3u);
        EXPECT_EQ(list->GetString(0), "2  snare");
        EXPECT_EQ(list->GetString(1), "1  trumpet");
        EXPECT_EQ(list->GetString(2), "1  Flag");
        EXPECT_FALSE(page->GetTree()->IsEnabled()) << "ensemble mode";
        EXPECT_FALSE(page->GetRemoveButton()->IsEnabled());

        // "None" empties the list, drops the roster and gives the controls back.
        page->ChoosePreset(0);
        EXPECT_EQ(list->GetCount(), 0u);
        EXPECT_FALSE(selections->HasEnsemble());
        EXPECT_TRUE(page->GetTree()->IsEnabled());
        Press(page->GetCancelButton());
    });
    wxRemoveFile(ensemble);
}

// The real modal loop: the frame is closed while the wizard is open.
TEST_F(WizardTest, ClosingTheFrameWithTheModalWizardOpenIsClean)
{
    bool ran = false;
    crv::SetWizardRunner([&](Wizard& wizard) {
        ran = true;
        // Whatever happens, the loop ends.
        wxTimer guard;
        guard.Bind(wxEVT_TIMER, [&wizard](wxTimerEvent&) {
            if (wizard.IsModal())
                wizard.EndModal(wxID_CANCEL);
        });
        guard.StartOnce(5000);
        wxTheApp->CallAfter([this] { frame->Close(false); });
        return crv::RunWizardModally(wizard);
    });
    wxCommandEvent command(wxEVT_MENU, 335);
    frame->GetEventHandler()->ProcessEvent(command);
    EXPECT_TRUE(ran);
    crvtest::RunEventsUntil([] { return GetDrillFrame() == nullptr; });
    EXPECT_EQ(GetDrillFrame(), nullptr) << "the close went on once the wizard had ended";
    frame = nullptr;
}

} // namespace

namespace {
void CollectTexts(wxWindow* window, std::vector<myStaticText*>& out)
{
    for (wxWindow* child : window->GetChildren()) {
        if (auto* text = dynamic_cast<myStaticText*>(child))
            out.push_back(text);
        CollectTexts(child, out);
    }
}
} // namespace

// Below 12 pixels a bold face runs a colon's two dots into one mark ("Ensemble Presets" then ends in a dotless
// i): every bold label of every page is at least that tall, and its colon takes room of its own.
TEST_F(WizardTest, EveryBoldLabelIsTallEnoughToDrawItsColon)
{
    RunWizard([&](Wizard& wizard) {
        wxWindow* pages[] = { wizard.GetStartPage(), wizard.GetShowInfoPage(), wizard.GetProductionsPage(),
            wizard.GetSectionsPage(), wizard.GetWardrobePage(), wizard.GetCanvasPage() };
        int bold = 0;
        for (wxWindow* page : pages) {
            std::vector<myStaticText*> texts;
            CollectTexts(page, texts);
            for (myStaticText* text : texts) {
                if (text->GetFont().GetWeight() < wxFONTWEIGHT_BOLD)
                    continue;
                SCOPED_TRACE(text->GetLabel().ToStdString());
                ++bold;
                wxClientDC dc(text);
                dc.SetFont(text->GetFont());
                wxCoord w = 0, h = 0, colonWidth = 0, colonHeight = 0;
                dc.GetTextExtent("Set", &w, &h);
                dc.GetTextExtent("Set:", &colonWidth, &colonHeight);
                EXPECT_GE(h, 12) << "text height in pixels";
                EXPECT_GE(colonWidth - w, 4) << "the colon takes room of its own";
            }
        }
        EXPECT_GE(bold, 20) << "the pages' bold labels";
        Press(dynamic_cast<myWizardPageSimple*>(wizard.GetCurrentPage())->GetCancelButton());
    });
}
