#include "print/DotSheetColumns.h"
#include "print/DotSheetLayout.h"
#include "print/DrillPrintout.h"
#include "print/PdfFileRules.h"

#include <gtest/gtest.h>

#include <vector>

using crv::DotSheetLayout;
using Block = DotSheetLayout::Block;
using Pages = std::vector<DotSheetLayout::Page>;

TEST(DotSheetPaginationTest, LaysOutEachFormat)
{
    // 55 lines a page at font size 12; a block needs 5 lines beside its rows.
    const int lines = DotSheetLayout::LinesPerPage(12);
    ASSERT_EQ(lines, 55);
    EXPECT_EQ(DotSheetLayout::LinesPerPage(9), 73);
    struct Case {
        const char* what;
        int format;
        int performers;
        int rows;
        Pages pages;
    };
    const Case cases[] = {
        { "single: 50 rows fill a page", 0, 1, 50, { { { 0, 0, 49 } } } },
        { "single: 60 rows go on two pages, the second from row 51", 0, 1, 60,
            { { { 0, 0, 49 } }, { { 0, 50, 59 } } } },
        { "single: a page each", 0, 2, 10, { { { 0, 0, 9 } }, { { 1, 0, 9 } } } },
        { "multiple: stacked while they fit", 1, 3, 10, { { { 0, 0, 9 }, { 1, 0, 9 }, { 2, 0, 9 } } } },
        { "multiple: a block that does not fit starts a new page", 1, 2, 30, { { { 0, 0, 29 } }, { { 1, 0, 29 } } } },
        // A block that has not started never shares its first page: the second performer starts afresh.
        { "multiple: one larger than a page is split", 1, 2, 60,
            { { { 0, 0, 49 } }, { { 0, 50, 59 } }, { { 1, 0, 49 } }, { { 1, 50, 59 } } } },
        { "multiple: a block too big for what is left starts afresh", 1, 2, 55,
            { { { 0, 0, 49 } }, { { 0, 50, 54 } }, { { 1, 0, 49 } }, { { 1, 50, 54 } } } },
        { "halves: two performers side by side", 2, 3, 10, { { { 0, 0, 9 }, { 1, 0, 9 } }, { { 2, 0, 9 } } } },
        { "quarters: 22 rows to a quarter", 3, 4, 22, { { { 0, 0, 21 }, { 1, 0, 21 }, { 2, 0, 21 }, { 3, 0, 21 } } } },
        { "quarters: 23 rows split", 3, 1, 23, { { { 0, 0, 21 } }, { { 0, 22, 22 } } } },
        { "nobody: no pages", 0, 0, 10, {} },
    };
    for (const Case& c : cases)
        EXPECT_EQ(DotSheetLayout::Paginate(c.format, lines, c.performers, c.rows), c.pages) << c.what;
}

TEST(DotSheetTextTest, FitTextCutsToTheLongestFittingPrefix)
{
    const auto width = [](const wxString& t) { return static_cast<int>(10 * t.length()); };
    struct Case {
        const char* text;
        int max;
        const char* fitted;
    };
    const Case cases[] = {
        { "[A]", 30, "[A]" },
        { "[Chorus]", 60, "[Cho.." },
        { "[Chorus]", 45, "[C.." },
        // Nothing fits: the first character and the dots.
        { "[Chorus]", 5, "[.." },
        { "", 0, "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(DotSheetLayout::FitText(c.text, c.max, width), c.fitted) << c.text << " in " << c.max;
}

TEST(DotSheetTextTest, StepSizeClassesAndColumns)
{
    EXPECT_EQ(DotSheetLayout::StepSizeClass("Small"), 1);
    EXPECT_EQ(DotSheetLayout::StepSizeClass("Large"), -1);
    EXPECT_EQ(DotSheetLayout::StepSizeClass("Medium"), 0);
    EXPECT_EQ(DotSheetLayout::StepSizeClass("16.00 to 5"), 1);
    EXPECT_EQ(DotSheetLayout::StepSizeClass("8.00 to 5"), 0);
    EXPECT_EQ(DotSheetLayout::StepSizeClass("4.00 to 5"), -1);
    EXPECT_EQ(DotSheetLayout::StepSizeClass("Halt"), 0);

    DotSheetColumns columns;
    EXPECT_EQ(columns.GetColumnX("Set", false), 0.0) << "no total";
    columns.AddColumn("margin", 1);
    columns.AddColumn("Set", 5);
    columns.AddColumn("Cts In", 4);
    columns.ComputeTotal();
    EXPECT_DOUBLE_EQ(columns.GetColumnX("Set", false), 0.1);
    EXPECT_DOUBLE_EQ(columns.GetColumnX("Cts In", true), 0.8);
    EXPECT_EQ(columns.GetColumnX("RM", false), 0.0);
    EXPECT_EQ(columns.GetColumnWidth("Set"), 5);
}

TEST(PdfFileRulesTest, NamesAndExtension)
{
    const char* cases[][2] = {
        { "/d/drill", "/d/drill.pdf" },
        { "/d/drill.pdf", "/d/drill.pdf" },
        { "/d/drill.PDF", "/d/drill.PDF.pdf" },
        { "/d/drill.txt", "/d/drill.txt.pdf" },
        { "/d.x/drill", "/d.x/drill.pdf" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(crv::PdfFileRules::WithPdfExtension(c[0]), c[1]) << c[0];
    EXPECT_EQ(crv::PdfFileRules::DefaultName("Opener", ""), "Opener.pdf");
    EXPECT_EQ(crv::PdfFileRules::DefaultName("Opener", "DotSheets"), "Opener_DotSheets.pdf");
    EXPECT_EQ(crv::PdfFileRules::DefaultName("", "DotSheets"), "_DotSheets.pdf");
}

TEST(DrillPrintoutTest, DrawingIsAtMost4400PixelsWide)
{
    EXPECT_EQ(DrillPrintout::DrawingSize(wxSize(5100, 6600)), wxSize(2550, 3300));
    EXPECT_EQ(DrillPrintout::DrawingSize(wxSize(4400, 3000)), wxSize(4400, 3000));
    EXPECT_EQ(DrillPrintout::DrawingSize(wxSize(20000, 10000)), wxSize(2500, 1250));
}
