#include "files/DrillDocument.h"

#include "equipment/PackageZip.h"
#include "field/Gui.h"
#include "files/DrillArchiveCheck.h"
#include "files/DrillDocumentStream.h"
#include "files/FileDialogs.h"
#include "files/IsolatedReader.h"
#include "files/IsolatedReaderStream.h"
#include "files/WrittenDrills.h"
#include "foundation/AllocationCap.h"
#include "foundation/ArchiveBlock.h"
#include "foundation/ArchiveReadBuffer.h"
#include "foundation/ArchiveStreamScope.h"
#include "foundation/ArchiveTypes.h"
#include "foundation/BoundedTextIArchive.h"
#include "foundation/ByteViewBuffer.h"
#include "foundation/MappedFile.h"
#include "foundation/ParallelJobs.h"
#include "foundation/SafeSave.h"
#include "foundation/StatusLines.h"
#include "foundation/TrailingNewlineTrimmer.h"
#include "model/DrillSetListSingleton.h"
#include "model/Performer.h"
#include "model/PerformerBlocks.h"
#include "model/PerformerListSingleton.h"
#include "model/TimelinePort.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/time.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <charconv>
#include <locale>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

namespace {

const char* const kNoCanvasFile = "NONE";
// A length in the file asks for more than any drill holds (the read's allocation cap, or the child's memory).
const char* const kTooMuchMemory = "the file asks for more memory than a drill can need";

DrillReadResult ArchiveFailureText(long code, const wxString& text)
{
    DrillReadResult r;
    r.status = DrillReadResult::ArchiveError;
    r.errorCode = code;
    r.errorText = text;
    r.message = _("An Error occurred while trying to load this file") + "\n" + "Error code "
        + wxString::Format("%li", code) + ": " + text;
    return r;
}

DrillReadResult OtherFailureText(const wxString& text)
{
    DrillReadResult r;
    r.status = DrillReadResult::OtherError;
    r.errorText = text;
    r.message = _("An unknown Error occurred while trying to load this file") + "\n";
    return r;
}

// Logs a failed read, once its cause is known (a streamed read's failure may turn out to be the child's).
DrillReadResult Reported(DrillReadResult r)
{
    if (r.status == DrillReadResult::ArchiveError)
        wxLogError("DrillFrame::LoadDrl EXCEPTION CAUGHT WHILE LOADING, errorcode=%li, errorDesc=%s", r.errorCode,
            r.errorText);
    else if (r.status == DrillReadResult::OtherError)
        wxLogError("%s(%s)", r.message, r.errorText);
    return r;
}

DrillReadResult ArchiveFailure(long code, const wxString& text)
{
    return Reported(ArchiveFailureText(code, text));
}

wxString NewerVersionMessage()
{
    return _("The file you are trying to open is from a newer version of Corvanta.") + "\n"
        + _("To open this file you must update to a newer version.") + "\n"
        + _("Please visit our web site for the latest version.");
}

DrillReadResult OtherFailure(const wxString& text)
{
    return Reported(OtherFailureText(text));
}

} // namespace

void DrillDocument::SetTrialReadEnabled(bool enabled)
{
    crv::IsolatedReader::SetEnabled(enabled);
}

template <class Archive> void DrillDocument::save(Archive& ar, const unsigned int /*version*/) const
{
    wxLogStatus("DrillFrame::save");
    const int drillVersion = kDrillVersion;
    ar << drillVersion;
    const float formatVersion = kFormatVersion;
    ar << formatVersion;
    // A show whose current index names no segment still gets a segment in the file, so the file stays readable.
    const ProductionSegment fallback;
    const ProductionSegment* current = m_show.GetCurrentSegment();
    if (!current)
        wxLogWarning("DrillFrame::save the show has no current production; writing a default one");
    const ProductionSegment& segment = current ? *current : fallback;
    ar << segment;
    PerformerListSingleton::GetInstance().SaveToArchive(ar);
    Gui* gui = Gui::GetInstance();
    const wxString fieldPath = gui->GetCanvasName().empty() ? wxString(kNoCanvasFile) : gui->GetCanvasName();
    ar << fieldPath;
    if (fieldPath == kNoCanvasFile) {
        const Gui& canvas = *gui;
        ar << canvas;
    }
    DrillSetListSingleton::GetInstance().SaveToArchive(ar);
    crv::ports::Timeline().SaveTimeline(ar);
}

namespace {

// Only the writers that wrote numbers as the archive library does (the format version as "8.999999762e-01")
// may have ended a drill with the timeline's earlier placeholder record; today's writer puts the format version
// in its shortest form ("0.9") and always writes the whole record. Looks at the next token, the format version,
// without reading it; a stream not lent to look at counts as an older writer's.
bool FormatVersionOfAnOlderWriter(const boost::archive::text_iarchive& ar)
{
    crv::misc::ArchiveReadBuffer* buffer = nullptr;
    if (!crv::misc::ArchiveStreamScope::InputOf(ar, buffer) || !buffer)
        return true;
    const char* p = buffer->Unread();
    const char* const end = buffer->UnreadEnd();
    while (p != end && crv::misc::IsArchiveBlank(*p))
        ++p;
    for (; p != end && !crv::misc::IsArchiveBlank(*p); ++p)
        if (*p == 'e' || *p == 'E')
            return true;
    return p == end;
}

// One status line for each performer's check: a drill logs hundreds at once, so they are composed here, at half
// the cost of the toolkit's formatting, and written with one write where the log takes them together.
void LogCheckingOrphanedSets(const std::vector<std::shared_ptr<Performer>>& performers)
{
    if (!wxLog::IsLevelEnabled(wxLOG_Status, wxLOG_COMPONENT))
        return;
    std::vector<wxString> lines;
    lines.reserve(performers.size());
    const std::wstring head = L"Checking Orphaned Sets for performer: ";
    std::wstring line;
    for (size_t i = 0; i < performers.size(); ++i) {
        // Made in one buffer and copied once: growing each line as it is made cost more than writing it.
        const wxString& name = performers[i]->GetPersonName();
        line.assign(head);
        line += std::to_wstring(i);
        line += L", ";
        line.append(name.wc_str(), name.length());
        lines.emplace_back(line);
    }
    // What wxLogStatus hands the log: the place and the time of the record.
    wxLogRecordInfo info(__FILE__, __LINE__, __func__, wxLOG_COMPONENT);
    info.timestampMS = wxGetUTCTimeMillis().GetValue();
    crv::misc::LogStatusLines(lines, info);
}

} // namespace

template <class Archive> void DrillDocument::load(Archive& ar, const unsigned int version)
{
    if (version > kArchiveVersion)
        throw boost::archive::archive_exception(boost::archive::archive_exception::unsupported_class_version);
    int loadFileVersion = 0;
    if (version >= 5)
        ar >> loadFileVersion;
    const_cast<DrillDocument*>(this)->m_loadFileVersion = loadFileVersion;
    wxLogStatus("DrillFrame::load loadFileVersion: %i", loadFileVersion);
    if (loadFileVersion > kDrillVersion)
        return;

    DrillSetListSingleton& sets = DrillSetListSingleton::GetInstance();
    wxLogStatus("DrillFrame::load drillVersion");
    const bool mayEndWithPlaceholder = FormatVersionOfAnOlderWriter(ar);
    float formatVersion = kFormatVersion;
    ar >> formatVersion;
    if (!(formatVersion > 0.0f && formatVersion < 100.0f))
        throw std::runtime_error("DrillFrame::load the format version is not a number");
    sets.formatVersion = formatVersion;

    if (version >= 1) {
        wxLogStatus("DrillFrame::load productionSegment");
        ProductionSegment segment;
        ar >> segment;
        wxLogStatus("DrillFrame::load pS .Crv path='%s'", segment.GetProductionPath());
        if (m_mergeSegment)
            m_show.MergeSegment(segment);
        const ProductionSegment* current = m_show.GetCurrentSegment();
        wxLogStatus("DrillFrame::load current .Crv path='%s'", current ? current->GetProductionPath() : wxString());
    }

    wxLogStatus("DrillFrame::load PLS");
    PerformerListSingleton::GetInstance().LoadFromArchive(ar);

    wxLogStatus("DrillFrame::load field");
    if (version >= 1) {
        wxString fieldPath;
        ar >> fieldPath;
        wxLogStatus("DrillFrame::load fieldPath: %s", fieldPath);
        if (fieldPath != kNoCanvasFile) {
            if (crv::IsolatedReader::InChild())
                Gui::GetInstance()->SetCanvasName(fieldPath);
            else {
                // A canvas file that cannot be read leaves the drill on the default canvas (the reader told why).
                bool unreadable = false;
                Gui* gui = Gui::GetInstance();
                if (!gui->LoadField(fieldPath, crv::FileDialogs::Get().GetParent(), &unreadable) && unreadable)
                    gui->Reinitialise();
            }
        } else if (version >= 4) {
            ar >> *Gui::GetInstance();
        }
    }

    crv::ports::Timeline().ResetTimeline();
    sets.ClearSets();
    wxLogStatus("DrillFrame::load DLS");
    sets.LoadFromArchive(ar);
    if (version < 2)
        sets.LoadLegacyForms(ar);
    wxLogStatus("DrillFrame::load panelTimeline");
    crv::ports::Timeline().LoadTimeline(ar, mayEndWithPlaceholder);
    if (version < 3)
        crv::ports::Timeline().LoadLegacyTimeline(ar);
    if (!m_fixUps)
        return;

    const auto& performers = PerformerListSingleton::GetInstance().GetPerformerList();
    // Each performer's check walks all of its set data, which touches most of the drill's memory: the checks
    // run side by side.
    crv::misc::ParallelJobs checks(crv::PerformerBlocks::JobThreadsFor(performers),
        crv::PerformerBlocks::JobThreadStart(crv::IsolatedReader::InChild()));
    // A few performers to a job: a job of one performer is shorter than the wake-up of its thread.
    constexpr size_t kPerJob = 32;
    for (size_t first = 0; first < performers.size(); first += kPerJob) {
        const size_t end = std::min(performers.size(), first + kPerJob);
        checks.Add([&performers, first, end] {
            for (size_t i = first; i < end; ++i)
                performers[i]->DeleteOrphanedSetsAndSubsets();
        });
    }
    // The status lines are written while the checks run (without threads the checks run after them, as the
    // lines say).
    LogCheckingOrphanedSets(performers);
    checks.WaitAll();
    sets.AdjustDrillFormNamesFrom(1);
}

template void DrillDocument::save<boost::archive::text_oarchive>(
    boost::archive::text_oarchive&, const unsigned int) const;
template void DrillDocument::load<boost::archive::text_iarchive>(boost::archive::text_iarchive&, const unsigned int);

void DrillDocument::prv_Write(std::ostream& out, const ProductionInfo& show)
{
    const DrillDocument document(const_cast<ProductionInfo&>(show));
    crv::misc::WriteDrillArchive(out, [&document](boost::archive::text_oarchive& ar) { ar << document; });
}

std::string DrillDocument::WriteToString(const ProductionInfo& show)
{
    std::ostringstream out;
    prv_Write(out, show);
    // The file ends right after the last token.
    std::string text = out.str();
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

bool DrillDocument::WriteFile(const wxString& path, const ProductionInfo& show, wxString* error)
{
    wxLogStatus("DrillFrame::SaveDrl(%s)", path);
    // The archive writes straight into the temporary file: a drill of tens of megabytes is never held whole.
    crv::misc::SafeSave save(path);
    bool written = save.IsOk();
    if (written) {
        // What reaches the file is hashed on its way, so re-opening it can trust exactly these bytes.
        save.DigestWrites();
        std::ostream& file = save.StdStream();
        try {
            crv::misc::TrailingNewlineTrimmer trimmer(*file.rdbuf());
            std::ostream out(&trimmer);
            prv_Write(out, show);
            written = out.flush().good() && file.flush().good() && save.IsOk();
        } catch (const std::exception& e) {
            // A failed write of the file itself is told as such below; anything else is the archive's.
            if (save.IsOk()) {
                const wxString text = wxString::FromUTF8(e.what());
                wxLogError("DrillFrame::SaveDrl caught exception! %s", text);
                if (error)
                    *error = text;
                return false;
            }
            written = false;
        }
        // The fingerprint is kept while the file goes to the disk, so the two waits on the disk overlap. Kept for
        // bytes that then fail to be put in place, it harms nothing: it names only what this program wrote.
        std::thread remember;
        if (written) {
            const auto keep = [hex = save.WrittenDigestHex(), size = static_cast<uint64_t>(save.WrittenBytes())] {
                crv::WrittenDrills::Remember(hex, size, crv::WrittenDrills::Kind::Chunked);
            };
            try {
                remember = std::thread(keep);
            } catch (const std::system_error&) {
                keep();
            }
        }
        written = written && save.Commit();
        if (remember.joinable())
            remember.join();
    }
    if (!written) {
        const wxString text = "cannot write the file " + path;
        wxLogError("DrillFrame::SaveDrl caught exception! %s", text);
        if (error)
            *error = text;
    }
    return written;
}

DrillReadResult DrillDocument::ReadFile(const wxString& path, ProductionInfo& show)
{
    // The file is mapped: the reading child reads the mapping, so a file shortened meanwhile costs only the
    // child (it dies of the lost pages). This process reads the file's bytes into memory of its own once, while
    // the child begins, and reads the performers' blocks there.
    crv::misc::MappedFile file;
    std::string head;
    if (!file.Open(path) || !file.Read(crv::DrillArchiveCheck::kHeadBytes, head))
        return ArchiveFailure(
            boost::archive::archive_exception::input_stream_error, "input stream error (cannot open " + path + ")");
    const crv::DrillArchiveCheck check = crv::DrillArchiveCheck::Run(head, file.Size());
    if (!check.ok)
        return ArchiveFailure(check.errorCode, check.reason);
    // A drill this program wrote, unchanged since, is read as the child's re-written reply would be: directly.
    // Only a file of a length this program wrote is read here to be hashed.
    crv::misc::FileCopy bytes;
    bool read = false;
    if (crv::IsolatedReader::IsEnabled() && !crv::IsolatedReader::InChild()) {
        const crv::WrittenDrills::Known known = crv::WrittenDrills::DigestsOfLength(file.Size());
        std::string digest;
        if (!known.Empty() && file.ReadDigested(bytes, digest)) {
            if (crv::WrittenDrills::WroteOneOf(bytes.Bytes(), digest, known))
                return prv_ReadTrusted(bytes.Bytes(), show, true);
            read = true;
        }
    }
    const auto readCopy = [&file, &bytes, &read, &path](std::string_view& copy) -> std::optional<DrillReadResult> {
        if (!read && !file.Read(file.Size(), bytes))
            return ArchiveFailure(
                boost::archive::archive_exception::input_stream_error, "input stream error (cannot read " + path + ")");
        read = true;
        copy = bytes.Bytes();
        return std::nullopt;
    };
    return prv_ReadChecked(
        read ? bytes.Bytes() : file.Bytes(), readCopy, show,
        [&readCopy, &show] {
            std::string_view copy;
            if (std::optional<DrillReadResult> failed = readCopy(copy))
                return std::move(*failed);
            return prv_ReadTrusted(copy, show, true);
        },
        [&bytes] { bytes.Release(); }, file.Descriptor());
}

DrillReadResult DrillDocument::ReadString(const std::string& bytes, ProductionInfo& show)
{
    const crv::DrillArchiveCheck check = crv::DrillArchiveCheck::Run(bytes);
    if (!check.ok)
        return ArchiveFailure(check.errorCode, check.reason);
    return prv_ReadChecked(
        bytes,
        [&bytes](std::string_view& copy) -> std::optional<DrillReadResult> {
            copy = bytes;
            return std::nullopt;
        },
        show, [&bytes, &show] { return prv_ReadTrusted(bytes, show, true); });
}

namespace {

constexpr char kDrillJob[] = "drill";
constexpr char kBlocksJob[] = "drill-blocks";
constexpr char kSegmentJob[] = "drill-segment";

// The blocks as the reading process takes them: their count, then each one's sets and length and its text.
std::string BlocksInput(const std::vector<crv::PerformerBlocks::Referring::Block>& blocks)
{
    size_t bytes = 0;
    for (const auto& block : blocks)
        bytes += block.text.size() + 32;
    std::string input;
    input.reserve(bytes + 32);
    input += std::to_string(blocks.size()) + "\n";
    for (const auto& block : blocks) {
        input += std::to_string(block.sets) + " " + std::to_string(block.text.size()) + "\n";
        input.append(block.text.data(), block.text.size());
    }
    return input;
}

// The blocks again, over the input's bytes; a malformed input (never one of this program's) gives none.
std::vector<crv::PerformerBlocks::Referring::Block> ParseBlocksInput(std::string_view input)
{
    std::vector<crv::PerformerBlocks::Referring::Block> blocks;
    const auto number = [&input](size_t& value, char end) {
        const auto [next, error] = std::from_chars(input.data(), input.data() + input.size(), value);
        if (error != std::errc() || next == input.data() + input.size() || *next != end)
            return false;
        input.remove_prefix(static_cast<size_t>(next - input.data()) + 1);
        return true;
    };
    size_t count = 0;
    if (!number(count, '\n'))
        return blocks;
    for (size_t i = 0; i < count; ++i) {
        size_t sets = 0;
        size_t size = 0;
        if (!number(sets, ' ') || !number(size, '\n') || size > input.size())
            return {};
        blocks.push_back({ input.substr(0, size), static_cast<int>(sets) });
        input.remove_prefix(size);
    }
    return blocks;
}

// No reading child could be started: the file's bytes are not read in this process instead.
DrillReadResult CannotStart()
{
    return ArchiveFailure(
        boost::archive::archive_exception::input_stream_error, crv::IsolatedReader::CannotStartText());
}

DrillReadResult Damaged()
{
    return ArchiveFailure(
        boost::archive::archive_exception::input_stream_error, "the file is damaged: reading it failed or did not end");
}

// The child's first line; false when the reply ended (or ran on past any first line) before a line end.
bool ReadReplyLine(std::istream& in, std::string& line)
{
    constexpr size_t kMaxLine = 256;
    line.clear();
    std::streambuf& buffer = *in.rdbuf();
    for (;;) {
        const std::streambuf::int_type c = buffer.sbumpc();
        if (std::streambuf::traits_type::eq_int_type(c, std::streambuf::traits_type::eof()) || line.size() == kMaxLine)
            return false;
        if (c == '\n')
            return true;
        line += std::streambuf::traits_type::to_char_type(c);
    }
}

// The rest of a refusal: the archive library's or the reader's text.
std::string ReadReplyText(std::istream& in)
{
    constexpr size_t kMaxText = 64 * 1024;
    std::string text(kMaxText, '\0');
    text.resize(static_cast<size_t>(in.rdbuf()->sgetn(&text[0], static_cast<std::streamsize>(kMaxText))));
    return text;
}

// The child's first line: "OK version segment", or a refusal's "KIND value".
struct ReplyHead {
    std::string kind;
    long value = 0;
    int hasSegment = 0;
};

ReplyHead ParseReplyHead(const std::string& line)
{
    std::istringstream in(line);
    in.imbue(std::locale::classic());
    ReplyHead head;
    in >> head.kind >> head.value;
    if (head.kind == "OK")
        in >> head.hasSegment;
    return head;
}

// The child's refusal ("KIND value" and the archive library's or the reader's text) as the load error.
DrillReadResult Refused(const std::string& kind, long value, const std::string& text)
{
    if (kind == "ARCHIVE")
        return ArchiveFailure(value, wxString::FromUTF8(text.data(), text.size()));
    if (kind == "MEMORY")
        return ArchiveFailure(boost::archive::archive_exception::input_stream_error, kTooMuchMemory);
    return OtherFailure(wxString::FromUTF8(text.data(), text.size()));
}

// A refusal told apart from the reply: its first line, then its text.
DrillReadResult RefusedLate(const std::string& refusal)
{
    const size_t eol = refusal.find('\n');
    const ReplyHead head = ParseReplyHead(refusal.substr(0, eol));
    if (eol == std::string::npos || (head.kind != "ARCHIVE" && head.kind != "MEMORY" && head.kind != "OTHER"))
        return Damaged();
    return Refused(head.kind, head.value, refusal.substr(eol + 1));
}

// How reading the blocks elsewhere failed, through the read of the performers.
struct BlocksRefused {
    DrillReadResult result;
};

// The blocks of the file's bytes that are not plain records only, read by a second reading child, which gives
// each back written again as soon as it is (DrillDocumentStream::ReplyBlocks).
// started runs once the child has them (it holds a copy of this process's memory): their bytes here may go.
void ReadBlocksElsewhere(const std::vector<crv::PerformerBlocks::Referring::Block>& blocks,
    const std::function<void(std::string)>& take, const std::function<void()>& started)
{
    size_t bytes = 0;
    for (const auto& block : blocks)
        bytes += block.text.size();
    // A block written again is about as long as the one read; far longer is a broken reply.
    const size_t longest = 4 * bytes + (size_t(1) << 20);
    const int limit = crv::IsolatedReader::GetTimeLimit();
    crv::IsolatedReader::SetTimeLimit(crv::IsolatedReader::TimeLimitFor(bytes));
    const std::unique_ptr<crv::IsolatedReaderStream> child
        = crv::IsolatedReader::Start(kBlocksJob, BlocksInput(blocks), false);
    crv::IsolatedReader::SetTimeLimit(limit);
    if (!child)
        throw BlocksRefused { CannotStart() };
    started();
    // A reply cut off or refused once it began is told by the child's end.
    const auto failed = [&child] {
        if (child->Finish() || child->GetRefusal().empty())
            return BlocksRefused { Damaged() };
        return BlocksRefused { RefusedLate(child->GetRefusal()) };
    };
    std::istream& in = child->In();
    std::string line;
    if (!ReadReplyLine(in, line))
        throw failed();
    const ReplyHead head = ParseReplyHead(line);
    if (head.kind != "OK" || head.value != static_cast<long>(blocks.size()))
        throw failed();
    for (size_t i = 0; i < blocks.size(); ++i) {
        size_t size = 0;
        if (!ReadReplyLine(in, line)
            || std::from_chars(line.data(), line.data() + line.size(), size).ptr != line.data() + line.size()
            || line.empty() || size > longest)
            throw failed();
        std::string block(size, '\0');
        if (in.rdbuf()->sgetn(block.data(), static_cast<std::streamsize>(size)) != static_cast<std::streamsize>(size))
            throw failed();
        take(std::move(block));
    }
    if (!child->Finish())
        throw failed();
}

} // namespace

DrillReadResult DrillDocument::prv_ReadChecked(std::string_view bytes, const OwnCopy& ownCopy, ProductionInfo& show,
    const std::function<DrillReadResult()>& readDirect, const std::function<void()>& dropCopy, int inputFd)
{
    if (!crv::IsolatedReader::IsEnabled() || crv::IsolatedReader::InChild())
        return readDirect();

    // The archive library trusts the class numbers, sizes and counts of the file; a crafted file can corrupt
    // memory inside it. So the file is read in a child process first, and this process reads only what the
    // child writes back with this program's own writer from records it read whole. The performers' set data
    // blocks, nearly all of a drill, the child hands on unread as where they lie in the bytes, and this process
    // reads them there itself as plain records only, which gives the library no class or object numbers to
    // trust; a block that is anything else a second child reads and writes again (PerformerBlocks::Referring).
    // The child writes while it still reads into the pipe, and this process reads that as it arrives. Only the
    // child's end (its word that its work ended well, else its exit) tells that it read the file to its end.
    // A small file that keeps the child busy is given up after seconds, as a show file is, not the whole limit.
    const int limit = crv::IsolatedReader::GetTimeLimit();
    crv::IsolatedReader::SetTimeLimit(crv::IsolatedReader::TimeLimitFor(bytes.size()));
    const std::unique_ptr<crv::IsolatedReaderStream> child
        = crv::IsolatedReader::Start(kDrillJob, bytes, true, inputFd, Gui::GetInstance()->StateForReading());
    crv::IsolatedReader::SetTimeLimit(limit);
    if (!child)
        return CannotStart();
    // While the child begins.
    std::string_view copy;
    if (std::optional<DrillReadResult> failed = ownCopy(copy)) {
        child->Finish();
        return std::move(*failed);
    }
    // The blocks read elsewhere are the last the copy holds: once their child has them, its memory goes, while
    // the drill grows from what the child gives back. The blocks the child will name are read from the copy
    // while the child reads the records around them.
    crv::PerformerBlocks::Referring referring(copy, [&referring, &dropCopy](const auto& blocks, const auto& take) {
        ReadBlocksElsewhere(blocks, take, [&referring, &dropCopy] {
            if (dropCopy) {
                referring.DropBytes();
                dropCopy();
            }
        });
    });
    referring.ReadAhead();
    std::istream& reply = child->In();
    std::string line;
    if (!ReadReplyLine(reply, line)) {
        child->Finish();
        return Damaged();
    }
    const ReplyHead head = ParseReplyHead(line);
    if (head.kind != "OK") {
        const std::string text = ReadReplyText(reply);
        if (!child->Finish())
            return Damaged();
        return Refused(head.kind, head.value, text);
    }
    if (head.value > kDrillVersion) {
        if (!child->Finish())
            return Damaged();
        DrillReadResult r;
        r.status = DrillReadResult::NewerVersion;
        r.loadFileVersion = static_cast<int>(head.value);
        r.message = NewerVersionMessage();
        return r;
    }
    DrillReadResult r = prv_ReadTrusted(reply, show, head.hasSegment != 0);
    // A reply cut off by the child's end reads as a damaged archive or, cut right at its end, as a whole one:
    // only the child's end tells (IsolatedReaderStream::Finish), and it decides. A child whose read failed once it had
    // begun its reply tells why apart from the reply, as it would have told it in place of the reply.
    if (!child->Finish())
        return child->GetRefusal().empty() ? Damaged() : RefusedLate(child->GetRefusal());
    if (!r.IsOk())
        return Reported(std::move(r));
    r.loadFileVersion = static_cast<int>(head.value);
    return r;
}

DrillReadResult DrillDocument::prv_ReadTrusted(std::string_view bytes, ProductionInfo& show, bool mergeSegment)
{
    crv::misc::ByteViewBuffer view(bytes.data(), bytes.size());
    std::istream in(&view);
    const crv::misc::AllocationCap cap(crv::misc::AllocationCap::ForInput(bytes.size()));
    DrillReadResult r = prv_ReadTrusted(in, show, mergeSegment);
    return r.IsOk() ? r : Reported(std::move(r));
}

DrillReadResult DrillDocument::prv_ReadTrusted(std::istream& in, ProductionInfo& show, bool mergeSegment)
{
    try {
        int loadFileVersion = 0;
        crv::misc::ReadDrillArchive(in, [&](boost::archive::text_iarchive& ar) {
            DrillDocument document(show);
            document.m_mergeSegment = mergeSegment;
            ar >> document;
            loadFileVersion = document.m_loadFileVersion;
        });
        DrillReadResult r;
        r.loadFileVersion = loadFileVersion;
        r.status = r.loadFileVersion > kDrillVersion ? DrillReadResult::NewerVersion : DrillReadResult::Ok;
        if (r.status == DrillReadResult::NewerVersion)
            r.message = NewerVersionMessage();
        return r;
    } catch (const BlocksRefused& refused) {
        return refused.result;
    } catch (const boost::archive::archive_exception& e) {
        return ArchiveFailureText(static_cast<long>(e.code), wxString::FromUTF8(e.what()));
    } catch (const std::bad_alloc&) {
        return ArchiveFailureText(boost::archive::archive_exception::input_stream_error, kTooMuchMemory);
    } catch (const std::length_error&) {
        return ArchiveFailureText(boost::archive::archive_exception::input_stream_error, kTooMuchMemory);
    } catch (const std::exception& e) {
        return OtherFailureText(wxString::FromUTF8(e.what()));
    }
}

namespace {

void LogSegmentFailure(long code, const wxString& text)
{
    wxLogError("DrillFrame::LoadProduction EXCEPTION CAUGHT WHILE LOADING, errorcode=%li, errorDesc=%s", code, text);
}

// The segment of a drill file whose preamble passed the check: past the document preamble, the drill version and
// the format version. Lengths are bounded, so a crafted one is refused without allocating it.
ProductionSegment ParseSegment(std::string_view bytes)
{
    const crv::misc::AllocationCap cap(crv::misc::AllocationCap::ForInput(bytes.size()));
    crv::misc::ByteViewBuffer view(bytes.data(), bytes.size());
    std::istream in(&view);
    crv::misc::BoundedTextIArchive ar(in);
    bool tracking = false;
    unsigned int classVersion = 0;
    ar >> tracking >> classVersion;
    if (classVersion >= 5) {
        int drillVersion = 0;
        ar >> drillVersion;
    }
    float formatVersion = 0.0f;
    ar >> formatVersion;
    ProductionSegment read;
    ar >> read;
    return read;
}

// A segment as this program writes it (the child's reply).
std::string SegmentArchive(const ProductionSegment& segment)
{
    std::ostringstream out;
    {
        boost::archive::text_oarchive ar(out);
        ar << segment;
    }
    return out.str();
}

ProductionSegment ParseSegmentArchive(const std::string& bytes)
{
    std::istringstream in(bytes);
    crv::misc::BoundedTextIArchive ar(in);
    ProductionSegment read;
    ar >> read;
    return read;
}

} // namespace

bool DrillDocument::ReadSegment(const wxString& path, ProductionSegment& segment)
{
    try {
        // Mapped, not copied, as for the whole drill: the child reads the segment over the file's pages.
        crv::misc::MappedFile file;
        std::string start;
        if (!file.Open(path) || !file.Read(crv::DrillArchiveCheck::kHeadBytes, start))
            throw boost::archive::archive_exception(boost::archive::archive_exception::input_stream_error);
        const std::string_view bytes = file.Bytes();
        const crv::DrillArchiveCheck check = crv::DrillArchiveCheck::Run(start, file.Size());
        if (!check.ok)
            throw boost::archive::archive_exception(
                static_cast<boost::archive::archive_exception::exception_code>(check.errorCode));
        if (check.documentVersion >= 5 && check.drillVersion > kDrillVersion)
            return false;
        if (check.documentVersion < 1)
            return true;
        if (crv::IsolatedReader::IsEnabled() && !crv::IsolatedReader::InChild()) {
            // As for the whole drill: the file's bytes are read in the child, this process reads the segment as
            // the child wrote it back.
            bool started = false;
            const std::optional<std::string> answer = crv::IsolatedReader::RunScaled(kSegmentJob, bytes, &started);
            if (started) {
                const std::string reply = answer.value_or(std::string());
                const size_t eol = reply.find('\n');
                std::istringstream head(reply.substr(0, eol == std::string::npos ? 0 : eol));
                std::string kind;
                long code = boost::archive::archive_exception::input_stream_error;
                head >> kind >> code;
                const std::string rest = eol == std::string::npos ? std::string() : reply.substr(eol + 1);
                if (kind == "OTHER") {
                    wxLogError("DrillFrame::LoadProduction An unknown Error occurred while trying to load this file");
                    return false;
                }
                if (kind != "OK") {
                    LogSegmentFailure(code,
                        kind.empty() ? wxString("the file is damaged: reading it failed or did not end")
                                     : wxString::FromUTF8(rest.c_str()));
                    return false;
                }
                segment = ParseSegmentArchive(rest);
                return true;
            }
            LogSegmentFailure(boost::archive::archive_exception::input_stream_error,
                wxString::FromUTF8(crv::IsolatedReader::CannotStartText()));
            return false;
        }
        // This process reads the file's bytes through the descriptor, never over the mapping.
        std::string copy;
        if (!file.Read(file.Size(), copy))
            throw boost::archive::archive_exception(boost::archive::archive_exception::input_stream_error);
        segment = ParseSegment(copy);
        return true;
    } catch (const boost::archive::archive_exception& e) {
        LogSegmentFailure(static_cast<long>(e.code), wxString::FromUTF8(e.what()));
    } catch (const std::exception&) {
        wxLogError("DrillFrame::LoadProduction An unknown Error occurred while trying to load this file");
    }
    return false;
}

void DrillDocument::RegisterReadingJobs()
{
    crv::misc::RegisterReadingJob(kDrillJob, [](std::string_view input, std::ostream& out) {
        // A drill of an older version, without a canvas, keeps the program's.
        Gui::GetInstance()->TakeStateForReading(crv::misc::ReadingContext());
        ProductionInfo scratch;
        scratch.Clear();
        DrillDocumentStream::Reply(input, scratch, out);
    });
    crv::misc::RegisterReadingJob(kBlocksJob, [](std::string_view input, std::ostream& out) {
        DrillDocumentStream::ReplyBlocks(ParseBlocksInput(input), out);
    });
    crv::misc::RegisterReadingJob(kSegmentJob, [](std::string_view input, std::ostream& out) {
        try {
            const std::string archive = SegmentArchive(ParseSegment(input));
            out << "OK 0\n" << archive;
        } catch (const boost::archive::archive_exception& e) {
            out << "ARCHIVE " << static_cast<int>(e.code) << "\n" << e.what();
        } catch (const std::exception& e) {
            out << "OTHER -1\n" << e.what();
        }
    });
}
