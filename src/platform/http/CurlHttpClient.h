#pragma once
// The HTTP client on libcurl's multi interface: each request is a transfer on its own multi
// handle, advanced by Poll() with curl_multi_perform (which never waits). Only http and https
// are spoken, redirects included; the time limit covers connecting, and the size limit stops
// the transfer as soon as the body passes it. libcurl is loaded by the first request; where it
// is not installed every request fails ("no HTTP library") and the game plays on offline.
#include <string>

#include "platform/services/Http.h"

namespace engine {

class CurlHttpClient final : public IHttpClient {
public:
    explicit CurlHttpClient(std::string library = "libcurl.so.4") : library_(std::move(library)) {}
    std::unique_ptr<IHttpRequest> Get(std::string_view url, const HttpLimits& limits) override;

private:
    std::string library_;
};

}  // namespace engine
