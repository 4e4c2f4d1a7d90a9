// Shared utilities: the product's folders under the test home, path helpers, file copy and zip extraction,
// including archives built to escape their target folder.

#include "foundation/MiscFiles.h"
#include "foundation/MiscPaths.h"
#include "foundation/MiscZip.h"
#include "support/LogRecorder.h"
#include "support/TestEnvironment.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const wxString& path)
{
    std::ifstream in(path.fn_str(), std::ios::binary);
    std::ostringstream os;
    os << in.rdbuf();
    return os.str();
}

void WriteAll(const wxString& path, const std::string& bytes)
{
    fs::create_directories(fs::path(path.ToStdString()).parent_path());
    std::ofstream(path.fn_str(), std::ios::binary) << bytes;
}

// A fresh, empty folder under the test home.
wxString FreshDir(const std::string& name)
{
    const fs::path dir = fs::path(crvtest::TempHome()) / "misc" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return wxString(dir.string()) + "/";
}

struct Entry {
    std::string name;
    std::string data;
    bool dir = false;
};

// Writes a zip with the toolkit's writer; `patch` then edits the raw bytes for what the writer will not produce.
wxString MakeZip(const wxString& path, const std::vector<Entry>& entries)
{
    wxFFileOutputStream file(path, "wb");
    wxZipOutputStream zip(file);
    for (const Entry& e : entries) {
        if (e.dir) {
            zip.PutNextDirEntry(wxString::FromUTF8(e.name.c_str()));
        } else {
            zip.PutNextEntry(wxString::FromUTF8(e.name.c_str()));
            zip.Write(e.data.data(), e.data.size());
        }
    }
    zip.Close();
    file.Close();
    return path;
}

// Rewrites every occurrence of a (same-length) name in the archive bytes; with unixMode set, also gives the
// central-directory entry of that name a Unix "made by" and that mode.
void PatchZip(const wxString& path, const std::string& from, const std::string& to, uint32_t unixMode = 0)
{
    ASSERT_EQ(from.size(), to.size());
    std::string s = ReadAll(path);
    for (size_t at = s.find("PK\x01\x02"); unixMode && at != std::string::npos; at = s.find("PK\x01\x02", at + 4)) {
        const size_t nameLength
            = static_cast<unsigned char>(s[at + 28]) | (static_cast<unsigned char>(s[at + 29]) << 8);
        if (s.compare(at + 46, nameLength, from) == 0) {
            s[at + 5] = 3; // made by Unix
            const uint32_t ext = unixMode << 16;
            for (int i = 0; i < 4; ++i) {
                s[at + 38 + i] = static_cast<char>((ext >> (8 * i)) & 0xFF);
            }
        }
    }
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + 1)) {
        s.replace(at, from.size(), to);
    }
    WriteAll(path, s);
}

} // namespace

TEST(MiscPaths, ProductFoldersLieUnderTheDocumentsFolder)
{
    const wxString docs = wxString(crvtest::TempHome()) + "/Documents";
    EXPECT_EQ(crv::misc::GetDocumentsDir(false), docs);
    EXPECT_EQ(crv::misc::GetDocumentsDir(true), docs + "/");
    EXPECT_EQ(crv::misc::GetCrvDocumentsDir(false), docs + "/Corvanta");
    EXPECT_TRUE(wxFileName::DirExists(docs + "/Corvanta")); // made on first use

    const std::pair<wxString (*)(bool), const char*> getters[] = {
        { crv::misc::GetCanvasesDir, "Canvases" },
        { crv::misc::GetDrillsDir, "Drills" },
        { crv::misc::GetDrumsDir, "Drums" },
        { crv::misc::GetFlagsDir, "Flags" },
        { crv::misc::GetFormsDir, "Forms" },
        { crv::misc::GetMusicDir, "Music" },
        { crv::misc::GetPerformerMarkersDir, "PerformerMarkers" },
        { crv::misc::GetPropsDir, "Props" },
        { crv::misc::GetUniformsDir, "Uniforms" },
    };
    for (const auto& [getter, name] : getters) {
        EXPECT_EQ(getter(false), docs + "/Corvanta/" + name);
        EXPECT_EQ(getter(true), docs + "/Corvanta/" + name + "/");
        EXPECT_EQ(crv::misc::GetContentDir(name, true), getter(true));
        EXPECT_NE(crv::misc::GetContentFolderNames().Index(name), wxNOT_FOUND);
    }
    EXPECT_EQ(crv::misc::GetContentFolderNames().size(), std::size(getters));
    EXPECT_EQ(crv::misc::GetAutoSaveFilePath(), docs + "/Corvanta/Drills/__autoSave.tmp");
    EXPECT_TRUE(crv::misc::GetUserDataDir(true).StartsWith(wxString(crvtest::TempHome())));
    EXPECT_TRUE(crv::misc::GetUserDataDir(true).EndsWith("/"));
}

TEST(MiscPaths, RemoveDocDirAndSeparators)
{
    const wxString docs = crv::misc::GetCrvDocumentsDir(true);
    EXPECT_EQ(crv::misc::RemoveDocDir(docs + "Flags/My Flag.flg"), "Flags/My Flag.flg");
    EXPECT_EQ(crv::misc::RemoveDocDir(docs + "Flags\\a.flg"), "Flags/a.flg");
    crvtest::LogRecorder log;
    EXPECT_EQ(crv::misc::RemoveDocDir("/elsewhere/x.flg"), "/elsewhere/x.flg");
    EXPECT_EQ(crv::misc::RemoveDocDir(docs), docs);
    EXPECT_TRUE(log.HasStarting(wxLOG_Status, "crv::misc::RemoveDocDir"));

    const std::pair<const char*, const char*> cases[] = {
        { "Drills\\show\\a.drl", "Drills/show/a.drl" },
        { "already/unix", "already/unix" },
        { "", "" },
        { "\\\\server\\share", "//server/share" },
    };
    for (const auto& [in, out] : cases) {
        wxString path = in;
        crv::misc::NormalizePathSeparators(path);
        EXPECT_EQ(path, out);
    }
}

TEST(MiscFiles, CopyFile)
{
    const wxString dir = FreshDir("copy");
    std::string big(200000, '\0');
    for (size_t i = 0; i < big.size(); ++i) {
        big[i] = static_cast<char>(i * 7);
    }
    WriteAll(dir + "source.bin", big);
    WriteAll(dir + "target.bin", "old content");

    EXPECT_TRUE(crv::misc::CopyFile(dir + "source.bin", dir + "target.bin"));
    EXPECT_EQ(ReadAll(dir + "target.bin"), big);
    EXPECT_TRUE(crv::misc::CopyFile(dir + "source.bin", dir + "new.bin"));
    EXPECT_EQ(ReadAll(dir + "new.bin"), big);
    EXPECT_FALSE(crv::misc::CopyFile(dir + "source.bin", dir + "source.bin"));
    EXPECT_EQ(ReadAll(dir + "source.bin"), big);
    // The same file under another spelling is not truncated either.
    EXPECT_TRUE(crv::misc::CopyFile(dir + "source.bin", dir + "./source.bin"));
    EXPECT_EQ(ReadAll(dir + "source.bin"), big);

    crvtest::LogRecorder log;
    WriteAll(dir + "keep.bin", "keep me");
    EXPECT_FALSE(crv::misc::CopyFile(dir + "missing.bin", dir + "keep.bin"));
    EXPECT_EQ(ReadAll(dir + "keep.bin"), "keep me");
    EXPECT_TRUE(log.HasStarting(wxLOG_Error, "crv::misc::CopyFile cannot open"));
    EXPECT_FALSE(crv::misc::CopyFile(dir + "source.bin", dir + "no/such/folder/x.bin"));
    std::set<std::string> left;
    for (const auto& f : fs::directory_iterator(dir.ToStdString())) {
        left.insert(f.path().filename().string());
    }
    EXPECT_EQ(left, (std::set<std::string> { "keep.bin", "new.bin", "source.bin", "target.bin" }));
}

TEST(MiscFiles, FindMissingFileUsesTheRegisteredAsker)
{
    crv::misc::SetMissingFileAsker([](wxString& path) {
        path = "/chosen/" + path;
        return true;
    });
    wxString path = "a.cnv";
    EXPECT_TRUE(crv::misc::FindMissingFile(path));
    EXPECT_EQ(path, "/chosen/a.cnv");
    crv::misc::SetMissingFileAsker({});
    crvtest::LogRecorder log;
    path = "b.cnv";
    EXPECT_FALSE(crv::misc::FindMissingFile(path)); // no GUI here: no dialog, no change
    EXPECT_EQ(path, "b.cnv");
}

TEST(MiscZip, ExtractsFoldersAndFilesInArchiveOrder)
{
    const wxString dir = FreshDir("zip-good");
    const wxString zip = MakeZip(dir + "show.Corvanta",
        { { "Drills", "", true }, { "Drills/show.drl", "drill" }, { "Canvases/field.cnv", "canvas" },
            { u8"Uniforms/James/Zoë.uni", "uni" }, { "Music/song.mp3", std::string(100000, 'm') } });
    const wxString target = dir + "docs";
    fs::create_directories(target.ToStdString());
    std::vector<wxString> seen;
    crv::misc::ZipExtractHandlers handlers;
    handlers.onWritten = [&](const wxString& p) { seen.push_back(p); };
    const crv::misc::ZipExtractResult r = crv::misc::ExtractZip(zip, target, handlers);
    EXPECT_TRUE(r.opened);
    EXPECT_TRUE(r.complete);
    EXPECT_TRUE(r.refused.empty());
    ASSERT_EQ(r.written.size(), 4u);
    EXPECT_EQ(r.written[0], target + "/Drills/show.drl");
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(ReadAll(target + "/Drills/show.drl"), "drill");
    EXPECT_EQ(ReadAll(target + "/Canvases/field.cnv"), "canvas");
    EXPECT_EQ(ReadAll(target + wxString::FromUTF8("/Uniforms/James/Zoë.uni")), "uni");
    EXPECT_EQ(ReadAll(target + "/Music/song.mp3").size(), 100000u);
    struct stat st { };
    ASSERT_EQ(stat((target + "/Drills/show.drl").fn_str(), &st), 0);
    EXPECT_NE(st.st_mode & S_IRGRP, 0u) << "unpacked files keep normal permissions, not a temp file's";
}

TEST(MiscZip, HostileEntriesAreRefusedAndTheRestUnpacked)
{
    const wxString dir = FreshDir("zip-hostile");
    const wxString zip = MakeZip(dir + "evil.zip",
        { { "../evil", "x" }, { "Drills/../../evil2", "x" }, { "Xtmp/corvanta-evil", "x" }, { "C:\\evil3", "x" },
            { "Props/link", "/etc/passwd" }, { "Props/ok.png", "png" } });
    PatchZip(zip, "Xtmp/corvanta-evil", "/tmp/corvanta-evil");
    PatchZip(zip, "Props/link", "Props/link", 0120777);
    const wxString target = dir + "docs";
    fs::create_directories(target.ToStdString());

    crvtest::LogRecorder log;
    const crv::misc::ZipExtractResult r = crv::misc::ExtractZip(zip, target);
    EXPECT_TRUE(r.complete);
    EXPECT_EQ(r.refused.size(), 5u) << wxJoin(r.refused, ',');
    ASSERT_EQ(r.written.size(), 1u);
    EXPECT_EQ(ReadAll(target + "/Props/ok.png"), "png");
    EXPECT_FALSE(fs::exists(fs::path(dir.ToStdString()) / "evil"));
    EXPECT_FALSE(fs::exists("/tmp/corvanta-evil"));
    EXPECT_FALSE(fs::exists(fs::path(target.ToStdString()) / "tmp/corvanta-evil"));
    EXPECT_FALSE(fs::exists(fs::path(target.ToStdString()) / "Props/link"));
    EXPECT_TRUE(log.HasStarting(wxLOG_Warning, "crv::misc::ExtractZip entry '../evil'"));

    const std::pair<const char*, bool> names[] = {
        { "Drills/a.drl", true },
        { "a..b/c..", true },
        { "..", false },
        { "a/./b", false },
        { "/abs", false },
        { "\\abs", false },
        { "D:rel", false },
        { "", false },
        { "a\\..\\..\\b", false },
    };
    for (const auto& [name, safe] : names) {
        EXPECT_EQ(crv::misc::IsSafeZipEntryName(name), safe) << name;
    }
}

TEST(MiscZip, ExistingFilesFollowTheHandler)
{
    const wxString dir = FreshDir("zip-existing");
    const wxString zip
        = MakeZip(dir + "a.zip", { { "one.txt", "new1" }, { "two.txt", "new2" }, { "three.txt", "new3" } });
    const wxString target = dir + "docs/";
    WriteAll(target + "one.txt", "old1");
    WriteAll(target + "two.txt", "old2");
    WriteAll(target + "three.txt", "old3");

    crv::misc::ZipExtractHandlers handlers;
    std::vector<wxString> asked;
    handlers.onExisting = [&](const wxString& p) {
        asked.push_back(p);
        return asked.size() == 1 ? crv::misc::ZipExisting::Skip : crv::misc::ZipExisting::Replace;
    };
    crv::misc::ZipExtractResult r = crv::misc::ExtractZip(zip, target, handlers);
    EXPECT_EQ(asked.size(), 3u);
    EXPECT_EQ(ReadAll(target + "one.txt"), "old1");
    EXPECT_EQ(ReadAll(target + "two.txt"), "new2");
    EXPECT_EQ(r.written.size(), 2u);

    handlers.onExisting = [](const wxString&) { return crv::misc::ZipExisting::Stop; };
    r = crv::misc::ExtractZip(zip, target, handlers);
    EXPECT_TRUE(r.stopped);
    EXPECT_TRUE(r.written.empty());
    EXPECT_EQ(ReadAll(target + "one.txt"), "old1");
}

TEST(MiscZip, BrokenArchivesGiveErrorsAndKeepExistingFiles)
{
    const wxString dir = FreshDir("zip-broken");
    const wxString target = dir + "docs/";
    WriteAll(target + "b.txt", "precious");
    crvtest::LogRecorder log;

    crv::misc::ZipExtractResult r = crv::misc::ExtractZip(dir + "missing.zip", target);
    EXPECT_FALSE(r.opened);
    EXPECT_FALSE(r.complete);
    EXPECT_TRUE(log.HasStarting(wxLOG_Error, "Cannot open file 'missing.zip'."));

    WriteAll(dir + "not-a-zip.Corvanta", "this is just text, not an archive");
    r = crv::misc::ExtractZip(dir + "not-a-zip.Corvanta", target);
    EXPECT_TRUE(r.opened);
    EXPECT_TRUE(r.complete);
    EXPECT_TRUE(r.written.empty());

    // Damaged data of the second entry (its CRC no longer matches): the first stays written, the old file of the
    // second is kept, the rest is not read.
    const std::string payload(5000, 'p');
    const wxString zip = MakeZip(dir + "crc.zip", { { "a.txt", "fine" }, { "b.txt", payload }, { "c.txt", "never" } });
    std::string bytes = ReadAll(zip);
    const size_t second = bytes.find("PK\x03\x04", 4);
    ASSERT_NE(second, std::string::npos);
    bytes[second + 30 + 5 + 3] ^= 0x55; // inside b.txt's compressed data
    WriteAll(zip, bytes);
    r = crv::misc::ExtractZip(zip, target);
    EXPECT_FALSE(r.complete);
    EXPECT_EQ(ReadAll(target + "a.txt"), "fine");
    EXPECT_EQ(ReadAll(target + "b.txt"), "precious");
    EXPECT_FALSE(fs::exists((target + "c.txt").ToStdString()));
    EXPECT_TRUE(log.HasStarting(wxLOG_Error, "Cannot read archive entry 'b.txt'."));

    // Cut off in the middle: an error, no crash, nothing but whole files.
    std::string noise(30000, '\0');
    uint32_t seed = 1;
    for (char& c : noise) {
        seed = seed * 1103515245u + 12345u;
        c = static_cast<char>(seed >> 24);
    }
    const wxString cut = MakeZip(dir + "cut.zip", { { "x.txt", noise }, { "y.txt", "y" } });
    std::string cutBytes = ReadAll(cut);
    WriteAll(cut, cutBytes.substr(0, cutBytes.size() / 2));
    r = crv::misc::ExtractZip(cut, target);
    EXPECT_FALSE(r.complete);
    EXPECT_TRUE(log.HasStarting(wxLOG_Error, "Cannot read archive 'cut.zip'"));
    EXPECT_FALSE(fs::exists((target + "y.txt").ToStdString()));
    for (const auto& f : fs::directory_iterator(target.ToStdString())) {
        EXPECT_EQ(f.path().filename().string().rfind(".unzip", 0), std::string::npos) << f.path();
    }
}

TEST(MiscZip, CheckReadsTheWholeArchiveAndWritesNothing)
{
    const wxString dir = FreshDir("zip-check");
    const std::string inner = ReadAll(MakeZip(dir + "inner.zip", { { "Uniforms/ok.uni", "u" } }));
    const std::string evilInner = ReadAll(MakeZip(dir + "evil-inner.zip", { { "../../x.uni", "u" } }));
    MakeZip(dir + "good.zip",
        { { "Drills", "", true }, { "Drills/a.drl", "d" }, { "Uniforms/p.uniform", inner },
            { "Uniforms/q.uniform", "not a zip, as a package may be" } });
    MakeZip(dir + "nested.zip", { { "Drills/a.drl", "d" }, { "Uniforms/p.uniform", evilInner } });
    MakeZip(dir + "hostile.zip", { { "Drills/a.drl", "d" }, { "../b", "x" }, { "Props/link", "/etc/passwd" } });
    PatchZip(dir + "hostile.zip", "Props/link", "Props/link", 0120777);
    const std::string payload(5000, 'p');
    std::string crc = ReadAll(MakeZip(dir + "crc.zip", { { "a.txt", "fine" }, { "b.txt", payload } }));
    crc[crc.find("PK\x03\x04", 4) + 30 + 5 + 3] ^= 0x55;
    WriteAll(dir + "crc.zip", crc);
    const std::string whole = ReadAll(MakeZip(dir + "cut.zip", { { "x.txt", std::string(30000, 'x') } }));
    WriteAll(dir + "cut.zip", whole.substr(0, whole.size() / 2));
    WriteAll(dir + "text.zip", "just text");

    const struct {
        const char* file;
        bool opened, complete;
        std::vector<wxString> refused;
    } cases[] = {
        { "good.zip", true, true, {} },
        { "nested.zip", true, true, { "Uniforms/p.uniform: ../../x.uni" } },
        { "hostile.zip", true, true, { "../b", "Props/link" } },
        { "crc.zip", true, false, {} },
        { "cut.zip", true, false, {} },
        { "text.zip", true, true, {} },
        { "missing.zip", false, false, {} },
    };
    crvtest::LogRecorder quiet;
    for (const auto& c : cases) {
        const crv::misc::ZipCheckResult r = crv::misc::CheckZip(dir + c.file, "uniform");
        EXPECT_EQ(r.opened, c.opened) << c.file;
        EXPECT_EQ(r.complete, c.complete) << c.file;
        EXPECT_EQ(std::vector<wxString>(r.refused.begin(), r.refused.end()), c.refused) << c.file;
        EXPECT_EQ(r.IsOk(), c.opened && c.complete && c.refused.empty()) << c.file;
    }
    // Without the nested extension a package is only read through.
    EXPECT_TRUE(crv::misc::CheckZip(dir + "nested.zip").IsOk());
    for (const auto& f : fs::directory_iterator(dir.ToStdString()))
        EXPECT_EQ(f.path().extension(), ".zip") << "nothing is unpacked: " << f.path();
}

namespace {

// Every path under folder (hidden ones too) with its bytes, folders as "<folder>".
std::map<std::string, std::string> FolderContents(const wxString& folder)
{
    std::map<std::string, std::string> contents;
    for (const auto& f : fs::recursive_directory_iterator(folder.ToStdString()))
        contents[f.path().string()] = f.is_directory() ? "<folder>" : ReadAll(wxString(f.path().string()));
    return contents;
}

} // namespace

// Staged, an unpacking changes nothing until the commit: the old file keeps its bytes, no new file or folder
// shows, and giving it up leaves the folder exactly as it was. Committed, every file is in place and no
// temporary is left.
TEST(MiscZip, StagedFilesReachTheirTargetsOnlyOnCommit)
{
    const wxString dir = FreshDir("zip-staged");
    const wxString zip = MakeZip(dir + "a.zip",
        { { "old.txt", "new" }, { "Deep/er/one.txt", "1" }, { "Empty", "", true }, { "Deep/two.txt", "2" } });
    const wxString target = dir + "docs/";
    WriteAll(target + "old.txt", "old");
    const auto before = FolderContents(target);

    for (const bool commit : { false, true }) {
        crv::misc::ZipStaging staging;
        const crv::misc::ZipExtractResult r
            = crv::misc::ExtractZip(zip, target, {}, crv::misc::ZipLimits(), nullptr, &staging);
        ASSERT_TRUE(r.complete);
        EXPECT_EQ(r.written.size(), 3u);
        EXPECT_EQ(staging.GetCount(), 3u);
        EXPECT_EQ(ReadAll(target + "old.txt"), "old");
        EXPECT_FALSE(fs::exists((target + "Deep/two.txt").ToStdString()));
        EXPECT_EQ(ReadAll(staging.StagedPath(target + "Deep/two.txt")), "2");
        if (!commit) {
            staging.Discard();
            EXPECT_EQ(FolderContents(target), before) << "given up, the folder is as it was";
            continue;
        }
        EXPECT_TRUE(staging.Commit().empty());
        auto after = before;
        after[(target + "old.txt").ToStdString()] = "new";
        after[(target + "Deep").ToStdString()] = "<folder>";
        after[(target + "Deep/er").ToStdString()] = "<folder>";
        after[(target + "Deep/er/one.txt").ToStdString()] = "1";
        after[(target + "Empty").ToStdString()] = "<folder>";
        after[(target + "Deep/two.txt").ToStdString()] = "2";
        EXPECT_EQ(FolderContents(target), after);
    }
}

// An entry staged already counts as existing: asked about, and replaced in the staging when the handler says so.
TEST(MiscZip, AnEntryStagedTwiceIsAskedAboutAndTheLaterWins)
{
    const wxString dir = FreshDir("zip-twice");
    MakeZip(dir + "a.zip", { { "same.txt", "first" } });
    MakeZip(dir + "b.zip", { { "same.txt", "second" } });
    const wxString target = dir + "docs/";
    crv::misc::ZipStaging staging;
    std::vector<wxString> asked;
    crv::misc::ZipExtractHandlers handlers;
    handlers.onExisting = [&asked](const wxString& p) {
        asked.push_back(p);
        return crv::misc::ZipExisting::Replace;
    };
    crv::misc::ExtractZip(dir + "a.zip", target, handlers, crv::misc::ZipLimits(), nullptr, &staging);
    crv::misc::ExtractZip(dir + "b.zip", target, handlers, crv::misc::ZipLimits(), nullptr, &staging);
    EXPECT_EQ(asked, std::vector<wxString> { target + "same.txt" });
    EXPECT_EQ(staging.GetCount(), 1u);
    EXPECT_TRUE(staging.Commit().empty());
    EXPECT_EQ(ReadAll(target + "same.txt"), "second");
    EXPECT_EQ(FolderContents(target).size(), 1u) << "the first temporary went when the second replaced it";
}

// A target that cannot take the file (a folder is in its place) fails at the commit; the others are put in place.
TEST(MiscZip, ACommitThatCannotReplaceATargetFailsThatOneOnly)
{
    const wxString dir = FreshDir("zip-commit-fail");
    const wxString zip = MakeZip(dir + "a.zip", { { "a.txt", "a" }, { "taken", "x" }, { "b.txt", "b" } });
    const wxString target = dir + "docs/";
    WriteAll(target + "taken/inside.txt", "kept");
    std::vector<wxString> replaceFailed;
    crv::misc::ZipExtractHandlers handlers;
    handlers.onReplaceFailed = [&replaceFailed](const wxString& p) { replaceFailed.push_back(p); };
    crvtest::LogRecorder log;
    const crv::misc::ZipExtractResult r = crv::misc::ExtractZip(zip, target, handlers);
    EXPECT_EQ(std::vector<wxString>(r.written.begin(), r.written.end()),
        (std::vector<wxString> { target + "a.txt", target + "b.txt" }));
    EXPECT_EQ(std::vector<wxString>(r.failed.begin(), r.failed.end()), std::vector<wxString> { target + "taken" });
    EXPECT_EQ(replaceFailed, std::vector<wxString> { target + "taken" });
    EXPECT_EQ(ReadAll(target + "taken/inside.txt"), "kept");
    EXPECT_EQ(ReadAll(target + "b.txt"), "b");
}

// onEntry is told of every entry in order, and answering false gives the unpacking (or the check) up: nothing is
// written, not even the entries before.
TEST(MiscZip, AnUnpackingOrCheckGivenUpWritesNothing)
{
    const wxString dir = FreshDir("zip-cancel");
    const wxString zip = MakeZip(dir + "a.zip", { { "Made/one.txt", "1" }, { "two.txt", "2" }, { "three.txt", "3" } });
    const wxString target = dir + "docs/";
    WriteAll(target + "two.txt", "old");
    const auto before = FolderContents(target);
    std::vector<wxString> told;
    crv::misc::ZipExtractHandlers handlers;
    handlers.onEntry = [&told](const wxString& name) {
        told.push_back(name);
        return told.size() < 3;
    };
    const crv::misc::ZipExtractResult r = crv::misc::ExtractZip(zip, target, handlers);
    EXPECT_TRUE(r.cancelled);
    EXPECT_TRUE(r.written.IsEmpty());
    EXPECT_EQ(told, (std::vector<wxString> { "Made/one.txt", "two.txt", "three.txt" }));
    EXPECT_EQ(FolderContents(target), before);

    told.clear();
    const crv::misc::ZipCheckResult check = crv::misc::CheckZip(zip, wxString(), nullptr, handlers.onEntry);
    EXPECT_TRUE(check.cancelled);
    EXPECT_FALSE(check.IsOk());
    EXPECT_EQ(told.size(), 3u);
    EXPECT_EQ(crv::misc::CheckZip(zip).entries, 3u);
}

// A refusal names the cap it met, in words.
TEST(ZipBudget, ARefusalNamesTheCap)
{
    crv::misc::ZipLimits limits;
    limits.maxEntries = 10000;
    limits.maxEntryBytes = 1ull << 30;
    limits.maxTotalBytes = 4ull << 30;
    limits.freeBytes = 16ull << 20;
    limits.maxRatio = 100;
    const unsigned long long big = 1ull << 30; // packed bytes enough for the hard caps to bind
    const struct {
        const char* what;
        unsigned long long archiveBytes;
        std::function<bool(crv::misc::ZipBudget&)> run; // false once refused
        const char* reason;
    } cases[] = {
        { "entries", 1000,
            [](crv::misc::ZipBudget& b) {
                for (int i = 0; i <= 10000; ++i)
                    if (!b.StartEntry(0, 0))
                        return false;
                return true;
            },
            "the archive has more than 10,000 entries" },
        { "an entry's ratio", 1000, [](crv::misc::ZipBudget& b) { return b.StartEntry(1000, 17ull << 20); },
            "an entry unpacks to more than 100 times its packed size (past the first 16 MiB)" },
        { "an entry's size", big, [](crv::misc::ZipBudget& b) { return b.StartEntry(big, (1ll << 30) + 1); },
            "an entry unpacks to more than 1 GiB" },
        { "the archive's ratio", 1000,
            [](crv::misc::ZipBudget& b) {
                return b.StartEntry(10, -1) && b.Take(8 << 20) && b.StartEntry(10, -1) && b.Take(9 << 20);
            },
            "the archive unpacks to more than 100 times its size (past the first 16 MiB)" },
        { "the archive's size", 64 * big,
            [](crv::misc::ZipBudget& b) {
                for (int i = 0; i < 5; ++i)
                    if (!b.StartEntry(-1, -1) || !b.Take(1 << 30))
                        return false;
                return true;
            },
            "the archive unpacks to more than 4 GiB" },
        { "a nested package", 1000,
            [](crv::misc::ZipBudget& b) {
                b.EnterNested();
                const bool ok = b.StartEntry(-1, -1) && b.Take(17 << 20);
                b.LeaveNested();
                return ok;
            },
            "an entry of a package inside it unpacks to more than 100 times its packed size (past the first 16 MiB)" },
    };
    for (const auto& c : cases) {
        crv::misc::ZipBudget budget(limits, c.archiveBytes);
        EXPECT_FALSE(c.run(budget)) << c.what;
        EXPECT_EQ(budget.GetReason(), c.reason) << c.what;
    }
}
