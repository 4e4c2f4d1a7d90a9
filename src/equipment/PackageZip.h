#pragma once
// Zip helpers shared by the equipment packages: reading every entry into memory with read errors detected,
// writing XML, PNG and byte entries, and saving through a temporary file that replaces the target only when
// the whole package was written.

#include <functional>
#include <wx/buffer.h>
#include <wx/image.h>
#include <wx/string.h>

class wxInputStream;
class wxOutputStream;
class wxXmlDocument;
class wxZipOutputStream;

namespace crv::misc {

enum class ZipReadStatus { Ok, CannotOpen, BadEntry };

// Called with each entry's name and bytes in archive order; return false to stop reading.
using ZipEntryVisitor = std::function<bool(const wxString& name, const wxMemoryBuffer& data)>;

// Reads the archive on the stream. An entry whose bytes cannot be read (truncated data, bad checksum) logs
// "Cannot read archive entry '<name>'." and ends the reading with BadEntry.
ZipReadStatus ReadZipEntries(wxInputStream& in, const ZipEntryVisitor& visit);
// The same on a file opened for reading only; a file that does not open logs "Cannot open file '<name>'.".
ZipReadStatus ReadZipFile(const wxString& path, const ZipEntryVisitor& visit);

bool WriteZipEntry(wxZipOutputStream& zip, const wxString& name, const void* data, size_t size);
// Saves the document with an indentation step of 2.
bool WriteZipEntry(wxZipOutputStream& zip, const wxString& name, const wxXmlDocument& doc);
bool WriteZipEntryPng(wxZipOutputStream& zip, const wxString& name, const wxImage& image);

// Decodes PNG bytes; an invalid image when they do not decode.
wxImage DecodePng(const wxMemoryBuffer& data);
wxXmlDocument ParseXml(const wxMemoryBuffer& data);
// Loads an image file: TGA when the extension is exactly "tga", else the type read from the content.
bool LoadImageFile(const wxString& path, wxImage& image);
// Registers the PNG, TGA and JPEG handlers when missing.
void EnsureImageHandlers();

// Writes target through a temporary file in its own folder; the writer fills the stream and says whether all
// went well. Only then is the temporary file renamed over the target; otherwise it is removed and the old
// target stays untouched.
bool WriteFileSafely(const wxString& target, const std::function<bool(wxOutputStream&)>& writer);

// True when a name taken from a package or a document can be used as one file name in a content folder:
// not empty, no path separator, not "." or "..", no control characters.
bool IsSafeFileStem(const wxString& name);

} // namespace crv::misc
