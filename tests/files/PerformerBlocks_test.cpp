// A drill large enough that its performers' set data is written and read on several threads: it reads back as
// it was written, directly and through the reading child, and a damaged block anywhere (the performers read
// here or on a job's thread) gives the load error and leaves the drill that was open as it was. The reading
// child names each block where it lies in the file, and only a block that is not plain records is read elsewhere.

#include "FilesFixture.h"

#include "files/DrillDocument.h"
#include "files/DrillDocumentStream.h"
#include "files/IsolatedReader.h"
#include "foundation/ArchiveBlock.h"
#include "foundation/Bezier.h"
#include "foundation/PlainRecords.h"
#include "model/PerformerBlocks.h"
#include "motion/CEAnimation.h"
#include "motion/CEInstrumentPose.h"
#include "motion/MOBezier.h"
#include "motion/MOMulti.h"

#include <cctype>
#include <optional>
#include <sstream>

using namespace filestest;

namespace {

class PerformerBlocks : public FilesFixture {
protected:
    void TearDown() override
    {
        crv::IsolatedReader::SetEnabled(true);
        FilesFixture::TearDown();
    }

    // A chain of a straight path and a chain: the one path whose record is not plain fields.
    static std::shared_ptr<MOMulti> Chain()
    {
        auto chain = std::make_shared<MOMulti>();
        auto first = std::make_unique<MOBezier>();
        first->SetEndPoint(VECTOR3(4.0f, 2.0f, 0.0f));
        first->SetPercentOfSet(0.5f);
        chain->AddPart(std::move(first));
        auto inner = std::make_unique<MOMulti>();
        inner->AddPart(std::make_unique<MORotate>());
        chain->AddPart(std::move(inner));
        return chain;
    }

    // Past the size at which blocks are read on jobs, with paths, count events and a chain of paths early (read
    // here) and late (read on a job).
    void BuildLargeDrill()
    {
        BuildDrill(40, 60);
        ASSERT_GE(40L * 60L, crv::PerformerBlocks::kParallelFrom);
        for (int n : { 2, 38 }) {
            auto* motion = dynamic_cast<MotionControl*>(P(n)->GetSetData(5)->GetMotionControl());
            ASSERT_NE(motion, nullptr);
            motion->SetMOForSubset(std::make_shared<MORotate>(), 0);
            auto* chained = dynamic_cast<MotionControl*>(P(n)->GetSetData(9)->GetMotionControl());
            ASSERT_NE(chained, nullptr);
            chained->SetMOForSubset(Chain(), 0);
            auto* events = dynamic_cast<PerformerCountEvents*>(P(n)->GetSetData(7)->GetCountEvents());
            ASSERT_NE(events, nullptr);
            events->GetCountControl().SetEventAt(2, std::make_unique<CEAngleUpperBody>(90.0f, FacingType::side2, 1.0f));
            events->GetCountControl().SetEventAt(3, std::make_unique<CEUniformChange>("Blue Coat", 0.0f));
        }
        P(38)->SetPersonName("Late Ängström");
        Sets().SetCurrentSetAndCount(6, 0);
        Sets().SetCurrentSetAndCount(1, 0);
    }
};

void ClearDrill()
{
    PerformerListSingleton::DestroyInstance();
    DrillSetListSingleton::DestroyInstance();
}

// Where each performer's block lies in a drill's text: its set count, its length and its first byte.
struct BlockAt {
    size_t setsStart;
    size_t lengthStart;
    size_t textStart;
    size_t length;
};

std::vector<BlockAt> Blocks(const std::string& text)
{
    const std::string signature = "22 serialization::archive ";
    std::vector<BlockAt> blocks;
    for (size_t p = text.find(signature, 1); p != std::string::npos; p = text.find(signature, p + 1)) {
        size_t lengthStart = p - 1;
        while (std::isdigit(static_cast<unsigned char>(text[lengthStart - 1])))
            --lengthStart;
        size_t setsStart = lengthStart - 1;
        while (std::isdigit(static_cast<unsigned char>(text[setsStart - 1])))
            --setsStart;
        blocks.push_back({ setsStart, lengthStart, p, std::stoul(text.substr(lengthStart, p - 1 - lengthStart)) });
    }
    return blocks;
}

// The text with the token at from (up to the next blank) replaced.
std::string ReplaceToken(std::string text, size_t from, const std::string& with)
{
    return text.replace(from, text.find(' ', from) - from, with);
}

// The same, with as many x as the token has characters: the blocks keep their lengths.
std::string CrossOutToken(std::string text, size_t from)
{
    const size_t end = text.find(' ', from);
    return text.replace(from, end - from, std::string(end - from, 'x'));
}

TEST_F(PerformerBlocks, EveryReadGivesTheDrillItWasWrittenFrom)
{
    BuildLargeDrill();
    const std::string records = Snapshot();
    const std::string json = Json(show, false);
    const std::string text = DrillDocument::WriteToString(show);
    ASSERT_EQ(Blocks(text).size(), 40u);
    for (const bool isolated : { false, true }) {
        SCOPED_TRACE(isolated ? "through the reading child" : "directly");
        crv::IsolatedReader::SetEnabled(isolated);
        ClearDrill();
        ProductionInfo read;
        const DrillReadResult r = DrillDocument::ReadString(text, read);
        ASSERT_TRUE(r.IsOk()) << r.errorText;
        EXPECT_TRUE(SameRecords(Snapshot(), records));
        EXPECT_EQ(Json(read, false), json);
        EXPECT_TRUE(SameRecords(DrillDocument::WriteToString(read), text));
    }
}

TEST_F(PerformerBlocks, ADamagedBlockGivesTheLoadErrorAndKeepsTheOpenDrill)
{
    BuildLargeDrill();
    const std::string text = DrillDocument::WriteToString(show);
    const std::vector<BlockAt> blocks = Blocks(text);
    ASSERT_EQ(blocks.size(), 40u);
    const BlockAt early = blocks[1];
    const BlockAt late = blocks[37];
    const BlockAt last = blocks.back();
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        { "a length past the file's end", ReplaceToken(text, last.lengthStart, std::to_string(text.size())) },
        { "more sets than the block holds", ReplaceToken(text, late.setsStart, "61") },
        { "fewer sets than the block holds", ReplaceToken(text, late.setsStart, "59") },
        { "fewer sets than an early block holds", ReplaceToken(text, early.setsStart, "59") },
        { "a record that is not a number", CrossOutToken(text, text.find(' ', late.textStart + 40) + 1) },
        { "a block of another archive library", ReplaceToken(text, late.textStart + 26, "99") },
    };
    for (const bool isolated : { false, true }) {
        crv::IsolatedReader::SetEnabled(isolated);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (isolated ? ", through the reading child" : ", directly"));
            ClearDrill();
            BuildDrill(3, 2);
            const std::string open = Snapshot();
            ProductionInfo read;
            const DrillReadResult r = DrillDocument::ReadString(c.file, read);
            EXPECT_FALSE(r.IsOk());
            EXPECT_FALSE(r.errorText.empty());
            EXPECT_TRUE(SameRecords(Snapshot(), open));
        }
    }
}

// The text with blanks after the records of every block, which a read allows: each block as a reader takes it,
// though this program's writer would not write it so.
std::string WithBlanksInBlocks(std::string text)
{
    const std::vector<BlockAt> blocks = Blocks(text);
    for (auto b = blocks.rbegin(); b != blocks.rend(); ++b) {
        text.insert(b->textStart + b->length, "  ");
        text = ReplaceToken(text, b->lengthStart, std::to_string(b->length + 2));
    }
    return text;
}

std::string BlockText(const std::string& text, const BlockAt& block)
{
    return text.substr(block.textStart, block.length);
}

TEST_F(PerformerBlocks, TheChildNamesEveryBlockInTheFileAndOnlyThoseNotPlainAreReadElsewhere)
{
    BuildLargeDrill();
    const std::string records = Snapshot();
    const std::string file = WithBlanksInBlocks(DrillDocument::WriteToString(show));
    // The program's drill job, in the reader program, as the program runs it.
    const std::optional<std::string> reply = crv::IsolatedReader::Run("drill", file);
    ASSERT_TRUE(reply.has_value());
    const std::vector<BlockAt> blocks = Blocks(file);
    const std::vector<ReferredBlock> named = ReferredBlocks(*reply);
    ASSERT_EQ(named.size(), 40u);
    for (size_t i = 0; i < named.size(); ++i) {
        SCOPED_TRACE("performer " + std::to_string(i + 1));
        EXPECT_EQ(named[i].offset, blocks[i].textStart);
        EXPECT_EQ(named[i].length, blocks[i].length);
        EXPECT_EQ(named[i].sets, 60);
    }

    // The reply read here as the program reads it: only the blocks of performers 2 and 38, which hold a chain in a
    // chain (records of the library's objects), go elsewhere; here that reads them directly.
    ClearDrill();
    std::vector<std::string> elsewhere;
    {
        crv::PerformerBlocks::Referring referring(file, [&elsewhere, &referring](const auto& given, const auto& take) {
            // As the program does once the second child has them: no reference may be read after this.
            referring.DropBytes();
            for (const auto& block : given) {
                elsewhere.emplace_back(block.text);
                Performer read;
                read.ReadSetDataBlock(block.text, block.sets);
                take(read.WriteSetDataBlock());
            }
        });
        // As the program does while its child reads.
        referring.ReadAhead();
        std::istringstream in(reply->substr(reply->find('\n') + 1));
        ProductionInfo drill;
        crv::misc::ReadDrillArchive(in, [&drill](boost::archive::text_iarchive& ar) {
            DrillDocument document(drill);
            ar >> document;
        });
    }
    EXPECT_TRUE(SameRecords(Snapshot(), records));
    ASSERT_EQ(elsewhere.size(), 2u);
    EXPECT_EQ(elsewhere[0], BlockText(file, blocks[1]));
    EXPECT_EQ(elsewhere[1], BlockText(file, blocks[37]));

    // And through the program, the second reading child included, from the bytes and from a file (whose copy
    // here goes once the second child has its blocks).
    WriteBytes(Path("chains.drl"), file);
    for (const bool fromFile : { false, true }) {
        ClearDrill();
        ProductionInfo drill;
        const DrillReadResult r
            = fromFile ? DrillDocument::ReadFile(Path("chains.drl"), drill) : DrillDocument::ReadString(file, drill);
        ASSERT_TRUE(r.IsOk()) << r.errorText;
        EXPECT_TRUE(SameRecords(Snapshot(), records)) << "from a file " << fromFile;
    }
}

// Bytes read in this process without a child's look first: a block that is not plain records only, or that
// would have the library allocate what its bytes claim, is refused by this program's own checks before any of
// it reaches the library's records of objects; a plain block reads as it does otherwise.
TEST_F(PerformerBlocks, AsPlainRecordsOnlyABlockIsReadOrRefusedBeforeTheLibraryTakesItsNumbers)
{
    BuildDrill(4, 10);
    const auto motion = [](int performer, int set) {
        auto* m = dynamic_cast<MotionControl*>(P(performer)->GetSetData(set)->GetMotionControl());
        EXPECT_NE(m, nullptr);
        return m;
    };
    motion(1, 5)->SetMOForSubset(Chain(), 0);
    // What a drill holds besides straight moves: a curve, a rotation, a chain of paths, events at a count and in
    // the start state.
    Bezier curve;
    curve.SetNodes({ VECTOR3(0.0f, 0.0f, 0.0f), VECTOR3(2.5f, 7.25f, 0.0f), VECTOR3(5.0f, 0.0f, 0.0f) });
    curve.SetAllSegmentTypes(Bezier::kSegmentCurve);
    motion(2, 2)->SetSubsetPath(0, curve);
    motion(2, 3)->SetMOForSubset(std::make_shared<MORotate>(), 0);
    auto chain = std::make_shared<MOMulti>();
    chain->AddPart(std::make_unique<MOBezier>());
    chain->AddPart(std::make_unique<MORotate>());
    motion(2, 4)->SetMOForSubset(chain, 0);
    auto* events = dynamic_cast<PerformerCountEvents*>(P(2)->GetSetData(7)->GetCountEvents());
    ASSERT_NE(events, nullptr);
    events->GetCountControl().SetEventAt(3, std::make_unique<CEUniformChange>("Blue Coat", 0.0f));
    events->GetCountControl().SetEventAt(0, std::make_unique<CEAnimation>(0.0f, "bow", 0.25f));
    events->ApplyToStartState(CEInstrumentPose(PoseType::playing));
    P(3)->GetSetData(4)->GetSubsetData(0)->SetFormName("Block A");
    const std::string plain = P(3)->WriteSetDataBlock();
    const size_t formName = plain.find(" 7 Block A ");
    ASSERT_NE(formName, std::string::npos);
    std::string longName = plain;
    longName.replace(formName, 3, " 99999999999 ");
    std::string longSignature = plain;
    longSignature.replace(0, 2, "99999999999");
    const struct {
        const char* what;
        std::string block;
    } refused[] = {
        { "a chain in a chain", P(1)->WriteSetDataBlock() },
        { "a text longer than the block", longName },
        { "an archive signature longer than the block", longSignature },
    };
    const crv::misc::PlainRecordsOnly plainOnly;
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        Performer read;
        EXPECT_THROW(read.ReadSetDataBlock(c.block, 10), crv::misc::NotPlainRecords);
        EXPECT_EQ(read.GetSetDataCount(), 0);
    }
    for (const std::string& block : { plain, P(2)->WriteSetDataBlock() }) {
        Performer read;
        EXPECT_NO_THROW(read.ReadSetDataBlock(block, 10));
        EXPECT_EQ(read.WriteSetDataBlock(), block);
    }
}

// This process reads the blocks it finds in the bytes before the child names any: a text in a record that looks
// like a block (a whole one, or one that would run over the real blocks after it) is never taken for a block the
// child names elsewhere, and the blocks it hid are read as they are named.
TEST_F(PerformerBlocks, WhatLooksLikeABlockIsTakenOnlyWhereTheChildNamesOne)
{
    BuildLargeDrill();
    const std::string plain = DrillDocument::WriteToString(show);
    const std::vector<BlockAt> real = Blocks(plain);
    ASSERT_EQ(real.size(), 40u);
    // Performer 5's block whole, before performer 20's; and the start of a block as long as several, before
    // performer 25's.
    const std::string whole = BlockText(plain, real[4]);
    P(20)->SetPersonName(" 60 " + std::to_string(whole.size()) + " " + whole + " ");
    P(25)->SetPersonName(" 60 " + std::to_string(6 * real[24].length) + " 22 serialization::archive 18 0 1 ");
    const std::string records = Snapshot();
    const std::string text = DrillDocument::WriteToString(show);
    ASSERT_GT(Blocks(text).size(), 41u);
    WriteBytes(Path("decoys.drl"), text);
    for (const bool isolated : { false, true })
        for (const bool fromFile : { false, true }) {
            SCOPED_TRACE(std::string(isolated ? "through the reading child" : "directly")
                + (fromFile ? ", from a file" : ", from bytes"));
            crv::IsolatedReader::SetEnabled(isolated);
            ClearDrill();
            ProductionInfo read;
            const DrillReadResult r
                = fromFile ? DrillDocument::ReadFile(Path("decoys.drl"), read) : DrillDocument::ReadString(text, read);
            ASSERT_TRUE(r.IsOk()) << r.errorText;
            EXPECT_TRUE(SameRecords(Snapshot(), records));
        }
}

} // namespace
