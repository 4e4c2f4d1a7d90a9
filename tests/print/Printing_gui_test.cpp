// Printing in the real main window: drill pages to a PDF (every page, its set label and performer labels, the
// moment and view kept), the file-name and unwritable-file rules, a stopped run, the printer through its seam,
// the print preview's page count, and dot-sheet PDFs per format with the last set's later subsets.

#include "app/GlobalSettings.h"
#include "files/FileDialogs.h"
#include "foundation/Codes.h"
#include "frame/MainWindowSupport.h"
#include "frame/PanelMain.h"
#include "frame/RunUntil.h"
#include "model/DrillSetListSingleton.h"
#include "model/Performer.h"
#include "model/PerformerListSingleton.h"
#include "model/Subset.h"
#include "platform/pdf/wxPdfDC.h"
#include "print/DrillPanel.h"
#include "print/DrillPreviewFrame.h"
#include "print/DrillPrintCommands.h"
#include "print/PageViewRegistration.h"
#include "print/PrintSupport.h"
#include "print/PrintToolsWiring.h"
#include "print/PrintoutDotSheet.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/print.h>

#include <cstdlib>

namespace code = crv::code;
using printtest::PdfPageCount;
using printtest::PdfText;

namespace {

void Pump(int times = 20)
{
    for (int i = 0; i < times; ++i)
        wxTheApp->Yield();
}

wxString ReadAll(const wxString& path)
{
    wxString text;
    wxFFile(path).ReadAll(&text);
    return text;
}

class PrintingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        crv::RegisterPageView();
        crv::WirePrintTools();
        crv::PrinterSeam::Register(&printer);
        storedFormat = GlobalSettings::GetInstance()->GetDotSheetFormat();
        frame = frametest::OpenMainWindow(false);
        ASSERT_NE(frame, nullptr);
        folder
            = wxString(crvtest::TempHome()) + "/pdf-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
        wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        BuildDrill();
    }
    void TearDown() override
    {
        frametest::CloseMainWindow(frame);
        crv::PrinterSeam::Register(nullptr);
        GlobalSettings::GetInstance()->SetDotSheetFormat(storedFormat);
    }

    // Sets of 8, 16 and 12 counts, the last split at count 6 into a later subset that prints as its own page;
    // four performers "P1" to "P4" that move in every set.
    void BuildDrill()
    {
        auto& sets = DrillSetListSingleton::GetInstance();
        sets.SetCountsForSet(1, 8);
        sets.AddNewSet(16, -1, true, true);
        sets.AddNewSet(12, -1, true, true);
        ASSERT_EQ(sets.SplitSubsetAtCount(3, 6), 1);
        sets.GetSubset(3, 1)->SetHalt(false);
        auto& list = PerformerListSingleton::GetInstance();
        for (int i = 0; i < 4; ++i)
            list.AddPerformer(-3.0f + 2.0f * i, -2.0f)->SetTag("P" + std::to_string(i + 1));
        frame->GetShow().GetSegment(-1)->SetTitle("Opener");
        sets.SetCurrentSetAndCount(2, 3);
        UndoSingleton::GetInstance().Clear();
        UndoSingleton::GetInstance().SetSaved(true);
        Pump();
    }
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
    }
    int DisplayMode() const { return frame->GetPanelMain()->GetDisplayMode(); }
    std::vector<wxString> FilesInFolder() const
    {
        std::vector<wxString> names;
        wxDir dir(folder);
        wxString name;
        for (bool more = dir.GetFirst(&name); more; more = dir.GetNext(&name))
            names.push_back(name);
        return names;
    }

    // With CORVANTA_SCREENSHOT_DIR set, a page of the PDF is rendered there as a PNG to look at.
    static void KeepPageImage(const wxString& pdf, int page, const wxString& name)
    {
        if (const char* dir = std::getenv("CORVANTA_SCREENSHOT_DIR"))
            printtest::RunCommand(
                wxString::Format("pdftoppm -png -r 80 -f %d -l %d -singlefile '%s' '%s/%s'", page, page, pdf, dir, name)
                    .ToStdString());
    }

    DrillFrame* frame = nullptr;
    printtest::RecordingPrinter printer;
    wxString folder;
    int storedFormat = 1;
};

TEST_F(PrintingTest, PrintToPdfWritesEveryPageAndLeavesTheDrillAndViewAsTheyWere)
{
    auto& sets = DrillSetListSingleton::GetInstance();
    const int pages = sets.GetPageCount();
    ASSERT_EQ(pages, 4);
    ASSERT_EQ(DisplayMode(), code::VIEW_2D);
    printer.path = folder + "/drill";
    Command(code::CMD_PRINT_TO_PDF);

    EXPECT_EQ(printer.offeredName, "Opener.pdf");
    const wxString written = folder + "/drill.pdf";
    ASSERT_TRUE(wxFileExists(written)) << "the extension is added";
    EXPECT_EQ(PdfPageCount(written), pages);
    // pdftotext ends each page with a form feed: every page holds its own set label and every performer's label.
    const std::string text = PdfText(written);
    std::vector<std::string> pageTexts;
    for (std::size_t from = 0, at; (at = text.find('\f', from)) != std::string::npos; from = at + 1)
        pageTexts.push_back(text.substr(from, at - from));
    ASSERT_EQ(static_cast<int>(pageTexts.size()), pages);
    for (int i = 0; i < pages; ++i) {
        int set = 0, subset = 0;
        ASSERT_TRUE(sets.GetSetAndSubsetFromPage(i, set, subset));
        const std::string label = sets.GetSetLabel(set, subset).ToStdString();
        EXPECT_NE(pageTexts[i].find(label), std::string::npos) << "page " << i << " label " << label;
        wxString words = wxString::FromUTF8(pageTexts[i]);
        words.Replace("\n", " ");
        for (const auto& performer : PerformerListSingleton::GetInstance().GetPerformerList())
            EXPECT_NE((" " + words + " ").find(" " + performer->GetName() + " "), std::string::npos)
                << "page " << i << " performer " << performer->GetName();
    }
    EXPECT_EQ(FilesInFolder().size(), 1u) << "no temporary file is left";
    KeepPageImage(written, 4, "pdf-drill-page");

    int subset = -1;
    EXPECT_EQ(sets.GetCurrentSet(&subset), 2);
    EXPECT_EQ(sets.GetCurrentCount(), 3);
    EXPECT_EQ(DisplayMode(), code::VIEW_2D) << "the print layout is shown only while writing";
    EXPECT_TRUE(printer.messages.empty());
}

TEST_F(PrintingTest, PdfTargetsThatCannotBeWrittenAreRefusedWithAMessage)
{
    const int pages = DrillSetListSingleton::GetInstance().GetPageCount();
    // A folder named like the file.
    ASSERT_TRUE(wxFileName::Mkdir(folder + "/taken.pdf"));
    printer.path = folder + "/taken";
    EXPECT_FALSE(frame->PrintToPdf(0, pages));
    ASSERT_EQ(printer.messages.size(), 1u);
    EXPECT_TRUE(printer.messages[0].Contains("cannot be written"));
    EXPECT_TRUE(wxDirExists(folder + "/taken.pdf"));
    EXPECT_EQ(FilesInFolder().size(), 1u);

    // The invalid range asks nothing; the empty one says there is nothing to save.
    printer.messages.clear();
    EXPECT_FALSE(frame->PrintToPdf(0, pages + 1));
    EXPECT_FALSE(frame->PrintToPdf(-1, 1));
    EXPECT_EQ(printer.pathQuestions, 1);
    EXPECT_FALSE(frame->PrintToPdf(1, 1));
    EXPECT_EQ(printer.pathQuestions, 1);
    EXPECT_EQ(printer.messages.size(), 1u);

    // A cancelled chooser writes nothing and says nothing.
    printer.path.reset();
    printer.messages.clear();
    EXPECT_FALSE(frame->PrintToPdf(0, pages));
    EXPECT_TRUE(printer.messages.empty());
}

TEST_F(PrintingTest, AnExistingFileIsReplacedOnlyWhenTheUserSaysSoAndAStoppedRunKeepsIt)
{
    const int pages = DrillSetListSingleton::GetInstance().GetPageCount();
    const wxString existing = folder + "/show.pdf";
    {
        wxFFile file(existing, "w");
        file.Write("old");
    }
    // Typed without its extension: the chooser could not ask, so the command does.
    printer.path = folder + "/show";
    printer.yes = false;
    EXPECT_FALSE(frame->PrintToPdf(0, pages));
    ASSERT_EQ(printer.questions.size(), 1u);
    EXPECT_TRUE(printer.questions[0].Contains("show.pdf"));
    EXPECT_EQ(ReadAll(existing), "old");

    // Stopped after the first page: false, and the old file stays whole.
    printer.yes = true;
    printer.stopAfter = 1;
    EXPECT_FALSE(frame->PrintToPdf(0, pages));
    EXPECT_EQ(ReadAll(existing), "old");
    EXPECT_EQ(FilesInFolder().size(), 1u);

    printer.stopAfter = -1;
    EXPECT_TRUE(frame->PrintToPdf(1, 3));
    EXPECT_EQ(PdfPageCount(existing), 2);
    EXPECT_EQ(printer.progressMaximum, 1);
}

TEST_F(PrintingTest, PdfContextReportsAFileItCannotCreateAndGivesAnEmptyDocumentOnePage)
{
    wxPrintData data;
    data.SetFilename(folder);
    {
        wxLogNull quiet;
        wxPdfDC dc(data);
        EXPECT_FALSE(dc.IsOk());
        EXPECT_FALSE(dc.StartDoc("Saving ..."));
        EXPECT_EQ(dc.GetPdfDocument(), nullptr);
        EXPECT_TRUE(dc.WriteFailed());
    }
    const wxString empty = folder + "/empty.pdf";
    data.SetFilename(empty);
    {
        wxPdfDC dc(data);
        ASSERT_TRUE(dc.StartDoc("Saving ..."));
        dc.EndDoc();
        EXPECT_FALSE(dc.WriteFailed());
    }
    EXPECT_EQ(PdfPageCount(empty), 1);
}

TEST_F(PrintingTest, PrintGoesThroughTheSeamInThePrintLayoutAndKeepsTheMoment)
{
    auto& sets = DrillSetListSingleton::GetInstance();
    int modeDuring = -1;
    printer.during = [&] { modeDuring = DisplayMode(); };
    Command(code::CMD_PRINT);
    EXPECT_EQ(printer.printRuns, 1);
    EXPECT_EQ(modeDuring, code::VIEW_PRINT);
    EXPECT_EQ(printer.pagesLaidOut, sets.GetPageCount());
    EXPECT_EQ(printer.pagesPrinted, sets.GetPageCount());
    EXPECT_EQ(DisplayMode(), code::VIEW_2D);
    EXPECT_EQ(sets.GetCurrentSet(), 2);
    EXPECT_EQ(sets.GetCurrentCount(), 3);
    EXPECT_EQ(GlobalSettings::GetInstance()->GetPrintData().GetPrinterName(), "Recorded")
        << "the printer's choices are kept";

    printer.result = crv::PrinterSeam::Result::Cancelled;
    Command(code::CMD_PRINT);
    EXPECT_TRUE(printer.messages.empty()) << "a cancelled dialog is silent";
    printer.result = crv::PrinterSeam::Result::Failed;
    Command(code::CMD_PRINT);
    ASSERT_EQ(printer.messages.size(), 1u);
    EXPECT_TRUE(printer.messages[0].StartsWith("There was a problem printing."));
}

DrillPreviewFrame* FindPreview()
{
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* preview = dynamic_cast<DrillPreviewFrame*>(w))
            return preview;
    return nullptr;
}

TEST_F(PrintingTest, PrintPreviewOpensWithEveryPage)
{
    Command(code::CMD_PRINT_PREVIEW);
    DrillPreviewFrame* window = FindPreview();
    if (!window) {
        // Without a usable printer set-up the preview cannot be built: then the user is told.
        ASSERT_EQ(printer.messages.size(), 1u);
        EXPECT_TRUE(printer.messages[0].StartsWith("There was a problem previewing."));
        GTEST_SKIP() << "no print preview on this machine";
    }
    Pump();
    wxPrintPreviewBase* preview = window->GetPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetMaxPage(), DrillSetListSingleton::GetInstance().GetPageCount());
    EXPECT_EQ(window->GetTitle(), "Drill Print Preview");
    window->Close(true);
    Pump();

    GlobalSettings::GetInstance()->SetDotSheetFormat(0);
    Command(code::CMD_PREVIEW_DOT_SHEETS);
    window = FindPreview();
    ASSERT_NE(window, nullptr);
    Pump();
    EXPECT_EQ(window->GetPreview()->GetMaxPage(), 4) << "single performer format: a page each";
    auto* sheets = dynamic_cast<PrintoutDotSheet*>(window->GetPreview()->GetPrintout());
    ASSERT_NE(sheets, nullptr);
    EXPECT_EQ(sheets->GetRows().size(), 4u) << "the last set's later subset is a row";
    window->Close(true);
    Pump();
}

TEST_F(PrintingTest, DotSheetPdfHasThePagesOfItsFormatAndTheLastSetsLaterSubsets)
{
    GlobalSettings* settings = GlobalSettings::GetInstance();
    auto& sets = DrillSetListSingleton::GetInstance();
    struct Case {
        int format;
        int pages;
    };
    // Four performers of four rows each: a page each, all on one, two halves a page, four quarters on one.
    const Case cases[] = { { 0, 4 }, { 1, 1 }, { 2, 2 }, { 3, 1 } };
    for (const Case& c : cases) {
        settings->SetDotSheetFormat(c.format);
        PrintoutDotSheet printout(frame, 12, "Dot Sheet");
        printout.SetRange(CountPosition(1, 0, 0), CountPosition(3, 0, 1));
        int first = 0, last = 0, from = 0, to = 0;
        printout.GetPageInfo(&first, &last, &from, &to);
        EXPECT_EQ(last, c.pages) << c.format;
        const wxString path = folder + wxString::Format("/sheets%d.pdf", c.format);
        printer.path = path;
        ASSERT_TRUE(crv::DrillPrintCommands::SaveDotSheetsPdf(frame, *frame, printout, first, last)) << c.format;
        EXPECT_EQ(PdfPageCount(path), c.pages) << c.format;
        const std::string text = PdfText(path);
        for (const char* word : { "Label: P1", "Label: P4", "3A", "Opener", "Printed on:" })
            EXPECT_NE(text.find(word), std::string::npos) << c.format << " " << word;
        KeepPageImage(path, 1, wxString::Format("pdf-dot-sheet-format%d", c.format));
    }
    EXPECT_EQ(printer.offeredName, "Opener_DotSheets.pdf");
    EXPECT_EQ(sets.GetCurrentSet(), 2) << "reading positions leaves the moment alone";
}

} // namespace

namespace {
// A box of pdftohtml's XML at zoom 1: points from the page's top-left corner.
struct PdfBox {
    double left = 0, top = 0, width = 0, height = 0;
    bool found = false;
    bool Overlaps(const PdfBox& o) const
    {
        return left < o.left + o.width && o.left < left + width && top < o.top + o.height && o.top < top + height;
    }
};

double XmlNumber(const std::string& element, const std::string& name)
{
    const auto at = element.find(" " + name + "=\"");
    return at == std::string::npos ? 0.0 : std::stod(element.substr(at + name.size() + 3));
}

// The first element of the kind ("image" or "text") whose line holds the text.
PdfBox FindPdfBox(const std::string& xml, const std::string& kind, const std::string& holding)
{
    std::size_t from = 0;
    while ((from = xml.find("<" + kind + " ", from)) != std::string::npos) {
        const std::string line = xml.substr(from, xml.find('\n', from) - from);
        from += kind.size();
        if (line.find(holding) == std::string::npos)
            continue;
        return { XmlNumber(line, "left"), XmlNumber(line, "top"), XmlNumber(line, "width"), XmlNumber(line, "height"),
            true };
    }
    return {};
}
} // namespace

// The logo and the notes are placed on the PDF page where the page view shows them: the logo right-aligned in
// the header's printable area, clear of the set strip's title, and the notes in the band under the field.
TEST_F(PrintingTest, PdfPagePlacesTheLogoAndTheNotesWithinTheMargins)
{
    DrillSetListSingleton::GetInstance().GetSubset(1, 0)->SetNotes("Opening notes");
    printer.path = folder + "/drill";
    Command(code::CMD_PRINT_TO_PDF);
    const std::string xml = printtest::RunCommand(
        "pdftohtml -xml -stdout -zoom 1 -f 1 -l 1 '" + (folder + "/drill.pdf").ToStdString() + "' 2>/dev/null");
    KeepPageImage(folder + "/drill.pdf", 1, "pdf-page-header");
    const PdfBox page = FindPdfBox(xml, "page", "");
    const PdfBox logo = FindPdfBox(xml, "image", "");
    const PdfBox title = FindPdfBox(xml, "text", "<b>Set 1</b>");
    const PdfBox notes = FindPdfBox(xml, "text", "Opening notes");
    ASSERT_TRUE(page.found && logo.found && title.found && notes.found) << xml.substr(0, 2000);
    const double margin = 10.0 * 72.0 / 25.4;
    EXPECT_FALSE(logo.Overlaps(title)) << "logo at " << logo.left << "," << logo.top << " title at " << title.left
                                       << "," << title.top;
    EXPECT_LE(logo.left + logo.width, page.width - margin + 2.0);
    EXPECT_NEAR(logo.top, margin, 2.0) << "the header's top";
    EXPECT_NEAR(notes.left, margin, 2.0);
    EXPECT_LE(notes.top + notes.height, page.height - margin + 2.0);
}
