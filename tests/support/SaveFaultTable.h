#pragma once
// The disk failures every saver must survive, as one table: the disk filling up midway through the new file and
// the final rename failing. The target already holds a good file; each failed save must say so, keep that file
// byte for byte and loadable, and leave nothing else (no temporary file) in its folder.

#include "support/DiskFaults.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

namespace crvtest {

inline std::set<wxString> FilesInFolder(const wxString& folder)
{
    wxArrayString files;
    wxDir::GetAllFiles(folder, &files, "*", wxDIR_FILES | wxDIR_HIDDEN);
    return std::set<wxString>(files.begin(), files.end());
}

inline std::string FileBytes(const wxString& path)
{
    std::ifstream in(path.fn_str(), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// save writes target again (its content may differ); loads tells whether a file reads back in the program.
inline void ExpectFailedSavesKeepOldFile(
    const wxString& target, const std::function<bool()>& save, const std::function<bool(const wxString&)>& loads)
{
    const std::string old = FileBytes(target);
    ASSERT_GT(old.size(), 2u) << target;
    const std::set<wxString> before = FilesInFolder(wxFileName(target).GetPath());
    const struct {
        const char* name;
        crv::misc::SafeSave::Faults faults;
    } cases[] = {
        { "full disk midway", SaveFaults::FullDiskAfter(static_cast<long long>(old.size() / 2)) },
        { "failing rename", SaveFaults::FailingRename() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            SaveFaults faults(c.faults);
            EXPECT_FALSE(save());
        }
        EXPECT_EQ(FileBytes(target), old);
        EXPECT_TRUE(loads(target));
        EXPECT_EQ(FilesInFolder(wxFileName(target).GetPath()), before);
    }
}

} // namespace crvtest
