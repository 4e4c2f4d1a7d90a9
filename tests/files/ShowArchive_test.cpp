// The show archive: exporting a whole show or chosen items, importing into a fresh documents folder, and the
// entries and answers an import must refuse or respect.

#include "FilesFixture.h"

#include "equipment/Prop.h"
#include "equipment/PropMulti.h"

#include "files/DrillFiles.h"
#include "files/ExportSelection.h"
#include "files/ShowArchive.h"
#include "files/ShowFile.h"
#include "foundation/MiscZip.h"
#include "foundation/SafeSave.h"
#include "foundation/SteadyClock.h"
#include "support/DiskFaults.h"

#include <wx/dir.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>

using namespace filestest;

namespace {

class ShowArchiveTest : public FilesFixture {
protected:
    wxString Docs() const { return crv::misc::GetCrvDocumentsDir(false); }
    wxString Doc(const wxString& relative) const { return crv::misc::GetCrvDocumentsDir(true) + relative; }

    // Two productions of one show saved in "Drills", sharing one canvas file and one music file.
    void SaveTwoProductionShow()
    {
        BuildRichDrill();
        P(4)->SetUniform("Blue Coat");
        wxFileName::Mkdir(Doc("Canvases"), 0777, wxPATH_MKDIR_FULL);
        wxFileName::Mkdir(Doc("Music"), 0777, wxPATH_MKDIR_FULL);
        ASSERT_TRUE(Gui::GetInstance()->SaveCanvas(std::string(Doc("Canvases/field.cnv").fn_str())));
        WriteBytes(Doc("Music/song.mp3"), "ID3 not really music");
        hooks.music = Doc("Music/song.mp3");
        WriteBytes(Path("Blue Coat.uniform"), "uniform package bytes");
        hooks.packageFile = Path("Blue Coat.uniform");
        show.SetCurrentSegment(0);
        dialogs.savePaths = { Doc("Drills/show.Crv") };
        ASSERT_TRUE(DrillFiles::Save(Doc("Drills/Opener.drl"), show));
        show.SetCurrentSegment(1);
        ASSERT_TRUE(DrillFiles::Save(Doc("Drills/Ballad.drl"), show));
    }

    ShowArchive::DrillOpener Opener()
    {
        return [this](const wxString& path) {
            ++opened;
            return DrillFiles::Load(path, show, false, false).IsOk();
        };
    }

    static void WriteZip(const wxString& path, const std::vector<std::pair<wxString, std::string>>& entries)
    {
        wxFFileOutputStream file(path, "wb");
        wxZipOutputStream zip(file, -1, wxConvUTF8);
        for (const auto& [name, bytes] : entries) {
            auto* entry = new wxZipEntry(name);
            zip.PutNextEntry(entry);
            zip.Write(bytes.data(), bytes.size());
        }
        zip.Close();
    }

    // A picture file of the given size; the folder is made when missing.
    static wxString WritePicture(const wxString& path, int w, int h)
    {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        wxFileName::Mkdir(wxFileName(path).GetPath(), 0777, wxPATH_MKDIR_FULL);
        wxImage image(w, h);
        image.SetRGB(wxRect(0, 0, w, h), 20, 200, 20);
        EXPECT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_PNG)) << path;
        return path;
    }

    // Performer 2 carries a board with a front picture and performer 3 a combined prop whose two parts show a
    // picture of the same name from another folder and the board's picture again; saved into the current drill.
    void AddPropsWithPictures()
    {
        front = WritePicture(Path("faces/front.png"), 100, 50);
        other = WritePicture(Path("other/front.png"), 16, 16);
        auto board = std::make_unique<Prop>(VECTOR3(0.6f, 0.2f, 0.4f), VECTOR3(0.9f, 0.1f, 0.1f));
        ASSERT_TRUE(board->SetTextureFile(front, FACE_FRONT, false));
        P(2)->SetProp(std::move(board));
        auto multi = std::make_unique<PropMulti>();
        for (const wxString& picture : { other, front }) {
            auto part = std::make_unique<Prop>();
            ASSERT_TRUE(part->SetTextureFile(picture, FACE_TOP, false));
            multi->AddProp(std::move(part), 0.0f, VECTOR3(0.0f, 0.0f, 0.0f));
        }
        P(3)->SetProp(std::move(multi));
        ASSERT_TRUE(DrillFiles::Save(show.GetCurrentSegment()->GetFullPath(), show));
    }

    static const Prop* BoardOf(int performer) { return dynamic_cast<const Prop*>(P(performer)->GetProp()); }

    int opened = 0;
    wxString front, other;
};

} // namespace

TEST_F(ShowArchiveTest, ExportShowWritesEveryProductionOnceAndTheShowLast)
{
    SaveTwoProductionShow();
    const wxString archive = Path("tour");
    ASSERT_TRUE(ShowArchive::ExportShow(archive, show, Opener()));
    const std::vector<wxString> entries = ZipEntryNames(archive + ".Corvanta");
    const std::vector<wxString> want = { "Canvases/field.cnv", "Music/song.mp3", "Uniforms/James/Blue Coat.uniform",
        "Drills/Opener.drl", "Drills/Ballad.drl", "Drills/show.Crv" };
    EXPECT_EQ(entries, want);
    EXPECT_EQ(opened, 3) << "each production, then the drill that was open";
    EXPECT_EQ(show.GetCurrentSegment()->GetFilename(), "Ballad.drl");
    EXPECT_EQ(show.GetProductionPath(), Doc("Drills/show.Crv")) << "the reopened drill has its own paths back";
    EXPECT_EQ(Gui::GetInstance()->GetCanvasName(), Doc("Canvases/field.cnv"));
    wxString left;
    EXPECT_FALSE(wxDir(crv::misc::GetUserDataDir(false)).GetFirst(&left, "TEMPSS*")) << left;
}

TEST_F(ShowArchiveTest, ImportIntoAFreshDocumentsFolderOpensTheFirstDrill)
{
    SaveTwoProductionShow();
    const wxString archive = Path("tour.Corvanta");
    ASSERT_TRUE(ShowArchive::ExportShow(archive, show, Opener()));
    wxFileName::Rmdir(Docs(), wxPATH_RMDIR_RECURSIVE);
    wxFileName::Mkdir(Docs(), 0777, wxPATH_MKDIR_FULL);

    dialogs.asked.clear();
    const ShowArchive::ImportResult r = ShowArchive::Import(archive, Docs(), true);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.drillPath, Doc("Drills/Opener.drl"));
    for (const char* f : { "Canvases/field.cnv", "Music/song.mp3", "Drills/Ballad.drl", "Drills/show.Crv" })
        EXPECT_TRUE(wxFileName::FileExists(Doc(f))) << f;
    EXPECT_FALSE(wxFileName::FileExists(Doc("Uniforms/James/Blue Coat.uniform"))) << "packages are unpacked";
    EXPECT_EQ(hooks.unloads, 1);
    EXPECT_GE(hooks.reloads, 1);
    EXPECT_TRUE(dialogs.asked.empty()) << "nothing existed, so nothing was asked";

    // The imported drill finds its show file and canvas through the documents-relative names.
    const DrillReadResult loaded = DrillFiles::Load(r.drillPath, show, false, false);
    ASSERT_TRUE(loaded.IsOk()) << loaded.errorText;
    EXPECT_EQ(show.GetSegmentCount(), 2);
    EXPECT_EQ(show.GetProductionPath(), Doc("Drills/show.Crv"));
    EXPECT_EQ(Gui::GetInstance()->GetFieldType(), 419);
}

TEST_F(ShowArchiveTest, OverwriteQuestionAnswers)
{
    const wxString archive = Path("a.Corvanta");
    WriteZip(
        archive, { { "Drills/one.drl", "new 1" }, { "Drills/two.txt", "new 2" }, { "Drills/three.txt", "new 3" } });
    for (const char* f : { "Drills/one.drl", "Drills/two.txt", "Drills/three.txt" })
        WriteBytes(Doc(f), "old");

    // Closing the question is No: the file stays, and a drill not unpacked is not opened.
    using A = crv::FileDialogs::Answer;
    dialogs.answers = { A::Closed, A::No, A::Yes };
    ShowArchive::ImportResult r = ShowArchive::Import(archive, Docs(), true);
    EXPECT_EQ(ReadBytes(Doc("Drills/one.drl")), "old");
    EXPECT_EQ(ReadBytes(Doc("Drills/two.txt")), "old");
    EXPECT_EQ(ReadBytes(Doc("Drills/three.txt")), "new 3");
    EXPECT_TRUE(r.drillPath.empty());
    EXPECT_EQ(dialogs.asked.size(), 3u);

    dialogs.asked.clear();
    dialogs.answers = { A::YesToAll };
    r = ShowArchive::Import(archive, Docs(), true);
    EXPECT_EQ(dialogs.asked.size(), 1u) << "Yes To All asks no more";
    EXPECT_EQ(ReadBytes(Doc("Drills/two.txt")), "new 2");
    EXPECT_EQ(r.drillPath, Doc("Drills/one.drl"));
}

// A uniform package inside the archive brings files that may exist already: the user's answers to the
// archive's questions hold for them, and they are asked about under the same rule.
TEST_F(ShowArchiveTest, NestedPackageEntriesFollowTheArchiveAnswers)
{
    const wxString package = Path("coat.uniform");
    WriteZip(package, { { "Drills/old.drl", "package drill" }, { "Uniforms/James/coat.uni", "new uni" } });
    const wxString archive = Path("nested.Corvanta");
    WriteZip(archive, { { "Drills/old.drl", "archive drill" }, { "Uniforms/James/coat.uniform", ReadBytes(package) } });
    wxFileName::Mkdir(Doc("Uniforms/James"), 0777, wxPATH_MKDIR_FULL);

    using A = crv::FileDialogs::Answer;
    struct Case {
        const char* what;
        std::deque<A> answers;
        size_t asked;
        std::string drill, uni;
    };
    const Case cases[] = {
        { "No keeps the drill for the package too, whose other file is asked about", { A::No, A::No }, 2, "old",
            "old uni" },
        { "closing the question keeps the drill as No does", { A::Closed, A::Yes }, 2, "old", "new uni" },
        { "Yes replaces the drill; the package's copy is asked about again", { A::Yes, A::No, A::Yes }, 3,
            "archive drill", "new uni" },
        { "Yes To All holds for the package", { A::YesToAll }, 1, "package drill", "new uni" },
    };
    for (const Case& c : cases) {
        WriteBytes(Doc("Drills/old.drl"), "old");
        WriteBytes(Doc("Uniforms/James/coat.uni"), "old uni");
        dialogs.asked.clear();
        dialogs.answers = c.answers;
        const ShowArchive::ImportResult r = ShowArchive::Import(archive, Docs(), true);
        EXPECT_TRUE(r.ok) << c.what << ": files the user kept do not make the import incomplete";
        EXPECT_EQ(dialogs.asked.size(), c.asked) << c.what;
        EXPECT_EQ(ReadBytes(Doc("Drills/old.drl")), c.drill) << c.what;
        EXPECT_EQ(ReadBytes(Doc("Uniforms/James/coat.uni")), c.uni) << c.what;
        EXPECT_FALSE(wxFileName::FileExists(Doc("Uniforms/James/coat.uniform"))) << c.what;
    }
}

// Entries that cannot be written are skipped, but the import is then incomplete, at either level; the safe
// save keeps its own notice back, since the caller tells the user.
TEST_F(ShowArchiveTest, SkippedEntriesMakeTheImportIncomplete)
{
    const std::string longName = "Drills/" + std::string(300, 'n') + ".txt";
    const wxString package = Path("long.uniform");
    WriteZip(package, { { "Uniforms/James/ok.uni", "fine" }, { longName, "x" } });
    const std::string packageBytes = ReadBytes(package);
    std::vector<wxString> told;
    crv::misc::SafeSave::SetFailureListener(
        [&told](const wxString& target, const wxString&) { told.push_back(target); });

    struct Case {
        const char* what;
        std::vector<std::pair<wxString, std::string>> entries;
        long long fullDiskAfter;
        wxString failed;
    };
    const Case cases[] = {
        { "a name too long", { { "Drills/a.drl", "d" }, { longName, "x" }, { "Music/b.mp3", "m" } }, -1,
            Doc(longName) },
        { "a name too long inside a package",
            { { "Drills/a.drl", "d" }, { "Uniforms/James/long.uniform", packageBytes }, { "Music/b.mp3", "m" } }, -1,
            Doc(longName) },
        { "a full disk",
            { { "Drills/a.drl", "d" }, { "Music/big.mp3", std::string(100, 'm') }, { "Music/b.mp3", "m" } }, 10,
            Doc("Music/big.mp3") },
    };
    for (const Case& c : cases) {
        wxFileName::Rmdir(Docs(), wxPATH_RMDIR_RECURSIVE);
        WriteZip(Path("skip.Corvanta"), c.entries);
        told.clear();
        ShowArchive::ImportResult r;
        {
            crvtest::SaveFaults faults(crvtest::SaveFaults::FullDiskAfter(c.fullDiskAfter));
            r = ShowArchive::Import(Path("skip.Corvanta"), Docs(), false);
        }
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_EQ(r.failed, std::vector<wxString> { c.failed }) << c.what;
        EXPECT_EQ(r.drillPath, Doc("Drills/a.drl")) << c.what << ": the rest is unpacked";
        EXPECT_EQ(ReadBytes(Doc("Music/b.mp3")), "m") << c.what;
        EXPECT_FALSE(wxFileName::FileExists(c.failed)) << c.what;
        EXPECT_TRUE(told.empty()) << c.what << ": " << told.front();
    }
    crv::misc::SafeSave::SetFailureListener({});
}

TEST_F(ShowArchiveTest, UnsafeEntriesAreRefusedAtEveryLevelAndNothingIsUnpacked)
{
    // A uniform package whose entries try to leave the documents folder too.
    const wxString package = Path("evil.uniform");
    WriteZip(package, { { "../../outside-package.txt", "x" }, { "Uniforms/James/ok.uni", "fine" } });
    const std::string packageBytes = ReadBytes(package);
    const wxString archive = Path("slip.Corvanta");
    WriteZip(archive,
        { { "../outside.txt", "x" }, { "/tmp/absolute.txt", "x" }, { "Drills/ok.drl", "d" },
            { "Uniforms/James/evil.uniform", packageBytes } });

    ShowArchive::ImportResult r = ShowArchive::Import(archive, Docs(), false);
    EXPECT_FALSE(r.ok) << "refused entries refuse the import";
    // The zip writer stores "/tmp/absolute.txt" without its leading "/", so only ".." is left to refuse there.
    const std::vector<wxString> refused
        = { "../outside.txt", "Uniforms/James/evil.uniform: ../../outside-package.txt" };
    EXPECT_EQ(r.refused, refused);
    EXPECT_EQ(log.Count("refused the entry", wxLOG_Error), 2);
    EXPECT_FALSE(wxFileName::FileExists(Docs() + "/../outside.txt"));
    EXPECT_FALSE(wxFileName::FileExists("/tmp/absolute.txt"));
    EXPECT_FALSE(wxFileName::FileExists(Docs() + "/../../outside-package.txt"));

    // A package whose only bad entry is nested refuses the whole archive as well, and so does a damaged entry:
    // the valid entries beside them are not unpacked either.
    WriteZip(archive, { { "Drills/ok.drl", "d" }, { "Uniforms/James/evil.uniform", packageBytes } });
    r = ShowArchive::Import(archive, Docs(), false);
    EXPECT_FALSE(r.ok);
    WriteZip(archive, { { "Drills/ok.drl", "d" }, { "Drills/big.txt", std::string(5000, 'b') } });
    std::string damaged = ReadBytes(archive);
    damaged[damaged.find("PK\x03\x04", 4) + 30 + 14 + 3] ^= 0x55;
    WriteBytes(archive, damaged);
    r = ShowArchive::Import(archive, Docs(), false);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.refused.empty());
    EXPECT_TRUE(r.written.empty());
    EXPECT_TRUE(r.drillPath.empty()) << "no drill to open";
    for (const char* f : { "Drills/ok.drl", "Drills/big.txt", "Uniforms/James/ok.uni", "Uniforms/James/evil.uniform" })
        EXPECT_FALSE(wxFileName::FileExists(Doc(f))) << f;
    EXPECT_EQ(hooks.reloads, 3) << "the uniform profiles are reloaded in every case";
}

TEST_F(ShowArchiveTest, NonZipAndMissingArchivesFail)
{
    WriteBytes(Path("fake.Corvanta"), "just text");
    ShowArchive::ImportResult r = ShowArchive::Import(Path("fake.Corvanta"), Docs(), true);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.written.empty());
    r = ShowArchive::Import(Path("missing.Corvanta"), Docs(), true);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(log.Count("Cannot open file 'missing.Corvanta'.", wxLOG_Error), 1);
    EXPECT_EQ(hooks.reloads, 2) << "the uniform profiles are reloaded in every case";
}

// A package unpacks from its temporary file; the log names it as the user knows it, inside the archive.
TEST_F(ShowArchiveTest, LogLinesNameAPackageByItsPlaceInTheArchive)
{
    const wxString archive = Path("tour.Corvanta");
    WriteZip(archive, { { "Drills/a.drl", "d" }, { "Uniforms/James/coat.uniform", "not a zip" } });
    ShowArchive::Import(archive, Docs(), true);
    EXPECT_EQ(log.Count("'tour.Corvanta: Uniforms/James/coat.uniform' holds no zip entries", wxLOG_Warning), 1);
    for (const auto& line : log.lines)
        EXPECT_EQ(line.text.find(crv::misc::SafeSave::TempMarker()), std::string::npos) << line.text;
}

TEST_F(ShowArchiveTest, NamesKeepTheirCharactersAndEachNameGoesInOnce)
{
    const wxString archive = Path("names.Corvanta");
    {
        ShowArchiveWriter zip(archive);
        ASSERT_TRUE(zip.IsOk());
        EXPECT_TRUE(zip.AddBytesOnce("1", wxString::FromUTF8("Music/Pièce für Blä.mp3")));
        EXPECT_FALSE(zip.AddBytesOnce("2", wxString::FromUTF8("Music/Pièce für Blä.mp3")));
        EXPECT_FALSE(zip.AddFileOnce(Path("missing.png"), "Props/missing.png"));
        EXPECT_FALSE(zip.AddBytesOnce("3", "Props/missing.png")) << "a name stays taken after a failed add";
        ASSERT_TRUE(zip.Finish());
    }
    const ShowArchive::ImportResult r = ShowArchive::Import(archive, Docs(), false);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(ReadBytes(Doc(wxString::FromUTF8("Music/Pièce für Blä.mp3"))), "1");

    EXPECT_EQ(ShowArchive::WithArchiveExtension("a"), "a.Corvanta");
    EXPECT_EQ(ShowArchive::WithArchiveExtension("a.zip"), "a.zip.Corvanta");
    EXPECT_EQ(ShowArchive::WithArchiveExtension("a.corvanta"), "a.corvanta.Corvanta");
    EXPECT_EQ(ShowArchive::WithArchiveExtension("a.Corvanta"), "a.Corvanta");
}

TEST_F(ShowArchiveTest, UnfinishedArchiveLeavesTheOldFile)
{
    WriteBytes(Path("old.Corvanta"), "the old archive");
    {
        ShowArchiveWriter zip(Path("old.Corvanta"));
        zip.AddBytesOnce("x", "Drills/x.drl");
    }
    EXPECT_EQ(ReadBytes(Path("old.Corvanta")), "the old archive");
    ShowArchiveWriter nowhere(Path("no folder/x.Corvanta"));
    EXPECT_FALSE(nowhere.IsOk());
    EXPECT_FALSE(nowhere.Finish());
}

TEST_F(ShowArchiveTest, ExportDialogRowsAndChosenItems)
{
    SaveTwoProductionShow();
    const std::vector<ExportItem> items = ExportSelection::BuildItems(show);
    ASSERT_GE(items.size(), 3u);
    EXPECT_EQ(items[0].kind, ExportItem::Production);
    EXPECT_EQ(items[0].label, "Production 2: Ballad");
    std::vector<wxString> labels;
    for (const auto& item : items)
        labels.push_back(item.label);
    EXPECT_NE(std::find(labels.begin(), labels.end(), "Music: song.mp3"), labels.end());
    EXPECT_NE(std::find(labels.begin(), labels.end(), "James Uniform: Blue Coat"), labels.end());

    // Nothing checked: an empty archive, and the show keeps its path.
    std::vector<wxString> entries;
    ASSERT_TRUE(ExportSelection::Export(Path("none"), items, {}, show, Opener(), &entries));
    EXPECT_TRUE(entries.empty());
    EXPECT_EQ(show.GetProductionPath(), Doc("Drills/show.Crv"));
    EXPECT_EQ(opened, 0);

    // The production alone: the drill and a show file reduced to this production; then the show comes back.
    ASSERT_TRUE(ExportSelection::Export(Path("one"), items, { true }, show, Opener(), &entries));
    EXPECT_EQ(entries, (std::vector<wxString> { "Drills/Ballad.drl", "Drills/show.Crv" }));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(show.GetSegmentCount(), 2);

    wxFileName::Rmdir(Docs(), wxPATH_RMDIR_RECURSIVE);
    ASSERT_TRUE(ShowArchive::Import(Path("one.Corvanta"), Docs(), false).ok);
    ProductionInfo archived;
    ASSERT_TRUE(ShowFile::LoadProductionInfo(Doc("Drills/show.Crv"), Docs(), true, archived));
    ASSERT_EQ(archived.GetSegmentCount(), 1);
    EXPECT_EQ(archived.GetSegment(0)->GetTitle(), "Ballad");
}

// Ticking a prop row stores its face pictures under "Props"; the archived drill names them there, the live
// props keep their own files, and after an import into a fresh documents folder the props show the pictures.
TEST_F(ShowArchiveTest, PropPicturesTravelInTheArchiveAndComeBackOnImport)
{
    SaveTwoProductionShow();
    AddPropsWithPictures();
    const std::vector<ExportItem> items = ExportSelection::BuildItems(show);
    std::vector<bool> checked(items.size(), false);
    checked[0] = true;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].kind == ExportItem::Prop)
            checked[i] = true;
    std::vector<wxString> entries;
    ASSERT_TRUE(ExportSelection::Export(Path("props"), items, checked, show, Opener(), &entries));
    EXPECT_EQ(entries,
        (std::vector<wxString> { "Props/front.png", "Props/front_2.png", "Drills/Ballad.drl", "Drills/show.Crv" }));

    // Without the production row nothing is reopened: the live props must still name their own files.
    std::vector<bool> propsOnly(checked);
    propsOnly[0] = false;
    ASSERT_TRUE(ExportSelection::Export(Path("only"), items, propsOnly, show, Opener(), &entries));
    EXPECT_EQ(entries, (std::vector<wxString> { "Props/front.png", "Props/front_2.png" }));
    ASSERT_NE(BoardOf(2), nullptr);
    EXPECT_EQ(BoardOf(2)->GetFaceTextureFile(FACE_FRONT), front);

    wxFileName::Rmdir(Path("faces"), wxPATH_RMDIR_RECURSIVE);
    wxFileName::Rmdir(Path("other"), wxPATH_RMDIR_RECURSIVE);
    wxFileName::Rmdir(Docs(), wxPATH_RMDIR_RECURSIVE);
    const ShowArchive::ImportResult r = ShowArchive::Import(Path("props.Corvanta"), Docs(), false);
    ASSERT_TRUE(r.ok);
    log.lines.clear();
    ASSERT_TRUE(DrillFiles::Load(r.drillPath, show, false, false).IsOk());
    ASSERT_NE(BoardOf(2), nullptr);
    EXPECT_EQ(BoardOf(2)->GetFaceTextureFile(FACE_FRONT), Doc("Props/front.png"));
    EXPECT_EQ(BoardOf(2)->GetFace(FACE_FRONT).image.GetWidth(), 128) << "the 100 x 50 picture, fitted";
    const auto* multi = dynamic_cast<const PropMulti*>(P(3)->GetProp());
    ASSERT_TRUE(multi && multi->GetCount() == 2);
    EXPECT_EQ(multi->GetProp(0)->GetFaceTextureFile(FACE_TOP), Doc("Props/front_2.png"));
    EXPECT_EQ(multi->GetProp(0)->GetFace(FACE_TOP).image.GetWidth(), 16);
    EXPECT_EQ(multi->GetProp(1)->GetFaceTextureFile(FACE_TOP), Doc("Props/front.png"));
    EXPECT_EQ(log.Count("Does Not Exist"), 0) << "pictures named by their entries are found without complaint";
}

TEST_F(ShowArchiveTest, ExportShowStoresThePropPicturesOfEveryProduction)
{
    SaveTwoProductionShow();
    AddPropsWithPictures();
    ASSERT_TRUE(ShowArchive::ExportShow(Path("tour"), show, Opener()));
    const std::vector<wxString> entries = ZipEntryNames(Path("tour.Corvanta"));
    const auto has
        = [&entries](const char* name) { return std::find(entries.begin(), entries.end(), name) != entries.end(); };
    EXPECT_TRUE(has("Props/front.png"));
    EXPECT_TRUE(has("Props/front_2.png"));
    ASSERT_NE(BoardOf(2), nullptr);
    EXPECT_EQ(BoardOf(2)->GetFaceTextureFile(FACE_FRONT), front) << "the reopened drill names its own files";
}

// A disk that fills up while an archive is written: the writer stops at the first failed write, the save
// fails without a crash, and the old archive stays whole.
TEST_F(ShowArchiveTest, FullDiskKeepsTheOldArchive)
{
    SaveTwoProductionShow();
    const wxString archive = Path("tour.Corvanta");
    ASSERT_TRUE(ShowArchive::ExportShow(archive, show, Opener()));
    const std::string before = ReadBytes(archive);
    std::string noise(200000, '\0');
    unsigned seed = 7;
    for (char& c : noise)
        c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 16);
    // The callers tell the user of an archive that could not be written; the safe save keeps its notice back.
    int told = 0;
    crv::misc::SafeSave::SetFailureListener([&told](const wxString&, const wxString&) { ++told; });
    for (rlim_t room = 0; room < 3 * noise.size(); room += 61111) {
        crvtest::FileSizeLimit full(room);
        ShowArchiveWriter zip(archive);
        for (int i = 0; i < 3; ++i)
            zip.AddBytesOnce(noise, "Drills/" + std::to_string(i) + ".drl");
        EXPECT_FALSE(zip.IsOk()) << room;
        EXPECT_FALSE(zip.Finish()) << room;
    }
    crv::misc::SafeSave::SetFailureListener({});
    EXPECT_EQ(told, 0);
    {
        crvtest::FileSizeLimit full(before.size() / 2);
        EXPECT_FALSE(ShowArchive::ExportShow(archive, show, Opener()));
    }
    EXPECT_EQ(ReadBytes(archive), before);
}

// An archive whose entries unpack to far more than an archive of its size may hold stops at the entry that
// passes the limit: that entry leaves no file, and nothing near the bomb's size reaches the disk.
TEST_F(ShowArchiveTest, ZipBombStopsAtTheLimit)
{
    const std::string zeros(8 << 20, '\0');
    WriteZip(Path("bomb.Corvanta"), { { "Drills/small.drl", "a drill" }, { "Music/zeros.mp3", zeros } });
    crv::misc::ZipLimits limits;
    limits.freeBytes = 1 << 20;
    const wxString into = Path("into");
    wxFileName::Mkdir(into, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const crv::misc::ZipExtractResult r = crv::misc::ExtractZip(Path("bomb.Corvanta"), into, {}, limits);
    EXPECT_FALSE(r.complete);
    EXPECT_TRUE(r.overLimit);
    EXPECT_TRUE(wxFileName::FileExists(into + "/Drills/small.drl"));
    EXPECT_FALSE(wxFileName::FileExists(into + "/Music/zeros.mp3"));
    // Nothing of the refused entry is left, not even a part file (the folder itself may not be made).
    wxString left;
    EXPECT_TRUE(!wxDir::Exists(into + "/Music")
        || !wxDir(into + "/Music").GetFirst(&left, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN))
        << left;
    // Under the default limits the same archive is ordinary.
    EXPECT_TRUE(crv::misc::ExtractZip(Path("bomb.Corvanta"), Path("into2")).complete);
}

// A refused archive unpacks nothing: the user is told so, with the entry at fault and what is wrong with it.
TEST_F(ShowArchiveTest, ARefusedImportSaysNothingWasImportedAndWhy)
{
    const wxString package = Path("evil.uniform");
    WriteZip(package, { { "../../outside-package.txt", "x" } });
    const std::string packageBytes = ReadBytes(package);
    const wxString archive = Path("refused.Corvanta");
    WriteZip(archive, { { "Drills/ok.drl", "d" }, { "Drills/big.txt", std::string(5000, 'b') } });
    std::string damaged = ReadBytes(archive);
    damaged[damaged.find("PK\x03\x04", 4) + 30 + 14 + 3] ^= 0x55;

    struct Case {
        const char* what;
        std::function<void()> make;
        std::vector<wxString> says;
    };
    const Case cases[] = {
        { "not a zip", [&] { WriteBytes(archive, "just text"); }, { "'refused.Corvanta' is not a show archive." } },
        { "an entry leaving the folder",
            [&] {
                WriteZip(archive, { { "Drills/ok.drl", "d" }, { "../outside.txt", "x" } });
            },
            { "The entry '../outside.txt' was refused: it would be written outside the documents folder." } },
        { "a nested entry leaving the folder",
            [&] {
                WriteZip(archive, { { "Drills/ok.drl", "d" }, { "Uniforms/James/evil.uniform", packageBytes } });
            },
            { "'Uniforms/James/evil.uniform: ../../outside-package.txt' was refused" } },
        { "a damaged entry", [&] { WriteBytes(archive, damaged); },
            { "The entry 'Drills/big.txt' cannot be used: its data is damaged." } },
    };
    for (const Case& c : cases) {
        c.make();
        const ShowArchive::ImportResult r = ShowArchive::Import(archive, Docs(), false);
        ASSERT_FALSE(r.ok) << c.what;
        const wxString text = ShowArchive::ImportFailureText(r);
        EXPECT_TRUE(text.StartsWith("Nothing was imported from the show archive.")) << c.what << ": " << text;
        for (const wxString& part : c.says)
            EXPECT_NE(text.Find(part), wxNOT_FOUND) << c.what << ": " << text;
        EXPECT_FALSE(wxFileName::FileExists(Doc("Drills/ok.drl"))) << c.what;
    }

    // One file that cannot be written leaves the rest imported: the import is incomplete, not empty.
    const std::string longName = "Drills/" + std::string(300, 'n') + ".txt";
    WriteZip(archive, { { "Drills/ok.drl", "d" }, { longName, "x" } });
    const ShowArchive::ImportResult r = ShowArchive::Import(archive, Docs(), false);
    ASSERT_FALSE(r.ok);
    const wxString text = ShowArchive::ImportFailureText(r);
    EXPECT_TRUE(text.StartsWith("The show archive could not be imported completely.")) << text;
    EXPECT_NE(text.Find("The file '" + Doc(longName) + "' could not be written."), wxNOT_FOUND) << text;
}

// Packages nested in packages share the archive's one budget: a 13 KB archive of 40 nested uniform packages
// (each within an allowance of its own) is refused whole, naming the cap, and nothing of it is unpacked.
TEST_F(ShowArchiveTest, NestedPackagesShareOneBudgetAndARefusedArchiveNamesTheCap)
{
    const wxString archive
        = wxString::FromUTF8(crvtest::SourceDir().c_str()) + "/tests/fixtures/hostile/nested40.Corvanta";
    const crv::misc::ZipCheckResult check = crv::misc::CheckZip(archive, "uniform");
    EXPECT_FALSE(check.IsOk());
    EXPECT_TRUE(check.overLimit);
    EXPECT_NE(check.limitReason.find("the packages inside it"), std::string::npos) << check.limitReason;

    const ShowArchive::ImportResult r = ShowArchive::Import(archive, Docs(), false);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.written.empty());
    wxArrayString left;
    wxDir::GetAllFiles(Docs(), &left, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    EXPECT_TRUE(left.IsEmpty()) << left[0];
    EXPECT_EQ(log.Count("is refused: " + check.limitReason), 1);
    EXPECT_NE(ShowArchive::ImportFailureText(r).Find(wxString::FromUTF8(check.limitReason)), wxNOT_FOUND);
    EXPECT_EQ(log.Count("is damaged"), 0);
}

// Two unpackings given one budget: the second gets what the first left, not an allowance of its own.
TEST_F(ShowArchiveTest, UnpackingsGivenOneBudgetShareIt)
{
    const std::string zeros(600 << 10, '\0');
    WriteZip(Path("outer.Corvanta"), { { "Music/a.mp3", zeros } });
    WriteZip(Path("inner.uniform"), { { "Music/b.mp3", zeros } });
    crv::misc::ZipLimits limits;
    limits.freeBytes = 1 << 20;
    limits.maxRatio = 1;
    crv::misc::ZipBudget budget(limits, wxFileName::GetSize(Path("outer.Corvanta")).GetValue());
    const wxString into = Path("into");
    EXPECT_TRUE(crv::misc::ExtractZip(Path("outer.Corvanta"), into, {}, limits, &budget).complete);
    const crv::misc::ZipExtractResult second = crv::misc::ExtractZip(Path("inner.uniform"), into, {}, limits, &budget);
    EXPECT_TRUE(second.overLimit);
    EXPECT_FALSE(wxFileName::FileExists(into + "/Music/b.mp3"));
    // Each on its own budget, both unpack.
    EXPECT_TRUE(crv::misc::ExtractZip(Path("inner.uniform"), into, {}, limits).complete);
}

// An archive of more entries than any show brings is refused by the check, naming the cap, before any is written
// (each written file is flushed on its own: 99,000 empty entries held an import for minutes).
TEST_F(ShowArchiveTest, AnArchiveOfTooManyEntriesIsRefusedBeforeAnyIsWritten)
{
    std::vector<std::pair<wxString, std::string>> entries;
    for (size_t i = 0; i <= crv::misc::ZipLimits().maxEntries; ++i)
        entries.emplace_back(wxString::Format("Music/%zu.mp3", i), std::string());
    WriteZip(Path("many.Corvanta"), entries);
    const crv::misc::ZipCheckResult check = crv::misc::CheckZip(Path("many.Corvanta"), "uniform");
    EXPECT_TRUE(check.overLimit);
    EXPECT_EQ(check.limitReason, "the archive has more than 10,000 entries");
    const ShowArchive::ImportResult r = ShowArchive::Import(Path("many.Corvanta"), Docs(), false);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(ShowArchive::ImportFailureText(r).Find("'many.Corvanta' was refused at the entry 'Music/10000.mp3': the "
                                                     "archive has more than 10,000 entries."),
        wxNOT_FOUND)
        << ShowArchive::ImportFailureText(r);
    EXPECT_FALSE(wxDir::Exists(Doc("Music")));
}

namespace {

// Every path under folder (hidden ones too) with its bytes, folders as "<folder>".
std::map<std::string, std::string> FolderContents(const wxString& folder)
{
    std::map<std::string, std::string> contents;
    if (!wxDir::Exists(folder))
        return contents;
    for (const auto& f : std::filesystem::recursive_directory_iterator(folder.ToStdString())) {
        std::ifstream in(f.path(), std::ios::binary);
        contents[f.path().string()]
            = f.is_directory() ? "<folder>" : std::string(std::istreambuf_iterator<char>(in), {});
    }
    return contents;
}

} // namespace

// An import that takes more than a moment shows its progress; Cancel at any stage (checking, unpacking the
// archive or a package inside it, just before the files are put in place) leaves the documents folder as it
// was, and the user is told nothing was imported. Uncancelled, the same archive is imported whole.
TEST_F(ShowArchiveTest, ACancelledImportLeavesTheDocumentsFolderAsItWas)
{
    std::vector<std::pair<wxString, std::string>> packageEntries = { { "Uniforms/James/coat.uni", "new uni" } };
    for (int i = 0; i < 20; ++i)
        packageEntries.emplace_back(wxString::Format("Uniforms/James/coat/%02d.png", i), "png");
    WriteZip(Path("coat.uniform"), packageEntries);
    std::vector<std::pair<wxString, std::string>> entries = { { "Drills/old.txt", "new" } };
    for (int i = 0; i < 200; ++i)
        entries.emplace_back(wxString::Format("Props/many/%03d.txt", i), std::to_string(i));
    entries.emplace_back("Uniforms/James/coat.uniform", ReadBytes(Path("coat.uniform")));
    const wxString archive = Path("many.Corvanta");
    WriteZip(archive, entries);
    WriteBytes(Doc("Drills/old.txt"), "old");
    const auto before = FolderContents(Docs());
    SteadyClock::Manual clock;
    clock.AdvanceOnEachReading(std::chrono::milliseconds(10));

    struct Case {
        const char* what;
        std::function<bool(size_t, size_t, const wxString&)> cancel;
    };
    const Case cases[] = {
        { "while checking", [](size_t, size_t, const wxString& m) { return m.StartsWith("Checking"); } },
        { "while unpacking",
            [](size_t done, size_t, const wxString& m) { return m.StartsWith("Unpacking") && done > 100; } },
        { "in the package",
            [](size_t done, size_t, const wxString& m) { return m.StartsWith("Unpacking") && done > 202; } },
        { "before the files are put in place",
            [](size_t, size_t, const wxString& m) { return m.StartsWith("Writing"); } },
    };
    for (const Case& c : cases) {
        dialogs.progressTitles.clear();
        dialogs.cancelProgress = c.cancel;
        const ShowArchive::ImportResult r = ShowArchive::Import(archive, Docs(), false);
        EXPECT_TRUE(r.cancelled) << c.what;
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_TRUE(r.written.empty()) << c.what;
        EXPECT_EQ(
            ShowArchive::ImportFailureText(r), "The import was cancelled: nothing was imported from the show archive.")
            << c.what;
        EXPECT_EQ(dialogs.progressTitles.size(), 1u) << c.what;
        EXPECT_EQ(FolderContents(Docs()), before) << c.what;
    }

    dialogs.cancelProgress = nullptr;
    dialogs.progressUpdates.clear();
    const ShowArchive::ImportResult r = ShowArchive::Import(archive, Docs(), false);
    ASSERT_TRUE(r.ok) << r.problem;
    EXPECT_EQ(r.written.size(), 1u + 200u + 21u);
    EXPECT_EQ(ReadBytes(Doc("Drills/old.txt")), "new");
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(ReadBytes(Doc(wxString::Format("Props/many/%03d.txt", i))), std::to_string(i));
    EXPECT_EQ(ReadBytes(Doc("Uniforms/James/coat/19.png")), "png");
    EXPECT_FALSE(wxFileName::FileExists(Doc("Uniforms/James/coat.uniform"))) << "the package is not kept";
    for (const auto& [path, bytes] : FolderContents(Docs()))
        EXPECT_EQ(path.find(crv::misc::SafeSave::TempMarker()), std::string::npos) << "a temporary file is left";
    ASSERT_FALSE(dialogs.progressUpdates.empty());
    EXPECT_TRUE(dialogs.progressUpdates.back().EndsWith("Writing the files to the disk..."));
}
