#include "foundation/MessageBox.h"

#include <wx/msgdlg.h>
#include <wx/generic/msgdlgg.h>

namespace crv::misc {

int MessageBox(const wxString& message, const wxString& caption, long style, wxWindow* parent)
{
    // The toolkit refuses a box with no button at all; wxMessageBox's default is OK.
    if (!(style & (wxOK | wxYES_NO | wxCANCEL)))
        style |= wxOK;
    wxGenericMessageDialog dialog(parent, message, caption, style);
    switch (dialog.ShowModal()) {
    case wxID_YES:
        return wxYES;
    case wxID_NO:
        return wxNO;
    case wxID_CANCEL:
        return wxCANCEL;
    default:
        return wxOK;
    }
}

} // namespace crv::misc
