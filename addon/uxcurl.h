#pragma once
// What the HTTP client and the mail sender share of libcurl: the one-time
// start of the library, a handle freed on every path, and the Italian text
// of a failure.

#include <QString>

#include <curl/curl.h>

#include <memory>

namespace Qx::Qxu::Internal {

struct CurlEasyDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
using CurlEasy = std::unique_ptr<CURL, CurlEasyDeleter>;

// A new handle, the library started on first use; raises EQxError when
// libcurl cannot give one.
CurlEasy QxCurlEasy();

// "impossibile raggiungere il server", ... for a libcurl result.
QString QxCurlReason(CURLcode code);

} // namespace Qx::Qxu::Internal
