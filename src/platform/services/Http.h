#pragma once
// One text request over HTTP(S), driven by the frame loop: Get() starts it and returns at
// once; the caller polls the request once a frame until it is done. Nothing blocks and no
// thread is started, so the game keeps drawing frames while an answer is on its way.
//
// Every request carries its limits: a time limit for the whole exchange (connecting
// included) and a size limit on the answer's body. A request that passes either fails.
// The answer is untrusted text: callers parse it as such.
//
// The default client is offline (every request fails at its first poll); the game installs
// the real one at start-up. Main thread only.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct HttpLimits {
    int timeoutMs = 5000;                // the whole exchange [Limit: > 0]
    std::size_t maxBodyBytes = 16 * 1024;  // the answer's body [Limit: > 0]
};

struct HttpResult {
    enum class Status { Pending, Ok, Failed };
    Status status = Status::Pending;
    long httpCode = 0;   // 0 when no answer arrived
    std::string body;    // Ok: the answer, at most maxBodyBytes
    std::string error;   // Failed: why, for the log (never holds the body)

    bool done() const { return status != Status::Pending; }
    bool ok() const { return status == Status::Ok; }
};

class IHttpRequest {
public:
    virtual ~IHttpRequest() = default;
    // Advances the exchange without waiting and returns where it stands. Cheap once done.
    virtual const HttpResult& Poll() = 0;
};

class IHttpClient {
public:
    virtual ~IHttpClient() = default;
    // Starts a GET of `url` (http or https only). Dropping the request cancels it.
    virtual std::unique_ptr<IHttpRequest> Get(std::string_view url, const HttpLimits& limits) = 0;
};

// A client without a network: every request fails with "offline".
class OfflineHttpClient final : public IHttpClient {
public:
    std::unique_ptr<IHttpRequest> Get(std::string_view url, const HttpLimits& limits) override;
};

// The client in use: an OfflineHttpClient until another is installed.
IHttpClient& Http();
// Installs the client used from now on; nullptr restores the offline one.
void SetHttp(std::unique_ptr<IHttpClient> client);

}  // namespace engine
