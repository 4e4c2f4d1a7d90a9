// Drills written and read with the set data records' token runs: the bytes are those the archive writes token by
// token, the model read is the one the archive reads, and a damaged file is refused the same way, wherever the
// tokens lie in the stream's blocks.

#include "FilesFixture.h"

#include "files/DrillDocument.h"
#include "files/IsolatedReader.h"
#include "foundation/ArchiveNumberLocale.h"
#include "foundation/ArchiveStreamScope.h"
#include "foundation/Bezier.h"
#include "motion/CEAnimation.h"
#include "motion/CEInstrumentPose.h"
#include "support/BlockReadBuffer.h"

#include <boost/archive/archive_exception.hpp>

#include <functional>
#include <optional>

#include <sys/wait.h>
#include <unistd.h>

using namespace filestest;

namespace {

// How a text is read: token by token through the archive (a string stream), or with the token runs lent the
// stream as the program reads a drill (all bytes in one block, or in blocks of seven).
using Input = crvtest::ReadInput;
constexpr Input kTokenByToken = Input::StringStream;

class SetDataTokens : public FilesFixture {
protected:
    std::string Write(bool tokens) const
    {
        std::ostringstream out;
        out.imbue(crv::misc::ArchiveNumberLocale());
        {
            boost::archive::text_oarchive ar(out);
            std::optional<crv::misc::ArchiveStreamScope> scope;
            if (tokens)
                scope.emplace(ar, out);
            const DrillDocument document(const_cast<ProductionInfo&>(show));
            ar << document;
        }
        std::string text = out.str();
        while (!text.empty() && text.back() == '\n')
            text.pop_back();
        return text;
    }

    // The refusal (its kind, code and text), or the records and the JSON of the drill read.
    struct Outcome {
        std::string refusal;
        std::string records;
        std::string json;
        bool operator==(const Outcome& o) const
        {
            return refusal == o.refusal && records == o.records && json == o.json;
        }
    };
    static Outcome Read(const std::string& bytes, Input input)
    {
        ClearDrill();
        ProductionInfo read;
        Outcome outcome;
        auto parse = [&](std::istream& in) {
            in.imbue(crv::misc::ArchiveNumberLocale());
            crv::misc::ReadNumbersInPlace(in);
            try {
                boost::archive::text_iarchive ar(in);
                const crv::misc::ArchiveStreamScope scope(ar, in);
                DrillDocument document(read);
                ar >> document;
            } catch (const boost::archive::archive_exception& e) {
                outcome.refusal = "archive " + std::to_string(static_cast<int>(e.code)) + " " + e.what();
            } catch (const std::exception& e) {
                outcome.refusal = std::string("other ") + e.what();
            }
        };
        crvtest::WithInput(bytes, input, 7, parse);
        if (outcome.refusal.empty()) {
            outcome.records = Snapshot();
            outcome.json = Json(read, false);
        }
        return outcome;
    }
    // The outcome of reading the text in each way, each in a process of its own: the archive library trusts a
    // file's class numbers, so a damaged one may end the reading process ("ended"), or corrupt it and so what
    // a later read there does.
    static std::vector<std::string> OutcomesApart(const std::string& bytes)
    {
        std::vector<std::string> outcomes;
        for (const Input input : { kTokenByToken, Input::Whole, Input::SmallBlocks }) {
            int fds[2];
            if (pipe(fds) != 0)
                return { "no pipe", "", "" };
            const pid_t child = fork();
            if (child == 0) {
                close(fds[0]);
                const Outcome o = Read(bytes, input);
                const std::string line = o.refusal.empty()
                    ? "read " + std::to_string(std::hash<std::string>()(o.records + o.json))
                    : "refused " + o.refusal;
                _exit(write(fds[1], line.data(), line.size()) == static_cast<ssize_t>(line.size()) ? 0 : 1);
            }
            close(fds[1]);
            std::string line;
            char chunk[512];
            for (ssize_t n; (n = read(fds[0], chunk, sizeof chunk)) > 0;)
                line.append(chunk, static_cast<size_t>(n));
            close(fds[0]);
            int status = 0;
            waitpid(child, &status, 0);
            outcomes.push_back(WIFEXITED(status) && WEXITSTATUS(status) == 0 ? line : "ended");
        }
        return outcomes;
    }
    static void ClearDrill()
    {
        PerformerListSingleton::DestroyInstance();
        DrillSetListSingleton::DestroyInstance();
    }
    static MotionControl& Motion(int performer, int set)
    {
        return *dynamic_cast<MotionControl*>(P(performer)->GetSetData(set)->GetMotionControl());
    }
    static PerformerCountEvents& Events(int performer, int set)
    {
        return *dynamic_cast<PerformerCountEvents*>(P(performer)->GetSetData(set)->GetCountEvents());
    }

    // The rich drill with odd numbers, long and empty names, many subsets, curved and other paths and set events.
    void BuildOddDrill()
    {
        BuildRichDrill();
        for (int count = 1; count < 8; ++count)
            Sets().SplitSubsetAtCount(3, count);
        P(1)->SetPosition(VECTOR3(-12.5f, 1e-7f, -0.0f), 1, 0);
        P(2)->SetPosition(VECTOR3(1e30f, -3.4e38f, 1e-45f), 3, 0);
        P(3)->SetPosition(VECTOR3(-1e-30f, 16777217.0f, 0.1f), 3, 4);
        P(4)->SetLabel(VECTOR2(-0.5f, 0.75f), 62.5f, 3, 6);
        P(4)->GetSetData(3)->GetSubsetData(5)->SetFormName(std::string(1500, 'n') + " with  blanks ");
        P(3)->GetSetData(2)->GetSubsetData(1)->SetFormName(" ");
        Bezier curve;
        curve.SetNodes({ VECTOR3(-3, 1e-7f, 0), VECTOR3(2.5f, 7.25f, 0), VECTOR3(1e6f, -4, 0) });
        curve.SetAllSegmentTypes(Bezier::kSegmentCurve);
        Motion(1, 2).SetSubsetPath(0, curve);
        Motion(4, 1).SetCountFactorForSubset(0, 2.0f);
        Events(1, 3).GetCountControl().SetEventAt(0, std::make_unique<CEAnimation>(0.0f, "bow", 0.25f));
        Events(2, 1).ApplyToStartState(CEInstrumentPose(PoseType::playing));
        Events(2, 1).ApplyToStartState(CEUniformChange("Red Coat"));
        P(4)->GetSetData(2)->SetMotionControl(nullptr);
        P(4)->GetSetData(3)->SetCountEvents(nullptr);
    }

    static std::string Fixture(const char* name)
    {
        return ReadBytes(wxString(CORVANTA_TEST_SOURCE_DIR) + "/tests/fixtures/files/" + name);
    }
};

} // namespace

TEST_F(SetDataTokens, DrillsAreWrittenAndReadAsTokenByToken)
{
    // Drills the program read from older files, and one built here.
    const char* fixtures[] = { "rich-drill-scientific-numbers.drl", "set-data-before-compact.drl", nullptr };
    for (const char* fixture : fixtures) {
        SCOPED_TRACE(fixture ? fixture : "odd drill");
        std::string older;
        if (fixture) {
            older = Fixture(fixture);
            ASSERT_FALSE(older.empty());
            const Outcome read = Read(older, kTokenByToken);
            ASSERT_EQ(read.refusal, "");
            for (const Input input : { Input::Whole, Input::SmallBlocks })
                EXPECT_TRUE(Read(older, input) == read) << static_cast<int>(input);
            ClearDrill();
            crv::IsolatedReader::SetEnabled(false);
            const DrillReadResult r = DrillDocument::ReadString(older, show);
            crv::IsolatedReader::SetEnabled(true);
            ASSERT_TRUE(r.IsOk()) << r.message;
        } else {
            ClearDrill();
            BuildOddDrill();
        }
        const std::string text = Write(false);
        ASSERT_TRUE(SameRecords(Write(true), text));
        ASSERT_TRUE(SameRecords(DrillDocument::WriteToString(show), text));
        const std::string records = Snapshot();
        const Outcome expected = Read(text, kTokenByToken);
        ASSERT_EQ(expected.refusal, "");
        EXPECT_TRUE(SameRecords(expected.records, records));
        for (const Input input : { Input::Whole, Input::SmallBlocks }) {
            const Outcome read = Read(text, input);
            EXPECT_TRUE(SameRecords(read.records, expected.records)) << static_cast<int>(input);
            EXPECT_TRUE(SameRecords(read.json, expected.json)) << static_cast<int>(input);
        }
    }
}

TEST_F(SetDataTokens, DamagedDrillsAreRefusedAsTokenByToken)
{
    BuildOddDrill();
    const std::string text = DrillDocument::WriteToString(show);
    int refused = 0;
    for (size_t at = 0; at < text.size(); at += 1 + at % 211) {
        std::vector<std::string> damaged = { text.substr(0, at) };
        for (const char c : { 'x', '9' }) {
            damaged.push_back(text);
            damaged.back()[at] = c;
        }
        for (const std::string& bytes : damaged) {
            const std::vector<std::string> outcomes = OutcomesApart(bytes);
            refused += outcomes[0].rfind("refused", 0) == 0;
            EXPECT_EQ(outcomes[1], outcomes[0]) << "damaged at " << at;
            EXPECT_EQ(outcomes[2], outcomes[0]) << "damaged at " << at;
        }
    }
    EXPECT_GT(refused, 100) << text.size();
}
