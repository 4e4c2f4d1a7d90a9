// The application object's process-wide answers and its start-up-complete hand-over, on an object made beside
// the test harness's own application.

#include "app/Corvanta.h"
#include "model/SettingsPort.h"
#include "support/LogRecorder.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/translation.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

class CorvantaObjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_harness = wxApp::GetInstance();
        m_app = std::make_unique<Corvanta>();
        wxApp::SetInstance(m_harness);
    }
    void TearDown() override
    {
        m_app.reset();
        wxApp::SetInstance(m_harness);
    }
    wxAppConsole* m_harness = nullptr;
    std::unique_ptr<Corvanta> m_app;
};

TEST_F(CorvantaObjectTest, VersionAndBuildFlags)
{
    m_app->SetVersion();
    EXPECT_EQ(m_app->GetVersionString(), "2.0.04");
    EXPECT_EQ(m_app->GetDrillVersion(), 30);
    EXPECT_EQ(m_app->GetBuildConfigValue("ENABLE_CASCADE_TOOL"), "false");
    EXPECT_FALSE(m_app->IsBuildFlagEnabled("ENABLE_CASCADE_TOOL"));
    EXPECT_FALSE(m_app->IsBuildFlagEnabled("NO_SUCH_KEY"));
    EXPECT_EQ(m_app->GetBuildConfigValue("NO_SUCH_KEY"), "");
    EXPECT_EQ(Corvanta::GetRunning(), nullptr) << "the harness runs another application";
}

TEST_F(CorvantaObjectTest, OnlyItsOwnStartupEventCompletesStartUpAndOnlyOnce)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "app");
    auto* button = new wxButton(frame, 1, "one");
    crvtest::LogRecorder counter;

    wxCommandEvent otherId(wxEVT_BUTTON, 2);
    m_app->ProcessEvent(otherId);
    wxCommandEvent someButton(wxEVT_BUTTON, 1);
    someButton.SetEventObject(button);
    m_app->ProcessEvent(someButton);
    EXPECT_EQ(counter.At(wxLOG_Error).size(), 0u) << "a window's button with id 1 is not the start-up event";

    // With no frame the genuine event reports it, once.
    wxCommandEvent startup(wxEVT_BUTTON, 1);
    m_app->ProcessEvent(startup);
    wxCommandEvent again(wxEVT_BUTTON, 1);
    m_app->ProcessEvent(again);
    EXPECT_EQ(counter.At(wxLOG_Error).size(), 1u);

    frame->Destroy();
}

} // namespace

namespace {

// A message catalogue of one translation, as a compiled ".mo" file in memory.
std::vector<char> MoFile(const std::string& original, const std::string& translated)
{
    const std::string header = "Content-Type: text/plain; charset=UTF-8\n";
    const std::vector<std::pair<std::string, std::string>> entries = { { "", header }, { original, translated } };
    std::vector<uint32_t> words = { 0x950412de, 0, static_cast<uint32_t>(entries.size()), 28, 28 + 16, 0, 0 };
    std::string strings;
    const uint32_t start = 28 + 32;
    std::vector<uint32_t> originals, translations;
    for (const auto& [from, to] : entries) {
        originals.insert(originals.end(), { static_cast<uint32_t>(from.size()), start + uint32_t(strings.size()) });
        strings += from + '\0';
    }
    for (const auto& [from, to] : entries) {
        translations.insert(translations.end(), { static_cast<uint32_t>(to.size()), start + uint32_t(strings.size()) });
        strings += to + '\0';
    }
    words.insert(words.end(), originals.begin(), originals.end());
    words.insert(words.end(), translations.begin(), translations.end());
    std::vector<char> bytes(reinterpret_cast<const char*>(words.data()),
        reinterpret_cast<const char*>(words.data()) + words.size() * sizeof(uint32_t));
    bytes.insert(bytes.end(), strings.begin(), strings.end());
    return bytes;
}

// The program's catalogue in Simplified Chinese, with the one text the locale check looks at.
class ChineseCatalogue : public wxTranslationsLoader {
public:
    wxMsgCatalog* LoadCatalog(const wxString& domain, const wxString&) override
    {
        const std::vector<char> mo = MoFile("Set: ", "\xE5\x9C\xBA\xE6\x99\xAF\xEF\xBC\x9A");
        return wxMsgCatalog::CreateFromData(wxScopedCharBuffer::CreateNonOwned(mo.data(), mo.size()), domain);
    }
    wxArrayString GetAvailableTranslations(const wxString&) const override
    {
        wxArrayString languages;
        languages.Add("zh_CN");
        return languages;
    }
};

TEST_F(CorvantaObjectTest, ThePageViewLearnsFromTheRunningApplicationWhetherTheLocaleIsChinese)
{
    crv::ports::SettingsPort& settings = crv::ports::Settings();
    EXPECT_FALSE(settings.IsChineseLocale()) << "the harness runs another application";
    auto* translations = new wxTranslations;
    translations->SetLoader(new ChineseCatalogue);
    translations->SetLanguage("zh_CN");
    wxTranslations::Set(translations);
    ASSERT_TRUE(translations->AddCatalog("corvanta"));
    wxApp::SetInstance(m_app.get());
    EXPECT_TRUE(settings.IsChineseLocale());
    wxApp::SetInstance(m_harness);
    wxTranslations::Set(nullptr);
}

} // namespace
