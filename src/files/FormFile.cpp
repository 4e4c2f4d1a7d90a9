#include "files/FormFile.h"

#include "equipment/PackageZip.h"
#include "files/DrillArchiveCheck.h"
#include "files/DrillDocument.h"
#include "files/IsolatedReader.h"
#include "foundation/AllocationCap.h"
#include "foundation/CheckedTextIArchive.h"
#include "foundation/MiscFiles.h"
#include "foundation/OwnedPointerClaims.h"
#include "foundation/SafeSave.h"
#include "model/ModelExtensions.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace crv {

namespace {

// Form files are far smaller than drills; the drills' limit keeps a huge file from being loaded into memory.
constexpr size_t kMaxFileBytes = DrillArchiveCheck::kMaxFileBytes;

wxString NotAFormFile()
{
    return _("This file is not a Corvanta form file.");
}

wxString Damaged(const wxString& detail)
{
    return _("The form file is damaged and could not be read.") + "\n" + detail;
}

void Fail(wxString* error, const wxString& text)
{
    wxLogError("FormFile: %s", text);
    if (error)
        *error = text;
}

// The archive text after our header line, or nothing (error filled) for a file that is not ours or too new.
std::optional<std::string> ArchivePart(const std::string& bytes, wxString* error)
{
    if (bytes.empty()) {
        Fail(error, _("The file is empty.") + " " + NotAFormFile());
        return std::nullopt;
    }
    const size_t eol = bytes.find('\n');
    const std::string magic = std::string(FormFile::kMagic) + " ";
    if (eol == std::string::npos || bytes.compare(0, magic.size(), magic) != 0) {
        Fail(error, NotAFormFile());
        return std::nullopt;
    }
    const std::string number = bytes.substr(magic.size(), eol - magic.size());
    int version = 0;
    size_t used = 0;
    try {
        version = std::stoi(number, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != number.size() || version < 1) {
        Fail(error, NotAFormFile());
        return std::nullopt;
    }
    if (version > FormFile::kVersion) {
        Fail(error,
            _("The form file you are trying to load is from a newer version of Corvanta.") + "\n"
                + _("To load this file you must update to a newer version."));
        return std::nullopt;
    }
    return bytes.substr(eol + 1);
}

// Reads the pod and then our end line: a file cut off anywhere, or with anything after the end line, throws.
std::unique_ptr<SubsetFormsBase> ParseArchive(const std::string& archive)
{
    std::unique_ptr<SubsetFormsBase> pod = ModelExtensions::MakeSubsetForms();
    if (!pod)
        throw std::runtime_error("this program has no form support");
    std::istringstream in(archive);
    {
        const misc::AllocationCap cap(misc::AllocationCap::ForInput(archive.size()));
        const misc::OwnedPointerClaims claims;
        // The pod is read in place, yet the library would hand its address to a pointer that names it.
        misc::OwnedPointerClaims::Claim(pod.get());
        crv::misc::CheckedTextIArchive ar(in);
        pod->Load(ar, DrillDocument::kFormatVersion);
    }
    std::string word;
    if (!(in >> word) || word != FormFile::kEndMark)
        throw std::runtime_error("the file ends too early");
    if (in >> word)
        throw std::runtime_error("the file goes on after its end");
    return pod;
}

// The same read, with every failure turned into the text for the user.
std::unique_ptr<SubsetFormsBase> ParseArchive(const std::string& archive, wxString* error)
{
    try {
        return ParseArchive(archive);
    } catch (const boost::archive::archive_exception& e) {
        Fail(error,
            Damaged(wxString::Format("Error code %i: %s", static_cast<int>(e.code), wxString::FromUTF8(e.what()))));
    } catch (const std::bad_alloc&) {
        Fail(error, Damaged("the file asks for more memory than forms can need"));
    } catch (const std::length_error&) {
        Fail(error, Damaged("the file asks for more memory than forms can need"));
    } catch (const std::exception& e) {
        Fail(error, Damaged(wxString::FromUTF8(e.what())));
    }
    return nullptr;
}

} // namespace

wxString FormFile::WithFormExtension(const wxString& path)
{
    return wxFileName(path).GetExt() == "frm" ? path : path + ".frm";
}

std::string FormFile::WriteToString(const SubsetFormsBase& forms)
{
    std::ostringstream out;
    out << kMagic << ' ' << kVersion << '\n';
    {
        boost::archive::text_oarchive ar(out);
        forms.Save(ar);
    }
    out << '\n' << kEndMark << '\n';
    return out.str();
}

bool FormFile::Write(const wxString& path, const SubsetFormsBase& forms, wxString* error)
{
    wxLogStatus("FormFile::Write(%s)", path);
    std::string bytes;
    try {
        bytes = WriteToString(forms);
    } catch (const std::exception& e) {
        Fail(error, _("The forms could not be saved.") + "\n" + wxString::FromUTF8(e.what()));
        return false;
    }
    // A caller that takes the error text tells the user itself; the safe save's notice would say it twice.
    std::optional<misc::SafeSave::CallerReports> callerReports;
    if (error)
        callerReports.emplace();
    const bool written = misc::WriteFileSafely(path, [&bytes](wxOutputStream& os) {
        os.Write(bytes.data(), bytes.size());
        return os.IsOk() && os.LastWrite() == bytes.size();
    });
    if (!written)
        Fail(error, wxString::Format(_("The form file %s could not be written."), path));
    return written;
}

bool FormFile::Read(const wxString& path, SubsetFormsBase& forms, wxString* error)
{
    wxLogStatus("FormFile::Read(%s)", path);
    std::string bytes;
    if (!crv::misc::ReadFileBytes(path, bytes, kMaxFileBytes)) {
        Fail(error, wxString::Format(_("The form file %s could not be opened."), path));
        return false;
    }
    return ReadString(bytes, forms, error);
}

bool FormFile::ReadString(const std::string& bytes, SubsetFormsBase& forms, wxString* error)
{
    if (bytes.size() > kMaxFileBytes) {
        Fail(error, Damaged("the file is too large to hold forms"));
        return false;
    }
    const std::optional<std::string> archive = ArchivePart(bytes, error);
    if (!archive)
        return false;

    // The archive library trusts the counts and sizes of the file, so the file is read in a child process first
    // and this process reads only what the child wrote back with this program's own writer.
    std::string trusted = *archive;
    if (IsolatedReader::IsEnabled() && !IsolatedReader::InChild()) {
        bool started = false;
        const std::optional<std::string> answer = IsolatedReader::Run("form", *archive, &started);
        if (!started) {
            Fail(error, _("The form file could not be read.") + "\n" + IsolatedReader::CannotStartText());
            return false;
        }
        const std::string reply = answer.value_or(std::string());
        const size_t eol = reply.find('\n');
        if (eol == std::string::npos) {
            Fail(error, Damaged("reading it failed or did not end"));
            return false;
        }
        if (reply.compare(0, eol, "OK") != 0) {
            const wxString why = wxString::FromUTF8(reply.substr(eol + 1).c_str());
            Fail(error, why.empty() ? Damaged(wxString()) : why);
            return false;
        }
        trusted = reply.substr(eol + 1);
    }

    const std::unique_ptr<SubsetFormsBase> pod = ParseArchive(trusted, error);
    if (!pod)
        return false;
    forms.Assign(*pod);
    wxLogStatus("FormFile::Read %i forms", forms.GetCount());
    return true;
}

void FormFile::RegisterReadingJob()
{
    misc::RegisterReadingJob("form", [](std::string_view input, std::ostream& out) {
        wxString why;
        const std::unique_ptr<SubsetFormsBase> pod = ParseArchive(std::string(input), &why);
        if (!pod) {
            out << "ERROR\n" << why.utf8_str();
            return;
        }
        const std::string text = WriteToString(*pod);
        out << "OK\n" << std::string_view(text).substr(text.find('\n') + 1);
    });
}

} // namespace crv
