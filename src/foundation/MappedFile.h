#pragma once
// A file's bytes mapped read-only into memory instead of copied into a string: a drill of tens of megabytes then
// costs this process nothing until its pages are touched, and a child process started afterwards reads the same
// pages from the page cache.

#include <wx/string.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace crv::misc {

// A file's bytes copied into pages of their own, all made at once: a copy of megabytes into a string first
// clears it and then takes a page fault for each of its pages.
class FileCopy {
public:
    FileCopy() = default;
    ~FileCopy();
    FileCopy(const FileCopy&) = delete;
    FileCopy& operator=(const FileCopy&) = delete;

    std::string_view Bytes() const { return { m_data, m_size }; }
    // Gives the pages back now; the copy is empty after.
    void Release();

private:
    friend class MappedFile;
    char* m_data = nullptr;
    size_t m_size = 0;
    size_t m_mapped = 0;
};

class MappedFile {
public:
    MappedFile() = default;
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // False (and nothing mapped) when the path names no regular file or it cannot be opened or mapped.
    bool Open(const wxString& path);
    size_t Size() const { return m_size; }
    // The open file, for a process that maps the same bytes itself.
    int Descriptor() const { return m_fd; }
    // The mapped bytes. If another program shortens the file meanwhile, touching the lost pages raises SIGBUS:
    // the program itself reads through Read, and leaves the mapping to a child process whose death is a refusal.
    std::string_view Bytes() const { return { m_data, m_size }; }
    // Up to count bytes from the start of the file, read through the descriptor (a shortened file gives fewer);
    // false when reading fails.
    bool Read(size_t count, std::string& bytes) const;
    bool Read(size_t count, FileCopy& copy) const;
    // The whole file (as long as it was when opened) read into copy on several threads, chunk by chunk, each
    // chunk hashed as soon as it is read; digest is then the ChunkedDigest of exactly the bytes in copy. False
    // when reading fails or the file was shortened meanwhile.
    bool ReadDigested(FileCopy& copy, std::string& digest) const;

private:
    // Reads up to count bytes from the file's offset into data; done tells how many came.
    bool prv_ReadInto(char* data, size_t offset, size_t count, size_t& done) const;
    // Pages for count bytes in copy, which gives back what it held; populate makes them all at once.
    static bool prv_Map(FileCopy& copy, size_t count, bool populate);

    int m_fd = -1;
    const char* m_data = nullptr;
    size_t m_size = 0;
};

} // namespace crv::misc
