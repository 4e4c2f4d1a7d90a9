#include "print/PrinterSeam.h"

#include "foundation/MiscPaths.h"

#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/print.h>
#include <wx/progdlg.h>

namespace crv {

namespace {

PrinterSeam*& Registered()
{
    static PrinterSeam* seam = nullptr;
    return seam;
}

} // namespace

PrinterSeam::Result PrinterSeam::Print(wxWindow* parent, wxPrintout& printout, wxPrintDialogData& data)
{
    wxPrinter printer(&data);
    if (printer.Print(parent, &printout, true)) {
        data = printer.GetPrintDialogData();
        return Result::Printed;
    }
    return wxPrinter::GetLastError() == wxPRINTER_ERROR ? Result::Failed : Result::Cancelled;
}

std::optional<wxString> PrinterSeam::AskPdfPath(wxWindow* parent, const wxString& defaultName)
{
    wxFileDialog dialog(parent, _("Save To PDF"), crv::misc::GetDrillsDir(true), defaultName,
        _("PDF Files (*.pdf)|*.pdf|All Files (*.*)|*.*"), wxFD_SAVE, wxDefaultPosition, wxDefaultSize, "filedlg");
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    return dialog.GetPath();
}

bool PrinterSeam::Confirm(wxWindow* parent, const wxString& message, const wxString& caption)
{
    wxMessageDialog dialog(parent, message, caption, wxOK | wxCANCEL | wxICON_INFORMATION);
    return dialog.ShowModal() == wxID_OK;
}

bool PrinterSeam::AskYesNo(wxWindow* parent, const wxString& message, const wxString& caption)
{
    return wxMessageBox(message, caption, wxYES_NO | wxICON_QUESTION, parent) == wxYES;
}

void PrinterSeam::ShowMessage(wxWindow* parent, const wxString& message, const wxString& caption)
{
    wxMessageBox(message, caption, wxOK, parent);
}

void PrinterSeam::StartProgress(const wxString& text, int maximum)
{
    EndProgress();
    m_progress = new wxProgressDialog(
        _("Corvanta"), text, maximum > 0 ? maximum : 1, nullptr, wxPD_CAN_ABORT | wxPD_AUTO_HIDE);
}

bool PrinterSeam::UpdateProgress(int value, const wxString& stopQuestion)
{
    if (!m_progress || m_progress->Update(value, wxEmptyString))
        return true;
    if (AskYesNo(nullptr, stopQuestion, _("Corvanta")))
        return false;
    m_progress->Resume();
    return true;
}

void PrinterSeam::EndProgress()
{
    if (m_progress)
        m_progress->Destroy();
    m_progress = nullptr;
}

PrinterSeam& PrinterSeam::Get()
{
    static PrinterSeam toolkit;
    return Registered() ? *Registered() : toolkit;
}

void PrinterSeam::Register(PrinterSeam* seam)
{
    Registered() = seam;
}

} // namespace crv
