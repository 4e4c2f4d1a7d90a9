#include "app/SplashPicture.h"
#include "foundation/ParallelJobs.h"

#include <wx/imagjpeg.h>
#include <wx/mstream.h>

#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include <limits.h>
#include <unistd.h>

namespace {

// The file is read with the standard library and decoded quietly: the toolkit's log may not be set up yet, and a
// missing picture just leaves the splash out.
wxImage Decode(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return wxImage();
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty())
        return wxImage();
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    wxImage image;
    wxJPEGHandler decoder;
    if (!decoder.LoadFile(&image, stream, false))
        return wxImage();
    return image;
}

} // namespace

void SplashPicture::Start(const std::string& file)
{
    if (m_picture.valid())
        return;
    // On a thread started before the GL driver loads: starting one now would wait for that load.
    m_picture = crv::misc::ParallelJobs::RunKept([file] { return Decode(file); });
}

wxImage SplashPicture::Take()
{
    if (!m_picture.valid())
        return wxImage();
    return m_picture.get();
}

SplashPicture::~SplashPicture()
{
    if (m_picture.valid())
        m_picture.wait();
}

std::string SplashPicture::ProgramFolder()
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return std::string();
    const std::string exe(path, static_cast<size_t>(length));
    const size_t slash = exe.rfind('/');
    return slash == std::string::npos ? std::string() : exe.substr(0, slash);
}
