#pragma once
// The HTTP client on libcurl's multi interface: each request is a transfer on its own multi
// handle, advanced by Poll() with curl_multi_perform (which never waits). Only http and https
// are spoken, redirects included; the time limit covers connecting, and the size limit stops
// the transfer as soon as the body passes it.
#include "platform/services/Http.h"

namespace engine {

class CurlHttpClient final : public IHttpClient {
public:
    CurlHttpClient();
    std::unique_ptr<IHttpRequest> Get(std::string_view url, const HttpLimits& limits) override;
};

}  // namespace engine
