#include "files/ShowFile.h"

#include "equipment/PackageZip.h"
#include "files/FileDialogs.h"
#include "files/IsolatedReader.h"
#include "foundation/AllocationCap.h"
#include "foundation/ArchiveTypes.h"
#include "foundation/CheckedTextIArchive.h"
#include "foundation/MiscFiles.h"
#include "foundation/MiscPaths.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <new>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace {

// The show file's top-level object: the show, class version 0, untracked.
struct ShowRecord {
    ProductionInfo* show;
    template <class Archive> void save(Archive& ar, const unsigned int /*version*/) const { show->Save(ar); }
    template <class Archive> void load(Archive& ar, const unsigned int version) { show->Load(ar, version); }
    BOOST_SERIALIZATION_SPLIT_MEMBER()
};

} // namespace

BOOST_CLASS_VERSION(ShowRecord, 0)
BOOST_CLASS_TRACKING(ShowRecord, boost::serialization::track_never)

std::string ShowFile::WriteToString(const ProductionInfo& show)
{
    std::ostringstream out;
    {
        boost::archive::text_oarchive ar(out);
        const ShowRecord record { const_cast<ProductionInfo*>(&show) };
        ar << record;
    }
    std::string text = out.str();
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

namespace {

bool ReadTrusted(const std::string& bytes, ProductionInfo& read, wxString* error)
{
    try {
        const crv::misc::AllocationCap cap(crv::misc::AllocationCap::ForInput(bytes.size()));
        std::istringstream in(bytes);
        crv::misc::CheckedTextIArchive ar(in);
        ShowRecord record { &read };
        ar >> record;
        return true;
    } catch (const std::bad_alloc&) {
        if (error)
            *error = "the file is damaged: it asks for more memory than a show can need";
    } catch (const std::length_error&) {
        if (error)
            *error = "the file is damaged: it asks for more memory than a show can need";
    } catch (const std::exception& e) {
        if (error)
            *error = wxString::FromUTF8(e.what());
    }
    return false;
}

} // namespace

bool ShowFile::ReadString(const std::string& bytes, ProductionInfo& show, wxString* error)
{
    ProductionInfo read;
    std::string trusted = bytes;
    if (crv::IsolatedReader::IsEnabled() && !crv::IsolatedReader::InChild()) {
        // Read in a child first (see IsolatedReader); this process reads the show as the child wrote it back.
        bool started = false;
        const std::optional<std::string> reply = crv::IsolatedReader::RunScaled("show", bytes, &started);
        if (!reply || reply->compare(0, 3, "OK\n") != 0) {
            if (error)
                *error = reply ? wxString::FromUTF8(reply->substr(4))
                    : started  ? wxString("the file is damaged")
                               : wxString(crv::IsolatedReader::CannotStartText());
            return false;
        }
        trusted = reply->substr(3);
    }
    if (!ReadTrusted(trusted, read, error))
        return false;
    // Assignment keeps the target's show path; the caller sets it to the path actually read.
    const wxDateTime saveDate = show.GetSaveDate();
    show = read;
    show.SetSaveDate(saveDate);
    show.SetCurrentSegment(0);
    return true;
}

wxString ShowFile::WithShowExtension(const wxString& path)
{
    return wxFileName(path).GetExt() == "Crv" ? path : path + ".Crv";
}

bool ShowFile::LoadProductionInfo(wxString path, const wxString& searchFolder, bool quiet, ProductionInfo& show)
{
    if (path.StartsWith("Drills"))
        path = crv::misc::GetCrvDocumentsDir(true) + path;
    wxLogStatus("DrillFrame::LoadProductionInfo(%s)", path);
    crv::misc::NormalizePathSeparators(path);
    wxLogStatus("DrillFrame::LoadProductionInfo(%s) path Separator fixed.", path);
    wxFileName normalised(path);
    normalised.Normalize(wxPATH_NORM_ENV_VARS | wxPATH_NORM_DOTS | wxPATH_NORM_TILDE | wxPATH_NORM_ABSOLUTE);
    if (path.empty() || wxFileName::DirExists(path)) {
        wxLogError("DrillFrame::LoadProductionInfo(path=%s) path is not a valid show file", path);
        path = "DoesNotExist.Crv";
    }

    if (path == "DoesNotExist.Crv" || !normalised.FileExists()) {
        wxLogError("DrillFrame::LoadProductionInfo file '%s' doesn't exist; Looking in other directories.",
            normalised.GetFullPath());
        wxString found;
        if (!normalised.GetFullName().empty()) {
            wxString folder = searchFolder;
            crv::misc::NormalizePathSeparators(folder);
            for (const wxString& dir : { crv::misc::GetDrillsDir(false), folder }) {
                if (dir.empty())
                    continue;
                const wxString candidate = dir + wxFileName::GetPathSeparator() + normalised.GetFullName();
                if (wxFileName::FileExists(candidate)) {
                    found = candidate;
                    break;
                }
            }
        }
        if (!found.empty()) {
            const wxString question = _("Corvanta has found a .Crv production file ")
                + _("that was not in the location specified:") + "\n\n" + found + "\n\n"
                + _("Would you like to load this show file?");
            if (crv::FileDialogs::Get().AskYesNo(question, "Corvanta", false) != crv::FileDialogs::Answer::Yes) {
                wxLogStatus("DrillFrame::LoadProductionInfo user did not load the .Crv file.");
                found.clear();
            }
        }
        if (found.empty()) {
            wxLogError("DrillFrame::LoadProductionInfo file could not be found, even in expanded directory search");
            if (quiet)
                return false;
            wxString picked = path;
            if (!crv::misc::FindMissingFile(picked)) {
                wxLogError("DrillFrame::LoadProductionInfo user did not locate another .Crv file.");
                return false;
            }
            found = picked;
        }
        wxLogStatus("DrillFrame::LoadProductionInfo user loaded the .Crv file that was found.");
        path = found;
    }

    std::string bytes;
    wxString error;
    {
        wxFFile file(path, "rb");
        const wxFileOffset length = file.IsOpened() ? file.Length() : -1;
        if (length >= 0)
            bytes.resize(static_cast<size_t>(length));
        if (length < 0 || (length > 0 && file.Read(&bytes[0], bytes.size()) != bytes.size())) {
            wxLogError("DrillFrame::LoadProductionInfo cannot read '%s'", path);
            return false;
        }
    }
    if (!ReadString(bytes, show, &error)) {
        // The show stays as it was, so the next save cannot write a half-read show over the file.
        wxLogError("DrillFrame::LoadProductionInfo caught exception! %s (file '%s' left as it is)", error, path);
        return false;
    }
    show.SetProductionPath(path);
    return true;
}

bool ShowFile::SaveProductionInfo(const wxString& chosen, ProductionInfo& show)
{
    wxLogStatus("DrillFrame::SaveProductionInfo");
    const wxString path = WithShowExtension(chosen);
    show.SetProductionPath(wxFileName(path).GetFullPath());
    std::string bytes;
    try {
        bytes = WriteToString(show);
    } catch (const std::exception& e) {
        wxLogError("DrillFrame::SaveProductionInfo caught exception! %s", wxString::FromUTF8(e.what()));
        return false;
    }
    const bool written = crv::misc::WriteFileSafely(path, [&bytes](wxOutputStream& os) {
        os.Write(bytes.data(), bytes.size());
        return os.IsOk() && os.LastWrite() == bytes.size();
    });
    if (!written)
        wxLogError("DrillFrame::SaveProductionInfo caught exception! cannot write '%s'", path);
    return written;
}

bool ShowFile::SaveProductionInfoAs(ProductionInfo& show)
{
    crv::FileDialogs& dialogs = crv::FileDialogs::Get();
    dialogs.ShowMessage(
        _("Please also choose a filename for the Show file") + "\n" + _("(It keeps multiple productions organized)"),
        _("Save the Show file"));
    const auto chosen = dialogs.AskSavePath(_("Save Production As"), crv::misc::GetDrillsDir(false),
        _("Corvanta Production (*.Crv)|*.Crv|All Files (*.*)|*.*"));
    if (!chosen)
        return false;
    return SaveProductionInfo(*chosen, show);
}

void ShowFile::RegisterReadingJob()
{
    crv::misc::RegisterReadingJob("show", [](std::string_view input, std::ostream& out) {
        ProductionInfo scratch;
        wxString why;
        if (!ReadTrusted(std::string(input), scratch, &why))
            out << "ERR\n" << why.utf8_str();
        else
            out << "OK\n" << WriteToString(scratch);
    });
}
