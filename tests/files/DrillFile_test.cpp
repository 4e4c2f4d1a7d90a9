// The drill file: writing and reading the whole document, the older layouts, version gating, clean-up after
// reading, and what hostile or unwritable files do.

#include "FilesFixture.h"

#include "equipment/Prop.h"
#include "files/DrillDocument.h"
#include "files/DrillFiles.h"
#include "files/IsolatedReader.h"
#include "files/ShowFile.h"
#include "foundation/ArchiveTypes.h"

#include <boost/archive/text_oarchive.hpp>

#include <wx/dir.h>

#include <functional>

using namespace filestest;

namespace {

class DrillFile : public FilesFixture { };

// A drill file of an older class version, written the way that version laid it out: a document object of that
// class version (so the archive numbers its classes as the program's writer does) holding the pieces.
struct Legacy {
    unsigned version = 5;
    int drillVersion = 30;
    bool timelineMusic = false;
};

template <unsigned V> struct LegacyDocument {
    const Legacy* legacy;
    const ProductionSegment* segment;
    template <class Archive> void serialize(Archive& ar, const unsigned int /*version*/)
    {
        const Legacy& l = *legacy;
        if (V >= 5)
            ar << l.drillVersion;
        const float format = 0.9f;
        ar << format;
        if (V >= 1)
            ar << *segment;
        PerformerListSingleton::GetInstance().SaveToArchive(ar);
        if (V >= 1) {
            const wxString none = "NONE";
            ar << none;
            if (V >= 4) {
                const Gui& gui = *Gui::GetInstance();
                ar << gui;
            }
        }
        if (onBetween)
            onBetween();
        DrillSetListSingleton::GetInstance().SaveToArchive(ar);
        crv::ports::Timeline().SaveTimeline(ar);
        if (V < 3) {
            ar << l.timelineMusic;
            if (l.timelineMusic) {
                const wxString music = "/nowhere/song.mp3";
                ar << music;
            }
            const int a = 1000, b = 2000;
            ar << a << b;
        }
    }
    std::function<void()> onBetween;
};

template <unsigned V>
std::string WriteAs(const Legacy& l, const ProductionSegment& segment, std::function<void()> between)
{
    std::ostringstream out;
    {
        boost::archive::text_oarchive ar(out);
        const LegacyDocument<V> document { &l, &segment, std::move(between) };
        ar << document;
    }
    return out.str();
}

std::string WriteLegacy(const Legacy& l, const ProductionSegment& segment, std::function<void()> between = nullptr)
{
    switch (l.version) {
    case 0:
        return WriteAs<0>(l, segment, between);
    case 1:
        return WriteAs<1>(l, segment, between);
    case 2:
        return WriteAs<2>(l, segment, between);
    case 3:
        return WriteAs<3>(l, segment, between);
    case 4:
        return WriteAs<4>(l, segment, between);
    default:
        return WriteAs<5>(l, segment, between);
    }
}

} // namespace

namespace boost::serialization {
template <unsigned V> struct version<LegacyDocument<V>> {
    typedef mpl::int_<V> type;
    typedef mpl::integral_c_tag tag;
    BOOST_STATIC_CONSTANT(int, value = version::type::value);
};
template <unsigned V> struct tracking_level<LegacyDocument<V>> {
    typedef mpl::integral_c_tag tag;
    typedef mpl::int_<track_never> type;
    BOOST_STATIC_CONSTANT(int, value = tracking_level::type::value);
};
} // namespace boost::serialization

TEST_F(DrillFile, RoundTripKeepsEveryRecord)
{
    BuildRichDrill();
    const std::string before = Snapshot();
    const ProductionSegment segment = *show.GetCurrentSegment();
    const float width = Gui::GetInstance()->GetCanvasWidthInFeet();
    ASSERT_TRUE(DrillDocument::WriteFile(Path("rich.drl"), show));

    // Read into a different program state: nothing of the old one may survive.
    PerformerListSingleton::DestroyInstance();
    DrillSetListSingleton::DestroyInstance();
    Gui::DestroyInstance();
    Gui::GetInstance()->InitCanvas();
    Sets().AddNewSet(16, -1, false, true);
    ProductionInfo fresh;
    fresh.Clear();
    const DrillReadResult r = DrillDocument::ReadFile(Path("rich.drl"), fresh);
    ASSERT_TRUE(r.IsOk()) << r.errorText;
    EXPECT_EQ(r.loadFileVersion, 30);
    EXPECT_TRUE(SameRecords(Snapshot(), before));
    EXPECT_EQ(fresh.GetSegmentCount(), 1);
    EXPECT_EQ(*fresh.GetCurrentSegment(), segment);
    EXPECT_EQ(Gui::GetInstance()->GetFieldType(), 419);
    EXPECT_FLOAT_EQ(Gui::GetInstance()->GetCanvasWidthInFeet(), width);
    EXPECT_EQ(P(1)->GetPersonName(), wxString::FromUTF8("Ada Ängström"));
    EXPECT_EQ(Performers().GetGroups().GetGroupMemberCount("Trumpets"), 2);
}

TEST_F(DrillFile, PropsTravelInTheDrill)
{
    BuildRichDrill();
    Prop board(VECTOR3(0.6f, 0.2f, 0.4f), VECTOR3(0.9f, 0.1f, 0.1f));
    P(2)->SetProp(std::make_unique<Prop>(board));
    ASSERT_TRUE(DrillDocument::WriteFile(Path("props.drl"), show));
    PerformerListSingleton::DestroyInstance();
    DrillSetListSingleton::DestroyInstance();
    ProductionInfo fresh;
    fresh.Clear();
    const DrillReadResult r = DrillDocument::ReadFile(Path("props.drl"), fresh);
    ASSERT_TRUE(r.IsOk()) << r.errorText;
    ASSERT_TRUE(P(2)->IsProp());
    const auto* read = dynamic_cast<const Prop*>(P(2)->GetProp());
    ASSERT_NE(read, nullptr);
    EXPECT_FLOAT_EQ(read->GetSize().x, 0.6f);
    EXPECT_FLOAT_EQ(read->GetSize().z, 0.4f);
    EXPECT_FALSE(P(1)->IsProp());
}

TEST_F(DrillFile, NewDrillFileBeginsWithTheDocumentPreamble)
{
    DrillFiles::NewDrill(show);
    const std::string text = DrillDocument::WriteToString(show);
    std::istringstream in(text);
    std::string count, signature, library, tracking, version, drill, format, segTracking, segVersion;
    in >> count >> signature >> library >> tracking >> version >> drill >> format >> segTracking >> segVersion;
    EXPECT_EQ(count + " " + signature, "22 serialization::archive");
    EXPECT_EQ(tracking + " " + version + " " + drill, "0 5 30");
    EXPECT_NEAR(std::stod(format), 0.9, 1e-7);
    EXPECT_EQ(segTracking + " " + segVersion, "0 2");
    EXPECT_NE(text.find(" 4 NONE "), std::string::npos) << "no canvas file: the canvas is embedded";
    EXPECT_NE(text.back(), '\n');
}

TEST_F(DrillFile, CanvasFileIsReferencedNotEmbedded)
{
    BuildDrill(2, 2);
    const wxString canvas = Path("field.cnv");
    ASSERT_TRUE(Gui::GetInstance()->SaveCanvas(std::string(canvas.fn_str())));
    const std::string withFile = DrillDocument::WriteToString(show);
    Gui::GetInstance()->SetCanvasName("NONE");
    const std::string embedded = DrillDocument::WriteToString(show);
    EXPECT_NE(withFile.find(std::string(canvas.fn_str())), std::string::npos);
    EXPECT_LT(withFile.size() + 100, embedded.size());

    Gui::GetInstance()->SetFieldSize(300.0f, -1.0f);
    WriteBytes(Path("a.drl"), withFile);
    ProductionInfo read;
    ASSERT_TRUE(DrillDocument::ReadFile(Path("a.drl"), read).IsOk());
    EXPECT_FLOAT_EQ(Gui::GetInstance()->GetCanvasWidthInFeet(), 360.0f) << "the canvas file was loaded";
}

TEST_F(DrillFile, OlderLayoutsLoad)
{
    BuildRichDrill();
    const std::string before = Snapshot();
    ProductionSegment segment;
    segment.SetTitle("Old Opener");
    struct Case {
        Legacy legacy;
        int loadVersion;
        bool segmentRead;
        bool canvasRead;
    };
    const Case cases[] = {
        { { 5 }, 30, true, true },
        { { 4 }, 0, true, true },
        { { 3 }, 0, true, false },
        { { 2, 30, true }, 0, true, false },
        { { 1 }, 0, true, false },
        { { 0, 30, true }, 0, false, false },
    };
    for (const Case& c : cases) {
        Gui::GetInstance()->SetFieldType(419, false);
        Gui::GetInstance()->SetFieldSize(200.0f, 120.0f);
        const std::string file = WriteLegacy(c.legacy, segment);
        Gui::GetInstance()->SetFieldSize(250.0f, -1.0f);
        ProductionInfo read;
        read.Clear();
        const DrillReadResult r = DrillDocument::ReadString(file, read);
        ASSERT_TRUE(r.IsOk()) << "version " << c.legacy.version << ": " << r.errorText;
        EXPECT_EQ(r.loadFileVersion, c.loadVersion) << c.legacy.version;
        EXPECT_TRUE(SameRecords(Snapshot(), before)) << c.legacy.version;
        EXPECT_EQ(read.GetSegmentCount(), c.segmentRead ? 1 : 0) << c.legacy.version;
        EXPECT_FLOAT_EQ(Gui::GetInstance()->GetCanvasWidthInFeet(), c.canvasRead ? 200.0f : 250.0f) << c.legacy.version;
    }
}

TEST_F(DrillFile, NewerDrillVersionStopsAfterTheVersion)
{
    BuildDrill(3, 2);
    const std::string before = Snapshot();
    Legacy newer;
    newer.drillVersion = 31;
    const std::string file = WriteLegacy(newer, ProductionSegment());
    PerformerListSingleton::DestroyInstance();
    const DrillReadResult r = DrillDocument::ReadString(file, show);
    EXPECT_EQ(r.status, DrillReadResult::NewerVersion);
    EXPECT_EQ(r.loadFileVersion, 31);
    EXPECT_TRUE(r.message.Contains("newer version of Corvanta"));
    EXPECT_EQ(Performers().GetPerformerCount(), 0) << "nothing after the drill version was read";

    WriteBytes(Path("new.drl"), file);
    ProductionSegment segment;
    segment.SetTitle("untouched");
    EXPECT_FALSE(DrillDocument::ReadSegment(Path("new.drl"), segment));
    EXPECT_EQ(segment.GetTitle(), "untouched");
    (void)before;
}

TEST_F(DrillFile, ReadSegmentTakesOnlyTheStoredProduction)
{
    BuildRichDrill();
    ASSERT_TRUE(DrillDocument::WriteFile(Path("s.drl"), show));
    DrillSetListSingleton::DestroyInstance();
    ProductionSegment segment;
    ASSERT_TRUE(DrillDocument::ReadSegment(Path("s.drl"), segment));
    EXPECT_EQ(segment, *show.GetCurrentSegment());
    EXPECT_EQ(Sets().GetNumberOfSets(), 0) << "the drill itself is not read";

    WriteBytes(Path("v0.drl"), WriteLegacy({ 0 }, ProductionSegment()));
    segment.SetTitle("kept");
    EXPECT_TRUE(DrillDocument::ReadSegment(Path("v0.drl"), segment));
    EXPECT_EQ(segment.GetTitle(), "kept");
    EXPECT_FALSE(DrillDocument::ReadSegment(Path("missing.drl"), segment));
    EXPECT_EQ(log.Count("DrillFrame::LoadProduction EXCEPTION CAUGHT WHILE LOADING", wxLOG_Error), 1);
}

// A drill whose segment is crafted (its title asks for 100 GB, is cut off, or its rehearsal mark is no letter) is
// refused, read in the child or, with isolation off, here; lengths are checked before anything is allocated.
TEST_F(DrillFile, ReadSegmentRefusesACraftedSegment)
{
    std::string huge;
    ASSERT_TRUE(crv::misc::ReadFileBytes(
        wxString::FromUTF8(crvtest::SourceDir() + "/tests/fixtures/files/segment-huge-title.drl"), huge));
    const size_t title = huge.find("99999999999 Best Drill Ever 0  0  0  0  0  1 65 ");
    ASSERT_NE(title, std::string::npos);
    std::string badLetter = huge;
    badLetter.replace(title, 48, "15 Best Drill Ever 0  0  0  0  0  1 7 ");
    WriteBytes(Path("huge.drl"), huge);
    WriteBytes(Path("cut.drl"), huge.substr(0, title) + "40 Best Drill");
    WriteBytes(Path("letter.drl"), badLetter);
    const char* const archiveError = "DrillFrame::LoadProduction EXCEPTION CAUGHT WHILE LOADING";
    const char* const otherError = "DrillFrame::LoadProduction An unknown Error occurred";
    const std::pair<const char*, const char*> cases[]
        = { { "huge.drl", archiveError }, { "cut.drl", archiveError }, { "letter.drl", otherError } };
    const bool wasEnabled = crv::IsolatedReader::IsEnabled();
    for (const bool isolated : { true, false }) {
        crv::IsolatedReader::SetEnabled(isolated);
        for (const auto& [name, error] : cases) {
            ProductionSegment segment;
            segment.SetTitle("untouched");
            const int errors = log.Count(error, wxLOG_Error);
            EXPECT_FALSE(DrillDocument::ReadSegment(Path(name), segment)) << name << " isolated " << isolated;
            EXPECT_EQ(segment.GetTitle(), "untouched");
            EXPECT_EQ(log.Count(error, wxLOG_Error), errors + 1) << name << " isolated " << isolated;
        }
    }
    crv::IsolatedReader::SetEnabled(wasEnabled);
}

TEST_F(DrillFile, OrphanedSetDataIsDroppedAndFormsRenamed)
{
    BuildDrill(2, 12);
    auto* pod = dynamic_cast<FormPod*>(Sets().GetSubset(2, 0)->GetForms());
    ASSERT_NE(pod, nullptr);
    auto line = std::make_shared<FormLine>();
    line->SetName("Form 7 Set 9 Subset 4");
    pod->AddForm(line);
    // Performers written with 12 sets, the set list with 10.
    const std::string text = WriteLegacy({ 5 }, ProductionSegment(), [] {
        Sets().DeleteSet(12);
        Sets().DeleteSet(11);
    });
    const DrillReadResult r = DrillDocument::ReadString(text, show);
    ASSERT_TRUE(r.IsOk()) << r.errorText;
    EXPECT_EQ(Sets().GetNumberOfSets(), 10);
    EXPECT_EQ(P(1)->GetSetData(11), nullptr);
    EXPECT_NE(P(1)->GetSetData(10), nullptr);
    EXPECT_EQ(log.Count("Checking Orphaned Sets for performer: 1, "), 1);
    const auto* readPod = dynamic_cast<FormPod*>(Sets().GetSubset(2, 0)->GetForms());
    ASSERT_EQ(readPod->GetNumberOfForms(), 1);
    EXPECT_TRUE(wxString(readPod->GetFormAt(0)->GetName()).EndsWith("Set 2 Subset 0"));
}

TEST_F(DrillFile, HostileFilesGiveTheLoadErrorAndLeaveTheFileAlone)
{
    BuildRichDrill();
    const std::string good = DrillDocument::WriteToString(show);
    struct Case {
        const char* name;
        std::string bytes;
        DrillReadResult::Status status;
    };
    const Case cases[] = {
        { "empty", "", DrillReadResult::ArchiveError },
        { "garbage", "this is not a drill file at all", DrillReadResult::ArchiveError },
        { "header only", "22 serialization::archive 18", DrillReadResult::ArchiveError },
        { "newer library", "22 serialization::archive 99 0 5 30", DrillReadResult::ArchiveError },
        { "newer document", "22 serialization::archive 18 0 6 30", DrillReadResult::ArchiveError },
        { "cut in the performers", good.substr(0, good.size() / 3), DrillReadResult::ArchiveError },
        { "cut near the end", good.substr(0, good.size() - 3), DrillReadResult::ArchiveError },
    };
    for (const Case& c : cases) {
        WriteBytes(Path("bad.drl"), c.bytes);
        ProductionInfo read;
        const DrillReadResult r = DrillDocument::ReadFile(Path("bad.drl"), read);
        EXPECT_FALSE(r.IsOk()) << c.name;
        EXPECT_TRUE(r.message.StartsWith("An Error occurred while trying to load this file")
            || r.message.StartsWith("An unknown Error occurred while trying to load this file"))
            << c.name << ": " << r.message;
        if (r.status == DrillReadResult::ArchiveError)
            EXPECT_TRUE(r.message.Contains("\nError code ")) << c.name;
        EXPECT_EQ(ReadBytes(Path("bad.drl")), c.bytes) << c.name;
    }
    EXPECT_EQ(DrillDocument::ReadFile(Path("none.drl"), show).status, DrillReadResult::ArchiveError);
}

TEST_F(DrillFile, FailedWriteKeepsTheOldFile)
{
    BuildDrill(2, 2);
    WriteBytes(Path("keep.drl"), "old content");
    wxString error;
    wxFileName::Mkdir(Path("a folder.drl"));
    EXPECT_FALSE(DrillDocument::WriteFile(Path("a folder.drl"), show, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(log.Count("DrillFrame::SaveDrl caught exception!", wxLOG_Error), 1);
    ASSERT_TRUE(DrillDocument::WriteFile(Path("keep.drl"), show));
    EXPECT_NE(ReadBytes(Path("keep.drl")), "old content");
    wxDir dir(m_folder);
    wxString name;
    int files = 0;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES); more; more = dir.GetNext(&name))
        ++files;
    EXPECT_EQ(files, 1) << "no temporary file left behind";
    EXPECT_TRUE(wxFileName::DirExists(Path("a folder.drl")));
}

// A drill whose canvas file is damaged opens with the default canvas; the canvas file is read outside this
// process, so a crafted one harms nothing here.
TEST_F(DrillFile, DamagedCanvasFileGivesTheDefaultCanvas)
{
    BuildRichDrill();
    ASSERT_TRUE(Gui::GetInstance()->SaveCanvas(std::string(Path("field.cnv").fn_str())));
    ASSERT_NE(Gui::GetInstance()->GetFieldType(), FIELD_COLLEGE);
    ASSERT_TRUE(DrillDocument::WriteFile(Path("canvas.drl"), show));
    WriteBytes(Path("field.cnv"), "99999999999 serialization::archive 18 0 10 2 1.8e+01");

    ProductionInfo fresh;
    fresh.Clear();
    const DrillReadResult r = DrillDocument::ReadFile(Path("canvas.drl"), fresh);
    ASSERT_TRUE(r.IsOk()) << r.errorText;
    EXPECT_EQ(Gui::GetInstance()->GetFieldType(), FIELD_COLLEGE);
    EXPECT_EQ(Gui::GetInstance()->GetCanvasName(), "NONE");
    EXPECT_EQ(P(1)->GetPersonName(), wxString::FromUTF8("Ada Ängström")) << "the drill itself is read";
}

// A text box of the older record, which kept only a font description: the reading process, which has no display,
// opens it, with the record's face at the default box size.
TEST_F(DrillFile, AnOlderTextBoxOpensThroughTheReader)
{
    BuildRichDrill();
    DrillTextCtrlObj box(true);
    box.SetCorners(VECTOR2(1, 1), VECTOR2(4, 3));
    box.SetText("Halftime");
    wxFont font;
    ASSERT_TRUE(crv::misc::FontFromArchiveString(font, "Sans Bold 20"));
    box.SetFont(font);
    Sets().GetSubset(1, 0)->AddTextCtrl(box);
    std::string bytes = DrillDocument::WriteToString(show);
    // The list of one box, its item and class version 2, then the font's description; version 1 read the same
    // description its own way.
    const std::string current = "1 2 0 2 12 Sans Bold 20";
    const size_t record = bytes.find(current);
    ASSERT_NE(record, std::string::npos) << "the text box record's layout changed";
    bytes.replace(record, current.size(), "1 1 0 1 12 Sans Bold 20");

    ASSERT_TRUE(crv::IsolatedReader::IsEnabled());
    PerformerListSingleton::DestroyInstance();
    DrillSetListSingleton::DestroyInstance();
    ProductionInfo fresh;
    const DrillReadResult r = DrillDocument::ReadString(bytes, fresh);
    ASSERT_TRUE(r.IsOk()) << r.errorText;
    const auto& boxes = Sets().GetSubset(1, 0)->GetTextCtrlList();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes.front().GetText(), "Halftime");
    EXPECT_EQ(boxes.front().GetFont().GetFaceName(), "Sans");
    EXPECT_EQ(boxes.front().GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(boxes.front().GetFont().GetPointSize(), 9);
}
