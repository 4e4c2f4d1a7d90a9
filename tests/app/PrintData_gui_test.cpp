// Page set-up on print data the settings made before the toolkit's print support started (the program makes its
// settings in the application's constructor, before the toolkit's modules): the native page set-up dialog must
// get data it can use, show, and close.

#include "app/GlobalSettings.h"

#include <gtest/gtest.h>
#include <wx/module.h>
#include <wx/printdlg.h>
#include <wx/prntbase.h>
#include <wx/timer.h>

#include <dlfcn.h>
#include <memory>
#include <typeinfo>

namespace {

// Print data made on the generic print support, as settings made before the toolkit's modules started hold it;
// the toolkit's own print support is put back by running its module's start again. False when it cannot be.
bool MakeEarlyPrintData(wxPrintData& early)
{
    wxClassInfo* info = wxClassInfo::FindClass("wxGtkPrintModule");
    std::unique_ptr<wxObject> object(info ? info->CreateObject() : nullptr);
    auto* module = dynamic_cast<wxModule*>(object.get());
    if (!module)
        return false;
    wxPrintFactory::SetPrintFactory(new wxNativePrintFactory);
    wxPrintData generic;
    generic.SetOrientation(wxPORTRAIT);
    generic.SetPaperId(wxPAPER_A4);
    early = generic;
    return module->Init();
}

// Answers the toolkit's own dialogs with Cancel from inside their modal loop. The toolkit's functions are looked
// up at run time: the tests build without its headers.
class CancelNativeDialogs : public wxTimer {
public:
    void Notify() override
    {
        struct GListNode {
            void* data;
            GListNode* next;
            GListNode* prev;
        };
        auto list = reinterpret_cast<GListNode* (*)()>(dlsym(RTLD_DEFAULT, "gtk_window_list_toplevels"));
        auto dialogType = reinterpret_cast<unsigned long (*)()>(dlsym(RTLD_DEFAULT, "gtk_dialog_get_type"));
        auto isA = reinterpret_cast<int (*)(void*, unsigned long)>(dlsym(RTLD_DEFAULT, "g_type_check_instance_is_a"));
        auto visible = reinterpret_cast<int (*)(void*)>(dlsym(RTLD_DEFAULT, "gtk_widget_get_visible"));
        auto respond = reinterpret_cast<void (*)(void*, int)>(dlsym(RTLD_DEFAULT, "gtk_dialog_response"));
        auto freeList = reinterpret_cast<void (*)(GListNode*)>(dlsym(RTLD_DEFAULT, "g_list_free"));
        if (!list || !dialogType || !isA || !visible || !respond || !freeList)
            return;
        GListNode* windows = list();
        for (GListNode* w = windows; w; w = w->next)
            if (isA(w->data, dialogType()) && visible(w->data)) {
                respond(w->data, -6); // GTK_RESPONSE_CANCEL
                ++answered;
            }
        freeList(windows);
    }
    int answered = 0;
};

TEST(PrintDataTest, SettingsMadeBeforeStartUpOpenTheNativePageSetupDialog)
{
    wxPrintData early;
    ASSERT_TRUE(MakeEarlyPrintData(early)) << "the toolkit's GTK build has a print module of its own";
    const std::unique_ptr<wxPrintNativeDataBase> programKind(wxPrintFactory::GetFactory()->CreatePrintNativeData());
    ASSERT_NE(typeid(*early.GetNativeData()), typeid(*programKind));

    GlobalSettings* settings = GlobalSettings::GetInstance();
    settings->SetPrintData(early, false);
    wxPrintData& held = settings->GetPrintData();
    EXPECT_EQ(typeid(*held.GetNativeData()), typeid(*programKind));
    EXPECT_EQ(held.GetPaperId(), wxPAPER_A4);
    EXPECT_EQ(held.GetOrientation(), wxPORTRAIT);
    EXPECT_EQ(typeid(*settings->GetPortraitPrintData().GetNativeData()), typeid(*programKind));

    // The frame's page set-up command, as it shows the dialog.
    wxPageSetupDialogData setup(settings->GetPrintData());
    CancelNativeDialogs cancel;
    cancel.Start(300);
    wxPageSetupDialog dialog(nullptr, &setup);
    dialog.ShowModal();
    cancel.Stop();
    EXPECT_GE(cancel.answered, 1);
    settings->SetPrintData(dialog.GetPageSetupDialogData().GetPrintData(), false);
    EXPECT_EQ(settings->GetPrintData().GetPaperId(), wxPAPER_A4);
}

} // namespace
