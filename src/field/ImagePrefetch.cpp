#include "field/ImagePrefetch.h"

#include "platform/UsableCpus.h"

#include <wx/filename.h>
#include <wx/log.h>

#include <algorithm>

namespace {

std::optional<wxImage> Decode(const std::string& utf8, wxBitmapType type)
{
    const wxString path = wxString::FromUTF8(utf8);
    // Logging is per thread: a file that does not load says nothing here, the caller reads it again and reports.
    wxLogNull quiet;
    wxImage image;
    if (!wxFileName::FileExists(path) || !image.LoadFile(path, type) || !image.IsOk())
        return std::nullopt;
    return image;
}

} // namespace

ImagePrefetch::ImagePrefetch(const std::vector<std::pair<wxString, wxBitmapType>>& files)
{
    auto jobs = std::make_shared<std::vector<Job>>(files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        Job& job = (*jobs)[i];
        job.utf8 = files[i].first.utf8_string();
        job.type = files[i].second;
        m_entries.push_back({ files[i].first, job.done.get_future() });
    }
    m_jobs = jobs;
    // Worker w decodes files w, w + n, w + 2n ...: the first files, which the set-up uploads first, come first.
    const size_t workers = std::min<size_t>({ files.size(), crv::platform::UsableCpus(), 4 });
    for (size_t w = 0; w < workers; ++w)
        m_workers.emplace_back([jobs, w, workers] {
            for (size_t i = w; i < jobs->size(); i += workers) {
                Job& job = (*jobs)[i];
                job.image = Decode(job.utf8, job.type);
                job.done.set_value();
            }
        });
}

ImagePrefetch::~ImagePrefetch()
{
    for (std::thread& worker : m_workers)
        worker.join();
}

std::optional<wxImage> ImagePrefetch::Take(const wxString& path)
{
    for (size_t i = 0; i < m_entries.size(); ++i) {
        Entry& entry = m_entries[i];
        if (!entry.done.valid() || entry.path != path)
            continue;
        entry.done.get();
        std::optional<wxImage> image;
        image.swap((*m_jobs)[i].image);
        return image;
    }
    return std::nullopt;
}
