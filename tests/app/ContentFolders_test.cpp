#include "app/ContentFolders.h"
#include "foundation/MiscPaths.h"
#include "support/TestEnvironment.h"

#include <fstream>
#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>

namespace {

void Write(const wxString& path, const std::string& content)
{
    wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    std::ofstream(path.fn_str()) << content;
}

std::string Read(const wxString& path)
{
    std::ifstream in(path.fn_str());
    std::string s;
    std::getline(in, s);
    return s;
}

} // namespace

TEST(ContentFolders, FirstStartCreatesAndFillsLaterStartsOnlyRefresh)
{
    const wxString docs = crv::misc::GetCrvDocumentsDir(true);
    for (const wxString& name : crv::ContentFolderNames())
        wxFileName::Rmdir(docs + name, wxPATH_RMDIR_RECURSIVE);
    wxFileName::Rmdir(crv::misc::GetPerformerMarkersDir(false), wxPATH_RMDIR_RECURSIVE);

    const wxString stock = wxString(crvtest::TempHome()) + "/stock/";
    const wxString old = wxString(crvtest::TempHome()) + "/old/";
    Write(stock + "Uniforms/James/Corvanta/Corvanta.uni", "stock uniform");
    Write(stock + "Drills/Example.drl", "stock drill");
    Write(stock + "Canvases/.hidden", "hidden");
    Write(old + "Uniforms/James/Corvanta/Corvanta.uni", "old uniform");
    Write(old + "Props/Chair.prp", "old prop");

    crv::MoveContentDirectories({ stock, old });
    for (const wxString& name : crv::ContentFolderNames())
        EXPECT_TRUE(wxFileName::DirExists(docs + name)) << name;
    EXPECT_TRUE(wxFileName::DirExists(crv::misc::GetPerformerMarkersDir(false)));
    EXPECT_EQ(Read(docs + "Uniforms/James/Corvanta/Corvanta.uni"), "stock uniform") << "the stock copy wins";
    EXPECT_EQ(Read(docs + "Drills/Example.drl"), "stock drill");
    EXPECT_EQ(Read(docs + "Canvases/.hidden"), "hidden");
    EXPECT_EQ(Read(docs + "Props/Chair.prp"), "old prop");
    EXPECT_EQ(Read(stock + "Drills/Example.drl"), "stock drill") << "sources are copied, not moved";

    // The user edits a uniform, deletes a drill; new stock arrives.
    Write(docs + "Uniforms/James/Corvanta/Corvanta.uni", "user edit");
    wxRemoveFile(docs + "Drills/Example.drl");
    Write(stock + "Uniforms/Sally/Corvanta/Corvanta.uni", "new stock uniform");
    Write(stock + "Drills/New.drl", "new stock drill");
    Write(stock + "Flags/Flag1/Flag.xml", "flag");

    crv::MoveContentDirectories({ stock, old });
    EXPECT_EQ(Read(docs + "Uniforms/James/Corvanta/Corvanta.uni"), "user edit") << "never overwritten";
    EXPECT_EQ(Read(docs + "Uniforms/Sally/Corvanta/Corvanta.uni"), "new stock uniform");
    EXPECT_EQ(Read(docs + "Flags/Flag1/Flag.xml"), "flag");
    EXPECT_FALSE(wxFileName::FileExists(docs + "Drills/Example.drl")) << "Drills is filled only when created";
    EXPECT_FALSE(wxFileName::FileExists(docs + "Drills/New.drl"));
}
