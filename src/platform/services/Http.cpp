/*
 * Supplies the default HTTP client, whose requests have already failed when they are handed out,
 * and holds the client in use.
 */
#include "platform/services/Http.h"

namespace engine {

namespace {
class FailedRequest final : public IHttpRequest {
public:
    explicit FailedRequest(std::string error) {
        result_.status = HttpResult::Status::Failed;
        result_.error = std::move(error);
    }
    const HttpResult& Poll() override { return result_; }

private:
    HttpResult result_;
};

// Built on first use, so it also works during static initialization. SetHttp never stores null
// here, which is why Http can dereference it unchecked.
std::unique_ptr<IHttpClient>& ClientSlot() {
    static std::unique_ptr<IHttpClient> client = std::make_unique<OfflineHttpClient>();
    return client;
}
}  // namespace

std::unique_ptr<IHttpRequest> OfflineHttpClient::Get(std::string_view, const HttpLimits&) {
    return std::make_unique<FailedRequest>("offline");
}

IHttpClient& Http() { return *ClientSlot(); }

void SetHttp(std::unique_ptr<IHttpClient> client) {
    ClientSlot() = client ? std::move(client) : std::make_unique<OfflineHttpClient>();
}

}  // namespace engine
