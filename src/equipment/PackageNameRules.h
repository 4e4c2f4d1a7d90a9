#pragma once
// The rules a name must meet before it becomes the file name of a package in one of the user's content folders
// (drum sets, flags, uniforms): the name is typed by the user or read from a package that came from elsewhere, and
// packages travel between systems, so only names that are one plain file name everywhere are taken.

#include <wx/filename.h>
#include <wx/string.h>

namespace crv::misc {

enum class PackageNameFault {
    None,
    Empty, // nothing but blanks
    Separator, // "/", "\" or ":"
    DotDot, // ".." anywhere, or the name "."
    Reserved, // a device name of the other systems (CON, NUL, COM1, ...), with or without an extension
    BadCharacter, // a control character or one of < > " | ? *
    BadEnd, // leading blank or dot, trailing blank or dot
    TooLong, // more than kMaxPackageNameLength characters
};

inline constexpr size_t kMaxPackageNameLength = 120;

PackageNameFault CheckPackageName(const wxString& name);
// The message shown for a refused name (translated); empty for None.
wxString DescribePackageNameFault(PackageNameFault fault);

// folder + name + "." + extension when the name passes and the result's folder is the folder itself; an invalid
// (empty) file name otherwise.
wxFileName PackagePathInFolder(const wxString& folder, const wxString& name, const wxString& extension);
// True when the file's folder is the given folder (both normalised): the file lies in it, not below or beside it.
bool IsDirectlyInFolder(const wxFileName& file, const wxString& folder);

} // namespace crv::misc
