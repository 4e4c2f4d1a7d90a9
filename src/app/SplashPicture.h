#pragma once
// The splash screen's picture, read and decoded on a worker from the moment the application object is made, so
// that the toolkit's own set-up and the program's first steps overlap the decoding and the splash shows without
// waiting for it.

#include <wx/image.h>

#include <future>
#include <string>

class SplashPicture {
public:
    // Starts decoding the JPEG file (a UTF-8 path). The worker uses a decoder of its own, not the toolkit's list of
    // image handlers, which the program fills meanwhile.
    void Start(const std::string& file);
    // Waits for the picture: not IsOk when the file is missing or cannot be read, or when nothing was started.
    wxImage Take();
    // Waits for the worker, if one is still running.
    ~SplashPicture();

    // The program's folder (where the running executable lies), without asking the toolkit: known before it is
    // set up. Empty when the system does not say.
    static std::string ProgramFolder();

private:
    std::future<wxImage> m_picture;
};
