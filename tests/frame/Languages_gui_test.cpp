// The interface language switched as a user does it: the language dialog (in the language shown so far) picks
// Dutch, Spanish or Chinese, the main window is made again, and its menus and the credits dialog read in the new
// language. A drill page printed to PDF in Chinese carries its Chinese texts in a font that has them.

#include "app/Corvanta.h"
#include "foundation/Codes.h"
#include "foundation/wxTranslationHelper.h"
#include "frame/DrillFrame.h"
#include "frame/InfoPanel.h"
#include "files/ProductionInfo.h"
#include "files/ShowFile.h"
#include "frame/MainWindowSupport.h"
#include "model/DrillSetListSingleton.h"
#include "model/Performer.h"
#include "model/PerformerListSingleton.h"
#include "model/SettingsPort.h"
#include "platform/pdf/wxPdfFontManager.h"
#include "platform/skin/FittingFont.h"
#include "platform/skin/wxSkinButton.h"
#include "print/PageViewRegistration.h"
#include "print/PrintSupport.h"
#include "print/PrintToolsWiring.h"
#include "support/PortOverrides.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"
#include "undo/UndoSingleton.h"
#include "widgets/myStaticText.h"
#include "wizard/Wizard.h"

#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>
#include <wx/choicdlg.h>
#include <wx/dcclient.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/translation.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace code = crv::code;

namespace {

struct LanguageCase {
    int language;
    const char* fileMenu;
    const char* saveItem;
    const char* creditsHeading;
};
const LanguageCase kCases[] = {
    { wxLANGUAGE_DUTCH, "&Bestand", "Opslaan",
        "Hieronder staan de vertalers die hebben meegewerkt aan de Nederlandse versie van deze software: " },
    { wxLANGUAGE_SPANISH, "&Archivo", "Guardar",
        "A continuación se enumeran los traductores que participaron en la versión neerlandesa de este software: " },
    { wxLANGUAGE_CHINESE_SIMPLIFIED, "文件(&F)", "保存", "以下是参与本软件荷兰语版本的译者： " },
};

std::vector<wxString> StaticTexts(wxWindow* window)
{
    std::vector<wxString> texts;
    for (wxWindow* child : window->GetChildren()) {
        if (auto* text = dynamic_cast<wxStaticText*>(child))
            texts.push_back(text->GetLabel());
        for (const wxString& inner : StaticTexts(child))
            texts.push_back(inner);
    }
    return texts;
}

std::vector<wxSkinButton*> SkinButtons(wxWindow* window)
{
    std::vector<wxSkinButton*> buttons;
    for (wxWindow* child : window->GetChildren()) {
        if (auto* button = dynamic_cast<wxSkinButton*>(child))
            buttons.push_back(button);
        for (wxSkinButton* inner : SkinButtons(child))
            buttons.push_back(inner);
    }
    return buttons;
}

// How far the label drawn in its face runs past the room it has (0 when it shows whole).
int Overrun(wxWindow& window, const wxFont& face, const wxString& label, int room)
{
    wxClientDC dc(&window);
    return std::max(0, crv::WidestLine(dc, face, wxArrayString(1, &label)) - room);
}

bool Holds(const std::vector<wxString>& texts, const wxString& wanted)
{
    return std::find(texts.begin(), texts.end(), wanted) != texts.end();
}

// Runs answer on the modal dialog of type D once it is up (the modal loop runs queued calls).
template <class D> void WhenModal(std::function<void(D&)> answer, int tries = 200)
{
    wxTheApp->CallAfter([answer, tries] {
        for (wxWindow* top : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<D*>(top); dialog && dialog->IsModal()) {
                answer(*dialog);
                return;
            }
        if (tries > 0)
            WhenModal<D>(answer, tries - 1);
    });
}

class LanguagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_config
            = std::make_unique<wxFileConfig>("CorvantaTest", "", wxString(crvtest::TempHome()) + "/languages-test.cfg");
        m_helper = std::make_unique<wxTranslationHelper>(
            nullptr, wxString(crvtest::BinaryDir()) + "/Translations", m_config.get());
        ASSERT_TRUE(m_helper->SelectLanguage(wxLANGUAGE_DEFAULT));
        m_frame = frametest::OpenMainWindow(false);
        ASSERT_NE(m_frame, nullptr);
    }
    void TearDown() override
    {
        frametest::CloseMainWindow(m_frame);
        m_helper.reset();
        wxTranslations::Set(nullptr);
    }

    // Chooses the language in the language dialog and makes the main window again, as the File menu's
    // Language command does; the dialog's prompt and title are those of the language in use before.
    void SwitchTo(int language)
    {
        const wxString title = wxGetTranslation("Language");
        const wxString prompt = wxGetTranslation("Select the language");
        bool answered = false;
        AnswerLanguageDialog(language, [&](wxSingleChoiceDialog& dialog) {
            answered = true;
            EXPECT_EQ(dialog.GetTitle(), title);
            EXPECT_TRUE(Holds(StaticTexts(&dialog), prompt)) << prompt;
        });
        wxArrayString names;
        wxArrayLong ids;
        m_helper->GetInstalledLanguages(names, ids);
        ASSERT_TRUE(m_helper->AskUserForLanguage(names, ids));
        ASSERT_TRUE(answered);
        UndoSingleton::GetInstance().SetSaved(true);
        m_frame = frametest::OpenMainWindow(false);
        ASSERT_NE(m_frame, nullptr);
    }

    // Picks the language in the language dialog once it is up, after what check asks of the dialog.
    void AnswerLanguageDialog(int language, std::function<void(wxSingleChoiceDialog&)> check = {})
    {
        wxArrayString names;
        wxArrayLong ids;
        m_helper->GetInstalledLanguages(names, ids);
        const int index = ids.Index(language);
        ASSERT_NE(index, wxNOT_FOUND) << language;
        WhenModal<wxSingleChoiceDialog>([index, check = std::move(check)](wxSingleChoiceDialog& dialog) {
            if (check)
                check(dialog);
            dialog.SetSelection(index);
            dialog.EndModal(wxID_OK);
        });
    }

    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(m_frame);
        m_frame->ProcessWindowEvent(event);
    }

    std::unique_ptr<wxFileConfig> m_config;
    std::unique_ptr<wxTranslationHelper> m_helper;
    DrillFrame* m_frame = nullptr;
};

} // namespace

TEST_F(LanguagesTest, EachLanguageShowsItsMenusAndDialogs)
{
    EXPECT_EQ(m_frame->GetMenuBar()->GetMenuLabel(0), "&File");
    for (const LanguageCase& c : kCases) {
        SwitchTo(c.language);
        ASSERT_FALSE(HasFatalFailure());
        wxMenuBar* bar = m_frame->GetMenuBar();
        EXPECT_EQ(bar->GetMenuLabel(0), wxString::FromUTF8(c.fileMenu));
        ASSERT_NE(bar->FindItem(code::CMD_SAVE), nullptr);
        EXPECT_EQ(bar->FindItem(code::CMD_SAVE)->GetItemLabelText(), wxString::FromUTF8(c.saveItem));

        bool shown = false;
        WhenModal<wxDialog>([&](wxDialog& dialog) {
            shown = true;
            EXPECT_TRUE(Holds(StaticTexts(&dialog), wxString::FromUTF8(c.creditsHeading)))
                << wxString::FromUTF8(c.creditsHeading);
            dialog.EndModal(wxID_OK);
        });
        Command(code::CMD_CREDITS);
        EXPECT_TRUE(shown) << "the credits dialog opened";
    }
}

TEST_F(LanguagesTest, AChinesePdfPageCarriesItsTextsInACjkFont)
{
    ASSERT_TRUE(wxPdfFontManager::GetFontManager()->AddSearchPath(wxString(crvtest::BinaryDir()) + "/Fonts"));
    // The face the page asks for in Chinese resolves to a font that has the set label's characters.
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("STSongStd-Light-Acro"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    ASSERT_NE(match, nullptr);
    FcCharSet* chars = nullptr;
    FcChar8* family = nullptr;
    ASSERT_EQ(FcPatternGetCharSet(match, FC_CHARSET, 0, &chars), FcResultMatch);
    ASSERT_EQ(FcPatternGetString(match, FC_FAMILY, 0, &family), FcResultMatch);
    EXPECT_TRUE(FcCharSetHasChar(chars, 0x573A) && FcCharSetHasChar(chars, 0x666F)) << family;
    wxString familyName = wxString::FromUTF8(reinterpret_cast<const char*>(family));
    FcPatternDestroy(match);
    FcPatternDestroy(pattern);

    SwitchTo(wxLANGUAGE_CHINESE_SIMPLIFIED);
    ASSERT_FALSE(HasFatalFailure());
    crvtest::PortOverrides ports;
    ports.Wire(crv::ports::Settings().IsChineseLocale, [] { return true; });
    crv::RegisterPageView();
    crv::WirePrintTools();
    printtest::RecordingPrinter printer;
    crv::PrinterSeam::Register(&printer);
    const wxString folder = wxString(crvtest::TempHome()) + "/pdf-chinese";
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    printer.path = folder + "/page";
    Command(code::CMD_PRINT_TO_PDF);
    crv::PrinterSeam::Register(nullptr);

    const wxString pdf = folder + "/page.pdf";
    ASSERT_TRUE(wxFileExists(pdf)) << (printer.messages.empty() ? wxString() : printer.messages.front());
    const wxString text = wxString::FromUTF8(printtest::PdfText(pdf));
    EXPECT_NE(text.Find(wxString::FromUTF8("打印日期：")), wxNOT_FOUND) << text;
    familyName.Replace(" ", "");
    const std::string fonts = printtest::RunCommand("pdffonts '" + pdf.ToStdString() + "' 2>/dev/null");
    EXPECT_NE(fonts.find(familyName.ToStdString()), std::string::npos) << fonts;
    if (const char* dir = std::getenv("CORVANTA_SCREENSHOT_DIR"))
        printtest::RunCommand(
            wxString::Format("pdftoppm -png -r 80 -f 1 -l 1 -singlefile '%s' '%s/pdf-chinese'", pdf, dir)
                .ToStdString());
}

// Every language shows whole texts where they were cut: the time and tempo read-out and the set and count stay on
// their backdrop, and every skinned button of the new-drill wizard shows its whole label.
TEST_F(LanguagesTest, ReadoutsAndWizardButtonsShowWholeTextsInEveryLanguage)
{
    for (const LanguageCase& c : kCases) {
        SCOPED_TRACE(c.fileMenu);
        SwitchTo(c.language);
        ASSERT_FALSE(HasFatalFailure());
        for (int i = 0; i < 5; ++i)
            wxTheApp->Yield();
        // A long moment: the largest set, count and tempo read-outs the first sets give.
        auto& sets = DrillSetListSingleton::GetInstance();
        while (sets.GetNumberOfSets() < 2)
            sets.AddNewSet(16, -1, false, true);
        sets.SetCurrentSetAndCount(2, sets.GetTotalCountsForSet(2));
        InfoPanel* info = m_frame->GetInfoPanel();
        ASSERT_NE(info, nullptr);
        info->UpdateReadouts();
        const wxRect backdrop = info->GetBackdropRect();
        for (InfoPanel::Readout r : { InfoPanel::TEMPO, InfoPanel::SET_COUNT }) {
            myStaticText* text = info->GetReadout(r);
            SCOPED_TRACE(text->GetLabel().utf8_string());
            EXPECT_TRUE(backdrop.Contains(text->GetRect())) << "on the backdrop";
            EXPECT_EQ(Overrun(*text, text->GetFont(), text->GetLabel(), text->GetClientSize().x), 0);
        }

        Wizard wizard(m_frame, true);
        wizard.StartModeless();
        for (int i = 0; i < 5; ++i)
            wxTheApp->Yield();
        int checked = 0;
        for (wxWizardPage* page = wizard.GetFirstPage(); page; page = page->GetNext()) {
            if (page != wizard.GetCurrentPage())
                wizard.ShowPage(page, true);
            for (int i = 0; i < 3; ++i)
                wxTheApp->Yield();
            for (wxSkinButton* button : SkinButtons(page)) {
                SCOPED_TRACE(button->GetLabel().utf8_string());
                const int room = button->GetClientSize().x - 2 * wxSkinButton::kLabelMargin;
                EXPECT_EQ(Overrun(*button, button->GetLabelFont(), button->GetLabel(), room), 0);
                ++checked;
            }
        }
        EXPECT_GT(checked, 10);
        wizard.Hide();
    }
}

// A language chosen while the window has unsaved work that the user will not give up (Cancel at the question
// whether to save): the window stays, in its language, and the program keeps that language too; before, the
// read-outs turned to the new language under menus in the old one, and the next start came up in the new one.
TEST_F(LanguagesTest, AWindowKeptAtALanguageChangeKeepsItsLanguage)
{
    crvtest::ScriptedDialogs dialogs;
    dialogs.answers = { crv::FileDialogs::Answer::Cancel };
    crv::FileDialogs::Register(&dialogs);
    UndoSingleton::GetInstance().SetSaved(false);
    AnswerLanguageDialog(wxLANGUAGE_DUTCH);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Corvanta::ChangeLanguage(*m_helper), nullptr) << "the window is kept";
    crv::FileDialogs::Register(nullptr);
    EXPECT_EQ(dialogs.asked.size(), 1u) << "asked to save once";
    EXPECT_EQ(wxTheApp->GetTopWindow(), m_frame);
    EXPECT_EQ(m_helper->GetLanguage(), wxLANGUAGE_DEFAULT);
    EXPECT_EQ(wxGetTranslation("Language"), "Language");
    EXPECT_EQ(m_frame->GetMenuBar()->GetMenuLabel(0), "&File");
    InfoPanel* info = m_frame->GetInfoPanel();
    ASSERT_NE(info, nullptr);
    info->UpdateReadouts();
    EXPECT_NE(info->GetReadout(InfoPanel::SET_COUNT)->GetLabel().Find("Count:"), wxNOT_FOUND)
        << info->GetReadout(InfoPanel::SET_COUNT)->GetLabel();
    UndoSingleton::GetInstance().SetSaved(true);
}

// The window made in the new language carries on with the drill the user had, as it was saved, and saves it
// automatically as the first window does; without a file, with a new drill. Before, the new window never ran
// its start-up: it showed an emptied drill with no set under the bare program name, and never saved
// automatically.
TEST_F(LanguagesTest, TheWindowInTheNewLanguageCarriesOnWithTheDrill)
{
    const auto switchTo = [&](int language) -> DrillFrame* {
        AnswerLanguageDialog(language);
        auto* frame = dynamic_cast<DrillFrame*>(Corvanta::ChangeLanguage(*m_helper));
        if (frame) {
            m_frame = frame;
            frametest::WaitUntilOnScreen(frame);
            crvtest::RunEventsUntil([frame] { return frame->GetAutoSaveTimer() != nullptr; });
        }
        return frame;
    };

    PerformerListSingleton& performers = PerformerListSingleton::GetInstance();
    for (int i = 0; i < 5; ++i)
        performers.AddPerformer(-4.0f + 2.0f * i, 1.0f);
    const wxString folder = crvtest::TempHome();
    const wxString path = folder + "/Carried On.drl";
    crvtest::ScriptedDialogs dialogs;
    dialogs.paths = { folder + "/Carried On.Crv" }; // the show file the first save asks for
    crv::FileDialogs::Register(&dialogs);
    const bool saved = m_frame->Save(path);
    crv::FileDialogs::Register(nullptr);
    ASSERT_TRUE(saved);
    ASSERT_EQ(m_frame->GetDrillFile(), path);
    const size_t kept = performers.GetPerformerList().size();

    DrillFrame* dutch = switchTo(wxLANGUAGE_DUTCH);
    ASSERT_NE(dutch, nullptr);
    EXPECT_EQ(dutch->GetMenuBar()->GetMenuLabel(0), "&Bestand");
    EXPECT_EQ(dutch->GetDrillFile(), path);
    EXPECT_EQ(dutch->GetTitle(), wxGetTranslation("Corvanta ~ ") + "Carried On.drl");
    EXPECT_EQ(PerformerListSingleton::GetInstance().GetPerformerList().size(), kept);
    EXPECT_GT(DrillSetListSingleton::GetInstance().GetNumberOfSets(), 0);
    ASSERT_NE(dutch->GetAutoSaveTimer(), nullptr);
    EXPECT_TRUE(dutch->GetAutoSaveTimer()->IsRunning());

    // A drill never saved: the next window starts a new one.
    dutch->NewDrill();
    UndoSingleton::GetInstance().SetSaved(true);
    DrillFrame* spanish = switchTo(wxLANGUAGE_SPANISH);
    ASSERT_NE(spanish, nullptr);
    EXPECT_TRUE(spanish->GetDrillFile().empty());
    EXPECT_EQ(spanish->GetTitle(), wxGetTranslation("Corvanta ~ New Drill"));
    EXPECT_GT(DrillSetListSingleton::GetInstance().GetNumberOfSets(), 0);
    ASSERT_NE(spanish->GetAutoSaveTimer(), nullptr);
    EXPECT_TRUE(spanish->GetAutoSaveTimer()->IsRunning());
}

// The language dialog offers the language in use and shows every language without scrolling.
TEST_F(LanguagesTest, TheLanguageDialogOffersTheLanguageInUseAndShowsThemAll)
{
    SwitchTo(wxLANGUAGE_SPANISH);
    ASSERT_FALSE(HasFatalFailure());
    wxArrayString names;
    wxArrayLong ids;
    m_helper->GetInstalledLanguages(names, ids);
    ASSERT_GE(names.size(), 4u);
    int offered = -1, shown = -1;
    WhenModal<wxSingleChoiceDialog>([&](wxSingleChoiceDialog& dialog) {
        offered = dialog.GetSelection();
        for (wxWindow* child : dialog.GetChildren())
            if (auto* list = dynamic_cast<wxListBox*>(child))
                shown = list->GetCountPerPage();
        dialog.EndModal(wxID_CANCEL);
    });
    EXPECT_FALSE(m_helper->AskUserForLanguage(names, ids));
    EXPECT_EQ(offered, ids.Index(wxLANGUAGE_SPANISH));
    EXPECT_GE(shown, static_cast<int>(names.size()));
}

// A show of several productions, each in its own drill file, the second one open: the window in the new language
// carries on with the whole show and that production, as the show manager had them.
TEST_F(LanguagesTest, TheWindowInTheNewLanguageCarriesOnWithTheShowsProductions)
{
    const wxString folder = wxString(crvtest::TempHome()) + "/language-show";
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    ASSERT_TRUE(wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    const char* titles[] = { "Opener", "Ballad", "Closer" };
    ProductionInfo& show = m_frame->GetShow();
    PerformerListSingleton& performers = PerformerListSingleton::GetInstance();
    for (int k = 0; k < 3; ++k)
        performers.AddPerformer(0.0f, 0.0f);
    show.SetName("Night Show");
    show.SetSegmentCount(3);
    for (int i = 0; i < 3; ++i)
        show.GetSegment(i)->SetTitle(titles[i]);
    ASSERT_TRUE(ShowFile::SaveProductionInfo(folder + "/night.Crv", show));
    const auto drill = [&](int i) { return folder + "/" + wxString(titles[i]).Lower() + ".drl"; };
    for (int i = 0; i < 3; ++i) {
        show.SetCurrentSegment(i);
        for (int k = 0; k < 3; ++k)
            performers.GetPerformerList()[k]->SetPosition(VECTOR3(10.0f * i + k, 1.0f, 0.0f), 1, 0);
        ASSERT_TRUE(m_frame->Save(drill(i))) << i;
    }
    ASSERT_TRUE(m_frame->LoadProductionDrill(drill(1)));
    ASSERT_EQ(m_frame->GetShow().GetCurrentSegmentIndex(), 1);
    UndoSingleton::GetInstance().SetSaved(true);

    AnswerLanguageDialog(wxLANGUAGE_DUTCH);
    auto* dutch = dynamic_cast<DrillFrame*>(Corvanta::ChangeLanguage(*m_helper));
    ASSERT_NE(dutch, nullptr);
    m_frame = dutch;
    frametest::WaitUntilOnScreen(dutch);
    crvtest::RunEventsUntil([dutch] { return dutch->GetAutoSaveTimer() != nullptr; });
    const ProductionInfo& carried = dutch->GetShow();
    EXPECT_EQ(carried.GetName(), "Night Show");
    ASSERT_EQ(carried.GetSegmentCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(carried.GetSegment(i)->GetTitle(), titles[i]);
    EXPECT_EQ(carried.GetCurrentSegmentIndex(), 1);
    EXPECT_EQ(dutch->GetDrillFile(), drill(1));
    const auto& list = PerformerListSingleton::GetInstance().GetPerformerList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_FLOAT_EQ(list[0]->GetPositionAtSubset(1, 0).x, 10.0f) << "the Ballad's drill";
    EXPECT_EQ(carried.GetProductionPath(), folder + "/night.Crv");
}
