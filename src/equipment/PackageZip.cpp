#include "equipment/PackageZip.h"

#include <algorithm>
#include <memory>
#include <vector>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>
#include <wx/zipstrm.h>

namespace crv::misc {

ZipLimits PackageZipLimits()
{
    ZipLimits limits;
    limits.maxEntryBytes = 256ull << 20;
    limits.maxTotalBytes = 512ull << 20;
    limits.maxEntries = 10000;
    return limits;
}

ZipEntryFilter OnlyEntries(std::initializer_list<const char*> names)
{
    std::vector<wxString> kept(names.begin(), names.end());
    return [kept](const wxString& name) { return std::find(kept.begin(), kept.end(), name) != kept.end(); };
}

ZipReadStatus ReadZipEntries(wxInputStream& in, const ZipEntryVisitor& visit, const ZipEntryFilter& wanted)
{
    wxString badEntry;
    bool bad = false;
    const wxFileOffset length = in.GetLength();
    ZipBudget budget(PackageZipLimits(), length > 0 ? static_cast<unsigned long long>(length) : 0);
    // The zip stream's own messages would only repeat ours, so it runs quiet; the visitor logs normally.
    std::unique_ptr<wxZipInputStream> zip;
    {
        wxLogNull quiet;
        zip = std::make_unique<wxZipInputStream>(in, wxConvLocal);
    }
    while (true) {
        std::unique_ptr<wxZipEntry> entry;
        wxMemoryBuffer data;
        {
            wxLogNull quiet;
            entry.reset(zip->GetNextEntry());
            if (!entry) {
                // A clean end reaches the central directory; a cut archive ends in a read error.
                if (zip->GetLastError() == wxSTREAM_READ_ERROR) {
                    badEntry = "<end of archive>";
                    bad = true;
                }
                break;
            }
        }
        const wxString name = entry->GetName(wxPATH_UNIX);
        if (wanted && !wanted(name))
            continue;
        if (!budget.StartEntry(entry->GetCompressedSize(), entry->GetSize())) {
            wxLogError("Cannot read archive entry '%s': %s.", name, wxString(budget.GetReason()));
            return ZipReadStatus::BadEntry;
        }
        {
            wxLogNull quiet;
            char chunk[8192];
            while (true) {
                zip->Read(chunk, sizeof chunk);
                const size_t got = zip->LastRead();
                if (got == 0)
                    break;
                if (!budget.Take(got)) {
                    wxLogError("Cannot read archive entry '%s': %s.", name, wxString(budget.GetReason()));
                    return ZipReadStatus::BadEntry;
                }
                data.AppendData(chunk, got);
            }
        }
        if (zip->GetLastError() != wxSTREAM_EOF && zip->GetLastError() != wxSTREAM_NO_ERROR) {
            badEntry = name;
            bad = true;
            break;
        }
        if (!visit(name, data))
            break;
    }
    if (bad) {
        wxLogError("Cannot read archive entry '%s'.", badEntry);
        return ZipReadStatus::BadEntry;
    }
    return ZipReadStatus::Ok;
}

ZipReadStatus ReadZipFile(const wxString& path, const ZipEntryVisitor& visit, const ZipEntryFilter& wanted)
{
    if (!wxFileName::FileExists(path)) {
        wxLogError("Cannot open file '%s'.", wxFileName(path).GetFullName());
        return ZipReadStatus::CannotOpen;
    }
    std::unique_ptr<wxFFileInputStream> in;
    {
        wxLogNull quiet;
        in = std::make_unique<wxFFileInputStream>(path, "rb");
    }
    if (!in->IsOk()) {
        wxLogError("Cannot open file '%s'.", wxFileName(path).GetFullName());
        return ZipReadStatus::CannotOpen;
    }
    return ReadZipEntries(*in, visit, wanted);
}

bool ZipStreamFailed(wxZipOutputStream& zip)
{
    const wxOutputStream* parent = zip.GetFilterOutputStream();
    return !zip.IsOk() || (parent && crv::misc::SafeSave::StreamFailed(*parent));
}

bool WriteZipEntry(wxZipOutputStream& zip, const wxString& name, const void* data, size_t size)
{
    if (ZipStreamFailed(zip) || !zip.PutNextEntry(name, wxDateTime::Now()))
        return false;
    if (size > 0)
        zip.Write(data, size);
    return zip.IsOk() && zip.CloseEntry() && !ZipStreamFailed(zip);
}

bool WriteZipEntry(wxZipOutputStream& zip, const wxString& name, const wxXmlDocument& doc)
{
    wxMemoryOutputStream out;
    if (!doc.IsOk() || !doc.Save(out, 2))
        return false;
    const size_t size = out.GetSize();
    std::string bytes(size, '\0');
    out.CopyTo(bytes.data(), size);
    return WriteZipEntry(zip, name, bytes.data(), size);
}

bool WriteZipEntryPng(wxZipOutputStream& zip, const wxString& name, const wxImage& image)
{
    EnsureImageHandlers();
    wxMemoryOutputStream out;
    if (!image.IsOk() || !image.SaveFile(out, wxBITMAP_TYPE_PNG))
        return false;
    const size_t size = out.GetSize();
    std::string bytes(size, '\0');
    out.CopyTo(bytes.data(), size);
    return WriteZipEntry(zip, name, bytes.data(), size);
}

wxImage DecodePng(const wxMemoryBuffer& data)
{
    EnsureImageHandlers();
    wxImage image;
    if (data.GetDataLen() == 0)
        return image;
    wxLogNull quiet;
    wxMemoryInputStream in(data.GetData(), data.GetDataLen());
    image.LoadFile(in, wxBITMAP_TYPE_PNG);
    return image;
}

wxXmlDocument ParseXml(const wxMemoryBuffer& data)
{
    wxXmlDocument doc;
    if (data.GetDataLen() == 0)
        return doc;
    wxLogNull quiet;
    wxMemoryInputStream in(data.GetData(), data.GetDataLen());
    doc.Load(in, "UTF-8");
    return doc;
}

bool LoadImageFile(const wxString& path, wxImage& image)
{
    EnsureImageHandlers();
    if (!wxFileName::FileExists(path))
        return false;
    wxLogNull quiet;
    const wxBitmapType type = wxFileName(path).GetExt() == "tga" ? wxBITMAP_TYPE_TGA : wxBITMAP_TYPE_ANY;
    wxImage loaded;
    if (!loaded.LoadFile(path, type) || !loaded.IsOk())
        return false;
    image = loaded;
    return true;
}

void EnsureImageHandlers()
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_TGA))
        wxImage::AddHandler(new wxTGAHandler);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
        wxImage::AddHandler(new wxJPEGHandler);
}

bool IsSafeFileStem(const wxString& name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    for (wxUniChar c : name) {
        if (c == '/' || c == '\\' || c < 0x20 || c == ':')
            return false;
    }
    return true;
}

} // namespace crv::misc
