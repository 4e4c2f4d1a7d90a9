#pragma once
// Zip helpers shared by the equipment packages: reading every entry into memory with read errors detected,
// writing XML, PNG and byte entries. Packages are saved through the safe-save helper, which comes with this
// header for the package writers.

#include "foundation/SafeSave.h"
#include "foundation/ZipBudget.h"

#include <functional>
#include <initializer_list>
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
// Which entries a reader uses; the others are passed over without being unpacked. Empty: every entry.
using ZipEntryFilter = std::function<bool(const wxString& name)>;

// Caps for packages, whose entries are small documents and pictures held in memory.
ZipLimits PackageZipLimits();

// Reads the archive on the stream. An entry whose bytes cannot be read (truncated data, bad checksum) or that
// unpacks to more than the limits allow logs "Cannot read archive entry '<name>'." and ends the reading with
// BadEntry.
ZipReadStatus ReadZipEntries(wxInputStream& in, const ZipEntryVisitor& visit, const ZipEntryFilter& wanted = {});
// The same on a file opened for reading only; a file that does not open logs "Cannot open file '<name>'.".
ZipReadStatus ReadZipFile(const wxString& path, const ZipEntryVisitor& visit, const ZipEntryFilter& wanted = {});
// A filter that takes exactly the names given.
ZipEntryFilter OnlyEntries(std::initializer_list<const char*> names);

// True once the zip or the file under it failed (a full disk): a writer stops adding entries then.
bool ZipStreamFailed(wxZipOutputStream& zip);
// False, writing nothing, once the zip stream failed.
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

// True when a name taken from a package or a document can be used as one file name in a content folder:
// not empty, no path separator, not "." or "..", no control characters.
bool IsSafeFileStem(const wxString& name);

} // namespace crv::misc
