#include "equipment/PackageNameRules.h"

#include <wx/intl.h>

namespace crv::misc {

namespace {

bool IsReservedDeviceName(const wxString& name)
{
    // "con.txt" opens the console on the other systems just as "con" does.
    const wxString stem = name.BeforeFirst('.').Upper().Trim();
    static const char* const kDevices[] = { "CON", "PRN", "AUX", "NUL" };
    for (const char* device : kDevices)
        if (stem == device)
            return true;
    if (stem.length() == 4 && (stem.StartsWith("COM") || stem.StartsWith("LPT")))
        return stem[3] >= '1' && stem[3] <= '9';
    return false;
}

} // namespace

PackageNameFault CheckPackageName(const wxString& name)
{
    if (wxString(name).Trim(true).Trim(false).empty())
        return PackageNameFault::Empty;
    if (name.length() > kMaxPackageNameLength)
        return PackageNameFault::TooLong;
    if (name == "." || name.Contains(".."))
        return PackageNameFault::DotDot;
    for (wxUniChar c : name) {
        if (c == '/' || c == '\\' || c == ':')
            return PackageNameFault::Separator;
        if (c < 0x20 || c == 0x7f || c == '<' || c == '>' || c == '"' || c == '|' || c == '?' || c == '*')
            return PackageNameFault::BadCharacter;
    }
    const wxUniChar first = name[0], last = name[name.length() - 1];
    if (first == ' ' || first == '.' || last == ' ' || last == '.')
        return PackageNameFault::BadEnd;
    if (IsReservedDeviceName(name))
        return PackageNameFault::Reserved;
    return PackageNameFault::None;
}

wxString DescribePackageNameFault(PackageNameFault fault)
{
    switch (fault) {
    case PackageNameFault::None:
        return wxString();
    case PackageNameFault::Empty:
        return _("The name you have chosen is not valid, please try again.");
    case PackageNameFault::Separator:
        return _("A name may not contain \"/\", \"\\\" or \":\", please try again.");
    case PackageNameFault::DotDot:
        return _("A name may not contain \"..\", please try again.");
    case PackageNameFault::Reserved:
        return _("That name is reserved by the system, please try again.");
    case PackageNameFault::BadCharacter:
        return _("A name may not contain control characters or any of < > \" | ? *, please try again.");
    case PackageNameFault::BadEnd:
        return _("A name may not begin with a blank or a dot, nor end with one, please try again.");
    case PackageNameFault::TooLong:
        return _("That name is too long, please try again.");
    }
    return wxString();
}

wxFileName PackagePathInFolder(const wxString& folder, const wxString& name, const wxString& extension)
{
    if (CheckPackageName(name) != PackageNameFault::None)
        return wxFileName();
    wxFileName path(wxFileName::DirName(folder).GetPath(), name, extension);
    return IsDirectlyInFolder(path, folder) ? path : wxFileName();
}

bool IsDirectlyInFolder(const wxFileName& file, const wxString& folder)
{
    if (!file.IsOk() || file.GetFullName().empty())
        return false;
    wxFileName parent = wxFileName::DirName(file.GetPath());
    wxFileName wanted = wxFileName::DirName(folder);
    const int flags = wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_TILDE;
    parent.Normalize(flags);
    wanted.Normalize(flags);
    return parent.GetPath() == wanted.GetPath();
}

} // namespace crv::misc
