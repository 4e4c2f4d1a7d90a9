#include "files/PropFile.h"

#include "equipment/Prop.h"
#include "equipment/PropMulti.h"
#include "files/IsolatedReader.h"
#include "foundation/AllocationCap.h"
#include "foundation/ArchiveHeader.h"
#include "foundation/BoundedTextIArchive.h"
#include "foundation/CheckedTextIArchive.h"
#include "foundation/MiscFiles.h"
#include "foundation/OwnedPointerClaims.h"
#include "foundation/SafeSave.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>

#include <wx/intl.h>

#include <sstream>

namespace crv {

namespace {

using boost::archive::archive_exception;

// A prop file is a few kilobytes; anything far larger is not one.
constexpr unsigned long long kMaxFileBytes = 64ull << 20;

struct Parsed {
    std::unique_ptr<PropBase> prop;
    bool ok = false;
    std::vector<PropFile::Failure> failures;
};

template <class Archive, class Read> void Attempt(Parsed& parsed, const std::string& bytes, Read read)
{
    try {
        std::istringstream in(bytes);
        Archive ar(in);
        parsed.prop = read(ar);
        parsed.ok = true;
    } catch (const archive_exception& e) {
        parsed.failures.push_back({ static_cast<long>(e.code), wxString::FromUTF8(e.what()) });
    } catch (const std::bad_alloc&) {
        parsed.failures.push_back({ -1, "the file asks for more memory than a prop can need" });
    } catch (const std::exception& e) {
        parsed.failures.push_back({ -1, wxString::FromUTF8(e.what()) });
    }
}

// Both forms, the header checked first so that a file that is no archive is refused before the library
// allocates what its first length asks for.
Parsed Parse(const std::string& bytes)
{
    const misc::AllocationCap cap(misc::AllocationCap::ForInput(bytes.size()));
    Parsed parsed;
    const misc::ArchiveHeader header = misc::ArchiveHeader::Check(bytes);
    if (!header.ok) {
        const wxString reason = wxString::FromUTF8(header.reason.c_str());
        parsed.failures = { { header.errorCode, reason }, { header.errorCode, reason } };
        return parsed;
    }
    Attempt<misc::CheckedTextIArchive>(parsed, bytes, [](boost::archive::text_iarchive& ar) {
        // A part belongs to one combined prop only.
        const misc::OwnedPointerClaims claims;
        PropBase* read = nullptr;
        ar >> read;
        return std::unique_ptr<PropBase>(read);
    });
    if (!parsed.ok) {
        // The older form's lengths are checked against the file, so even a read in this process cannot be made
        // to allocate without end.
        Attempt<misc::BoundedTextIArchive>(parsed, bytes, [](misc::BoundedTextIArchive& ar) {
            auto single = std::make_unique<Prop>();
            ar >> *single;
            return std::unique_ptr<PropBase>(std::move(single));
        });
    }
    return parsed;
}

// What the child hands back: "ok failures", each failure as "code length" and its text, then the prop as this
// program writes it.
std::string Reply(const Parsed& parsed)
{
    std::ostringstream out;
    out << (parsed.ok ? 1 : 0) << ' ' << parsed.failures.size() << '\n';
    for (const PropFile::Failure& f : parsed.failures) {
        const std::string text(f.text.utf8_str());
        out << f.code << ' ' << text.size() << '\n' << text << '\n';
    }
    if (parsed.ok)
        out << PropFile::WriteToString(parsed.prop.get());
    return out.str();
}

PropFile::ReadResult Damaged()
{
    PropFile::ReadResult result;
    result.failures.push_back(
        { archive_exception::input_stream_error, "the file is damaged: reading it failed or did not end" });
    return result;
}

PropFile::ReadResult Decode(const std::string& reply)
{
    std::istringstream in(reply);
    int ok = 0;
    size_t count = 0;
    if (!(in >> ok >> count) || count > 2)
        return Damaged();
    PropFile::ReadResult result;
    for (size_t i = 0; i < count; ++i) {
        long code = 0;
        size_t length = 0;
        if (!(in >> code >> length) || length > reply.size())
            return Damaged();
        in.get();
        std::string text(length, '\0');
        in.read(&text[0], static_cast<std::streamsize>(length));
        result.failures.push_back({ code, wxString::FromUTF8(text.c_str()) });
    }
    in.get();
    if (ok == 0)
        return result;
    try {
        // The child's own writing: trusted as any archive this program wrote.
        crv::misc::CheckedTextIArchive ar(in);
        PropBase* read = nullptr;
        ar >> read;
        result.prop.reset(read);
        result.ok = true;
    } catch (const std::exception&) {
        return Damaged();
    }
    return result;
}

void Explain(PropFile::ReadResult& result)
{
    if (result.ok || result.failures.empty())
        return;
    const PropFile::Failure& last = result.failures.back();
    result.message = _("An Error occurred while trying to load this file") + "\n" + "Error code "
        + wxString::Format("%li", last.code) + ": " + last.text;
}

} // namespace

PropFile::ReadResult PropFile::Read(const wxString& path)
{
    std::string bytes;
    if (!misc::ReadFileBytes(path, bytes, kMaxFileBytes)) {
        ReadResult result;
        result.failures.push_back(
            { archive_exception::input_stream_error, "input stream error (cannot open " + path + ")" });
        Explain(result);
        return result;
    }
    return ReadString(bytes);
}

PropFile::ReadResult PropFile::ReadString(const std::string& bytes)
{
    std::string reply;
    if (IsolatedReader::IsEnabled() && !IsolatedReader::InChild()) {
        bool started = false;
        const std::optional<std::string> answer = IsolatedReader::RunScaled("prop", bytes, &started);
        if (!started || !answer) {
            ReadResult result = Damaged();
            if (!started)
                result.failures.back().text = IsolatedReader::CannotStartText();
            Explain(result);
            return result;
        }
        reply = *answer;
    } else {
        reply = Reply(Parse(bytes));
    }
    ReadResult result = Decode(reply);
    Explain(result);
    return result;
}

std::string PropFile::WriteToString(const PropBase* prop)
{
    std::ostringstream out;
    {
        boost::archive::text_oarchive ar(out);
        ar << prop;
    }
    return out.str();
}

bool PropFile::Write(const wxString& path, const PropBase* prop, wxString* error)
{
    misc::SafeSave::CallerReports quiet;
    if (misc::WriteBytesSafely(path, WriteToString(prop)))
        return true;
    if (error)
        *error = _("The prop could not be saved to ") + path;
    return false;
}

void PropFile::RegisterReadingJob()
{
    misc::RegisterReadingJob(
        "prop", [](std::string_view input, std::ostream& out) { out << Reply(Parse(std::string(input))); });
}

} // namespace crv
