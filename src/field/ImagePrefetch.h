#pragma once
// Picture files read and decoded on worker threads ahead of the GL set-up that uploads them, so that the decoding
// overlaps the building of the main window instead of holding its first painted frame. A file that was not
// asked for, or that failed, is simply read by the caller as before.

#include <wx/image.h>
#include <wx/string.h>

#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class ImagePrefetch {
public:
    // Starts decoding the files (path and type) on a few worker threads, in the order given. The image handlers
    // must be registered before (the program does so at start).
    explicit ImagePrefetch(const std::vector<std::pair<wxString, wxBitmapType>>& files);
    // Waits for the workers.
    ~ImagePrefetch();
    ImagePrefetch(const ImagePrefetch&) = delete;
    ImagePrefetch& operator=(const ImagePrefetch&) = delete;

    // The decoded picture of that file, waiting for it if it is still being read; once per file. None when the
    // file was not asked for, was taken already or did not load.
    std::optional<wxImage> Take(const wxString& path);

private:
    // A picture shares its data by a count that is not thread-safe, so the worker lets go of every copy it made
    // before it tells the file is done; only then does this thread touch the picture.
    struct Job {
        std::string utf8; // bytes the worker owns: a wxString copy would share its buffer with this thread
        wxBitmapType type;
        std::optional<wxImage> image;
        std::promise<void> done;
    };
    struct Entry {
        wxString path;
        std::future<void> done;
    };
    std::shared_ptr<std::vector<Job>> m_jobs;
    std::vector<Entry> m_entries;
    std::vector<std::thread> m_workers;
};
