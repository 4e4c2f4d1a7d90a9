// Drum-set packages and the drum-set list: what is written, read, refused and rolled back.

#include "EquipmentTestSupport.h"
#include "equipment/DefaultPackages.h"
#include "equipment/DrumSet.h"
#include "equipment/DrumSetSingleton.h"
#include "equipment/EquipmentGL.h"
#include "foundation/MiscPaths.h"
#include "support/SaveFaultTable.h"

using namespace eqtest;

namespace {

class DrumSetTest : public ScratchTest {
protected:
    void SetUp() override
    {
        ScratchTest::SetUp();
        wxImage::AddHandler(new wxJPEGHandler);
        WriteImage("bitmaps/Equipment/TDrumAlpha.tga", 4, 4, 77, 0, 0, wxBITMAP_TYPE_TGA);
        WriteImage("bitmaps/Equipment/Banner.jpg", 100, 40, 0, 0, 200, wxBITMAP_TYPE_JPEG);
        drums = crv::misc::GetDrumsDir(true);
        if (wxDir::Exists(drums))
            wxFileName::Rmdir(drums, wxPATH_RMDIR_RECURSIVE);
        wxFileName::Mkdir(drums, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        DrumSetSingleton::DestroyInstance();
    }
    void TearDown() override
    {
        DrumSetSingleton::DestroyInstance();
        ScratchTest::TearDown();
    }
    wxString DefaultPackage()
    {
        EXPECT_TRUE(crv::WriteDefaultDrumSetPackage(dir));
        return dir + "DefaultDrumSet.drum";
    }
    // A package from hand-made entries, with drums that load unless told otherwise.
    wxString HandPackage(const wxString& file, const Entries& entries)
    {
        WriteBytes(file, ZipBytes(entries));
        return file;
    }
    wxString drums;
};

} // namespace

TEST_F(DrumSetTest, DefaultPackageHasItsEntriesAndLoadsFully)
{
    const wxString file = DefaultPackage();
    EXPECT_EQ(EntryNames(file),
        (std::vector<std::string> {
            "DrumSet.drm", "Snare.zip", "Tenor.zip", "Bass.zip", "Cymbals.zip", "Banner.png" }));
    Unloading<DrumSet> profile;
    ASSERT_TRUE(profile.LoadProfile(wxFileName(file)));
    EXPECT_EQ(profile.GetName(), "Tarn Blue");
    EXPECT_TRUE(profile.IsValid());
    EXPECT_FALSE(profile.IsLoaded());
    EXPECT_TRUE(profile.IsEditable());
    EXPECT_EQ(hooks.Registered("James"), 0);

    Unloading<DrumSet> set;
    ASSERT_TRUE(set.LoadDrumSet(wxFileName(file), true));
    EXPECT_TRUE(set.IsLoaded());
    EXPECT_EQ(hooks.Registered("James"), 4);
    EXPECT_EQ(set.GetBanner().GetWidth(), 512);
    Drum* tenor = set.GetDrum(1802);
    ASSERT_NE(tenor, nullptr);
    EXPECT_EQ(tenor->GetCoreMaterial()->getMapCount(), 2);
    EXPECT_EQ(crv::misc::CountMapCells(tenor->GetCoreMaterial().get()), 2);
    EXPECT_EQ(set.GetDrum(1801)->GetImage().GetWidth(), 512);

    // Loading again replaces the registration instead of adding a second one.
    ASSERT_TRUE(set.LoadDrumSet(wxFileName(file), false));
    EXPECT_EQ(hooks.Registered("James"), 4);
    EXPECT_FALSE(set.GetDrum(1801)->GetImage().IsOk());

    EXPECT_TRUE(set.Unload());
    EXPECT_EQ(hooks.Registered("James"), 0);
    EXPECT_FALSE(set.IsValid());
    EXPECT_FALSE(set.Unload());
}

TEST_F(DrumSetTest, SavedSetReadsBackAndKeepsItsLock)
{
    Unloading<DrumSet> set;
    ASSERT_TRUE(set.LoadDrumSet(wxFileName(DefaultPackage()), true));
    set.SetName("Copy");
    set.SetCreator("me");
    set.SetEditable(false);
    ASSERT_TRUE(set.SaveDrumSet());
    const wxString saved = drums + "Copy.drum";
    EXPECT_EQ(EntryNames(saved).size(), 6u);

    Unloading<DrumSet> back;
    ASSERT_TRUE(back.LoadProfile(wxFileName(saved)));
    EXPECT_EQ(back.GetName(), "Copy");
    EXPECT_EQ(back.GetCreator(), "me");
    EXPECT_FALSE(back.IsEditable());
}

TEST_F(DrumSetTest, EditableRules)
{
    const struct {
        const char* what;
        std::string header;
        bool editable;
    } cases[] = {
        { "false locks", DrumSetHeader("A", "<EDITABLE>false</EDITABLE>"), false },
        { "0 locks", DrumSetHeader("A", "<EDITABLE>0</EDITABLE>"), false },
        { "other case stays editable", DrumSetHeader("A", "<EDITABLE>False</EDITABLE>"), true },
        { "blank around stays editable", DrumSetHeader("A", "<EDITABLE> false</EDITABLE>"), true },
        { "1 is editable", DrumSetHeader("A", "<EDITABLE>1</EDITABLE>"), true },
        { "an attribute is not the element", "<DRUMSET NAME=\"A\" EDITABLE=\"false\"></DRUMSET>", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const wxString file = HandPackage(dir + "e.drum", { { "DrumSet.drm", c.header } });
        Unloading<DrumSet> set;
        ASSERT_TRUE(set.LoadProfile(wxFileName(file)));
        EXPECT_TRUE(set.IsValid());
        EXPECT_EQ(set.IsEditable(), c.editable);
    }
}

TEST_F(DrumSetTest, ProfileReadsOnlyUpToTheHeader)
{
    // The bass archive after the header is broken; the header read never opens it.
    Unloading<DrumSet> set;
    ASSERT_TRUE(set.LoadProfile(wxFileName(HandPackage(dir + "a.drum",
        { { "Snare.zip", DrumZip() }, { "DrumSet.drm", DrumSetHeader("Tarn Blue") }, { "Bass.zip", "junk" } }))));
    EXPECT_EQ(set.GetName(), "Tarn Blue");
    EXPECT_EQ(set.GetCreator(), "x");

    Unloading<DrumSet> none;
    EXPECT_TRUE(none.LoadProfile(wxFileName(HandPackage(dir + "b.drum", { { "Snare.zip", DrumZip() } }))));
    EXPECT_FALSE(none.IsValid());
    EXPECT_EQ(none.GetFileName().GetFullName(), "b.drum");
}

TEST_F(DrumSetTest, FailedLoadIsRolledBack)
{
    const wxString file = HandPackage(dir + "bad.drum",
        { { "DrumSet.drm", DrumSetHeader("Broken") }, { "Snare.zip", DrumZip() }, { "Tenor.zip", DrumZip(false, true) },
            { "Bass.zip", DrumZip() } });
    Unloading<DrumSet> set;
    set.SetName("Before");
    EXPECT_FALSE(set.LoadDrumSet(wxFileName(file), true));
    EXPECT_FALSE(set.IsLoaded());
    EXPECT_EQ(set.GetName(), "Before");
    EXPECT_EQ(hooks.Registered("James"), 0);
}

TEST_F(DrumSetTest, TextureBeforeMaterialStillDressesTheDrum)
{
    const wxString file = HandPackage(
        dir + "order.drum", { { "DrumSet.drm", DrumSetHeader("Order") }, { "Snare.zip", DrumZip(true) } });
    Unloading<DrumSet> set;
    ASSERT_TRUE(set.LoadDrumSet(wxFileName(file), true));
    Drum* snare = set.GetDrum("Snare");
    EXPECT_GE(snare->GetMaterialId(), 0);
    EXPECT_EQ(crv::misc::CountMapCells(snare->GetCoreMaterial().get()), 1);
    // No banner in the package: the fallback picture, at 512 x 256.
    EXPECT_EQ(set.GetBanner().GetWidth(), 512);
    EXPECT_EQ(set.GetBanner().GetHeight(), 256);
}

TEST_F(DrumSetTest, WithoutMusicianModelTheLoadFails)
{
    ports.Default(crv::ports::Models().HasModelGroup);
    ports.Default(crv::ports::Models().GetCoreModel);
    Unloading<DrumSet> set;
    EXPECT_FALSE(set.LoadDrumSet(wxFileName(DefaultPackage()), false));
    EXPECT_FALSE(set.IsLoaded());
}

TEST_F(DrumSetTest, FailedSaveLeavesTheOldPackage)
{
    const wxString file = DefaultPackage();
    const std::string before = ReadBytes(file);

    Unloading<DrumSet> noImages; // loaded without images: its drums have nothing to write
    ASSERT_TRUE(noImages.LoadDrumSet(wxFileName(file), false));
    noImages.SetBanner(wxImage(4, 4));
    EXPECT_FALSE(noImages.SaveDrumSet(wxFileName(file)));
    EXPECT_EQ(ReadBytes(file), before);

    Unloading<DrumSet> noBanner;
    EXPECT_FALSE(noBanner.SaveDrumSet(wxFileName(file)));
    EXPECT_EQ(ReadBytes(file), before);
    wxArrayString left;
    wxDir::GetAllFiles(dir, &left, "*", wxDIR_FILES | wxDIR_HIDDEN);
    for (const wxString& f : left)
        EXPECT_FALSE(f.Contains("DefaultDrumSet_")) << "temporary file left: " << f;
}

TEST_F(DrumSetTest, DiskFailuresKeepTheOldPackage)
{
    const wxString file = DefaultPackage();
    Unloading<DrumSet> set;
    ASSERT_TRUE(set.LoadDrumSet(wxFileName(file), true));
    set.SetCreator("someone else");
    crvtest::ExpectFailedSavesKeepOldFile(
        file, [&] { return set.SaveDrumSet(wxFileName(file)); },
        [](const wxString& f) { return Unloading<DrumSet>().LoadDrumSet(wxFileName(f), true); });
}

TEST_F(DrumSetTest, HostileNamesAndArchivesAreRefused)
{
    Unloading<DrumSet> set;
    ASSERT_TRUE(set.LoadDrumSet(wxFileName(DefaultPackage()), true));
    for (const char* name : { "../escape", "sub/name", "/tmp/abs", "..", "" }) {
        SCOPED_TRACE(name);
        set.SetName(name);
        EXPECT_FALSE(set.SaveDrumSet());
    }
    EXPECT_FALSE(wxFileExists(crv::misc::GetCrvDocumentsDir(true) + "escape.drum"));

    // Entries with escaping names are only compared, never written anywhere.
    const wxString slip = HandPackage(dir + "slip.drum",
        { { "../../evil.txt", "x" }, { "DrumSet.drm", DrumSetHeader("Slip") }, { "/abs.txt", "y" } });
    Unloading<DrumSet> s;
    EXPECT_TRUE(s.LoadProfile(wxFileName(slip)));
    EXPECT_EQ(s.GetName(), "Slip");
    EXPECT_FALSE(wxFileExists(dir + "../../evil.txt"));

    // A truncated package is not read as a profile.
    const std::string whole = ReadBytes(DefaultPackage());
    WriteBytes(dir + "cut.drum", whole.substr(0, whole.size() / 3));
    Unloading<DrumSet> cut;
    cut.LoadProfile(wxFileName(dir + "cut.drum"));
    Unloading<DrumSet> cutFull;
    EXPECT_FALSE(cutFull.LoadDrumSet(wxFileName(dir + "cut.drum"), false));
    EXPECT_EQ(hooks.Registered("James"), 4); // only the first set's drums
}

TEST_F(DrumSetTest, DrumLookups)
{
    Unloading<DrumSet> set;
    const struct {
        int code;
        const char* type; // nullptr: none
    } cases[] = { { 1801, "Snare" }, { 1802, "Tenor" }, { 1810, "Bass" }, { 1813, "Bass" }, { 1817, "Bass" },
        { 1820, "Cymbals" }, { 1803, nullptr }, { 1818, nullptr }, { 2001, nullptr } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        Drum* drum = set.GetDrum(c.code);
        EXPECT_EQ(drum ? drum->GetType() : wxString("none"), c.type ? wxString(c.type) : wxString("none"));
    }
    EXPECT_EQ(set.GetDrum("snare"), nullptr);
    EXPECT_FALSE(set.LoadTexture(dir + "none.png", 1803));
}

TEST_F(DrumSetTest, ListScansHeadersOnlyAndSkipsDuplicates)
{
    const std::string package = ReadBytes(DefaultPackage());
    WriteBytes(drums + "a.drum", package);
    WriteBytes(drums + "b.drum", package); // the same name again
    WriteBytes(drums + "c.DRUM", package); // capitals: passed over
    WriteBytes(drums + "d.drum", ZipBytes({ { "Snare.zip", DrumZip() } })); // no header
    WriteBytes(drums + "e.drum", ZipBytes({ { "DrumSet.drm", DrumSetHeader("Other") } }));

    DrumSetSingleton* list = DrumSetSingleton::GetInstance();
    ASSERT_EQ(list->GetCount(), 2);
    EXPECT_EQ(hooks.Registered("James"), 0); // scanning loads nothing
    EXPECT_EQ(list->GetDefaultDrumSet()->GetName(), "Tarn Blue");
    EXPECT_EQ(list->GetDrumSetAt(-1), nullptr);
    EXPECT_EQ(list->GetDrumSetAt(2), nullptr);
    EXPECT_EQ(list->FindDrumSetProfile("tarn blue"), nullptr);

    DrumSet* tarn = list->GetDrumSetByName("Tarn Blue");
    ASSERT_NE(tarn, nullptr);
    EXPECT_TRUE(tarn->IsLoaded());
    EXPECT_EQ(hooks.Registered("James"), 4);
    EXPECT_EQ(list->GetDrumSetByName("Tarn Blue"), tarn);
    EXPECT_EQ(hooks.Registered("James"), 4);

    list->LoadDrumSetProfiles(); // a rescan of the unchanged folder adds nothing
    EXPECT_EQ(list->GetCount(), 2);

    list->DeleteDrumSet("Tarn Blue");
    EXPECT_EQ(list->GetCount(), 1);
    EXPECT_EQ(hooks.Registered("James"), 0);
    EXPECT_EQ(list->GetDefaultDrumSet()->GetName(), "Other");
    // "Other" has no drums: loading it succeeds with nothing registered.
    EXPECT_NE(list->GetDrumSetByName("Other"), nullptr);
}

TEST_F(DrumSetTest, EmptyFolderHasNoDefault)
{
    EXPECT_EQ(DrumSetSingleton::GetInstance()->GetDefaultDrumSet(), nullptr);
    EXPECT_EQ(DrumSetSingleton::GetInstance()->GetDefaultLoadedDrumSet(), nullptr);
}
