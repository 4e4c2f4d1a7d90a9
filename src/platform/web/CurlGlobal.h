#pragma once
// The transfer library's process-wide set-up, done once before the first transfer of any kind.

#include <curl/curl.h>

#include <mutex>

namespace crv::misc {

inline void InitCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace crv::misc
