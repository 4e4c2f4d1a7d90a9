// The transfer library is opened the first time the program makes a transfer, not when the program starts: with
// the two dozen libraries it needs (TLS, Kerberos, LDAP, SSH ...) it would be loaded and relocated before the main
// window could show. The program calls the library's functions by their own names; these definitions stand for
// them and forward to the library once it is open. Without the library every transfer fails with its error.

// The definitions below take the functions' own names, which the header's type-checking macros would take over.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <dlfcn.h>

#include <cstdarg>

namespace {

struct CurlLibrary {
    CURLcode (*globalInit)(long flags) = nullptr;
    CURL* (*easyInit)() = nullptr;
    void (*easyCleanup)(CURL* handle) = nullptr;
    CURLcode (*easySetopt)(CURL* handle, CURLoption option, ...) = nullptr;
    CURLcode (*easyPerform)(CURL* handle) = nullptr;
    CURLcode (*easyGetinfo)(CURL* handle, CURLINFO info, ...) = nullptr;
    const char* (*easyStrerror)(CURLcode code) = nullptr;
    char* (*easyEscape)(CURL* handle, const char* text, int length) = nullptr;
    void (*free)(void* memory) = nullptr;
    bool ok = false;
};

template <typename Function> bool Find(void* library, Function& function, const char* name)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

CurlLibrary Open()
{
    CurlLibrary curl;
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return curl;
    curl.ok = Find(library, curl.globalInit, "curl_global_init") && Find(library, curl.easyInit, "curl_easy_init")
        && Find(library, curl.easyCleanup, "curl_easy_cleanup") && Find(library, curl.easySetopt, "curl_easy_setopt")
        && Find(library, curl.easyPerform, "curl_easy_perform") && Find(library, curl.easyGetinfo, "curl_easy_getinfo")
        && Find(library, curl.easyStrerror, "curl_easy_strerror") && Find(library, curl.easyEscape, "curl_easy_escape")
        && Find(library, curl.free, "curl_free");
    return curl;
}

// Opened once, by whichever thread transfers first; the library stays open for the rest of the run.
const CurlLibrary& Curl()
{
    static const CurlLibrary curl = Open();
    return curl;
}

using AnyFunction = void (*)();

} // namespace

extern "C" {

CURLcode curl_global_init(long flags)
{
    return Curl().ok ? Curl().globalInit(flags) : CURLE_FAILED_INIT;
}

CURL* curl_easy_init()
{
    return Curl().ok ? Curl().easyInit() : nullptr;
}

void curl_easy_cleanup(CURL* handle)
{
    if (Curl().ok)
        Curl().easyCleanup(handle);
}

// Every option takes one argument, whose type its number's range gives (as the library itself reads it).
CURLcode curl_easy_setopt(CURL* handle, CURLoption option, ...)
{
    if (!Curl().ok)
        return CURLE_FAILED_INIT;
    va_list arguments;
    va_start(arguments, option);
    CURLcode result;
    if (option < CURLOPTTYPE_OBJECTPOINT)
        result = Curl().easySetopt(handle, option, va_arg(arguments, long));
    else if (option < CURLOPTTYPE_FUNCTIONPOINT)
        result = Curl().easySetopt(handle, option, va_arg(arguments, void*));
    else if (option < CURLOPTTYPE_OFF_T)
        result = Curl().easySetopt(handle, option, va_arg(arguments, AnyFunction));
    else if (option < CURLOPTTYPE_BLOB)
        result = Curl().easySetopt(handle, option, va_arg(arguments, curl_off_t));
    else
        result = Curl().easySetopt(handle, option, va_arg(arguments, void*));
    va_end(arguments);
    return result;
}

CURLcode curl_easy_perform(CURL* handle)
{
    return Curl().ok ? Curl().easyPerform(handle) : CURLE_FAILED_INIT;
}

// Every item is read into the one pointer given.
CURLcode curl_easy_getinfo(CURL* handle, CURLINFO info, ...)
{
    if (!Curl().ok)
        return CURLE_FAILED_INIT;
    va_list arguments;
    va_start(arguments, info);
    const CURLcode result = Curl().easyGetinfo(handle, info, va_arg(arguments, void*));
    va_end(arguments);
    return result;
}

const char* curl_easy_strerror(CURLcode code)
{
    return Curl().ok ? Curl().easyStrerror(code) : "the transfer library (libcurl) could not be loaded";
}

char* curl_easy_escape(CURL* handle, const char* text, int length)
{
    return Curl().ok ? Curl().easyEscape(handle, text, length) : nullptr;
}

void curl_free(void* memory)
{
    if (Curl().ok)
        Curl().free(memory);
}

} // extern "C"
