#include "equipment/PackageZip.h"

#include <memory>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>
#include <wx/zipstrm.h>

namespace crv::misc {

ZipReadStatus ReadZipEntries(wxInputStream& in, const ZipEntryVisitor& visit)
{
    wxString badEntry;
    bool bad = false;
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
            char chunk[8192];
            while (true) {
                zip->Read(chunk, sizeof chunk);
                const size_t got = zip->LastRead();
                if (got == 0)
                    break;
                data.AppendData(chunk, got);
            }
        }
        const wxString name = entry->GetName(wxPATH_UNIX);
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

ZipReadStatus ReadZipFile(const wxString& path, const ZipEntryVisitor& visit)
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
    return ReadZipEntries(*in, visit);
}

bool WriteZipEntry(wxZipOutputStream& zip, const wxString& name, const void* data, size_t size)
{
    if (!zip.PutNextEntry(name, wxDateTime::Now()))
        return false;
    if (size > 0)
        zip.Write(data, size);
    return zip.IsOk() && zip.CloseEntry();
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

bool WriteFileSafely(const wxString& target, const std::function<bool(wxOutputStream&)>& writer)
{
    const wxFileName fn(target);
    if (!fn.DirExists() && !wxFileName::Mkdir(fn.GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL)) {
        wxLogError("Cannot create the folder of '%s'.", target);
        return false;
    }
    const wxString temp = wxFileName::CreateTempFileName(fn.GetPathWithSep() + "." + fn.GetName() + "_");
    if (temp.empty()) {
        wxLogError("Cannot write '%s'.", target);
        return false;
    }
    bool ok = false;
    {
        wxFFile file(temp, "wb");
        wxFFileOutputStream out(file);
        ok = file.IsOpened() && out.IsOk() && writer(out);
        // A failing fclose (disk full when the buffer is flushed) still frees the stream, but wxFFile keeps the
        // pointer and would close it a second time: forget it instead.
        if (!file.Close()) {
            file.Detach();
            ok = false;
        }
    }
    if (ok)
        ok = wxRenameFile(temp, target, true);
    if (!ok) {
        wxRemoveFile(temp);
        wxLogError("Cannot write '%s'; the previous file was left as it was.", target);
    }
    return ok;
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
