/*
 * HTTP GET on libcurl without blocking or a thread of its own. Each request owns one easy handle
 * and a private multi handle, and the transfer advances only while the caller polls it. The body
 * gathers in the stored result until curl reports the end; then the outcome is settled and later
 * polls return it unchanged. Setup errors take the same route, so callers learn of them from Poll.
 */
#include "platform/http/CurlHttpClient.h"

#include <curl/curl.h>

#include <string>

namespace engine {

namespace {

constexpr long kMaxRedirects = 3;

// One transfer. The body grows up to the limit; one byte past it aborts the transfer.
class CurlRequest final : public IHttpRequest {
public:
    CurlRequest(std::string_view url, const HttpLimits& limits) : limits_(limits), url_(url) {
        easy_ = curl_easy_init();
        multi_ = curl_multi_init();
        if (!easy_ || !multi_) {
            Fail("could not start a transfer");
            return;
        }
        // url_ is an owned copy because curl needs a terminated string, which a string_view does
        // not promise.
        curl_easy_setopt(easy_, CURLOPT_URL, url_.c_str());
        curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, kMaxRedirects);
        // This limit covers the whole transfer, redirects included; the connect limit below has
        // the same value, so connecting may use all of it.
        curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, static_cast<long>(limits_.timeoutMs));
        curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits_.timeoutMs));
        curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
        // Stops early when the server announces a size over the limit. OnBody enforces the same
        // limit on the bytes that arrive, for answers that announce none.
        curl_easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.maxBodyBytes));
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlRequest::OnBody);
        // curl keeps this pointer and the error buffer's address, so the request must not be moved
        // while the handle lives.
        curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorText_);
        if (curl_multi_add_handle(multi_, easy_) != CURLM_OK) Fail("could not start a transfer");
    }

    ~CurlRequest() override {
        // The easy handle has to leave the multi handle before either is cleaned up. Destroying an
        // unfinished request abandons its transfer.
        if (multi_ && easy_) curl_multi_remove_handle(multi_, easy_);
        if (easy_) curl_easy_cleanup(easy_);
        if (multi_) curl_multi_cleanup(multi_);
    }

    const HttpResult& Poll() override {
        if (result_.done()) return result_;
        int running = 0;
        if (curl_multi_perform(multi_, &running) != CURLM_OK) {
            Fail("transfer failed");
            return result_;
        }
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &queued))
            if (message->msg == CURLMSG_DONE) Finish(message->data.result);
        return result_;
    }

private:
    static size_t OnBody(char* data, size_t size, size_t count, void* self) {
        auto* request = static_cast<CurlRequest*>(self);
        const size_t bytes = size * count;
        // Exactly the limit is allowed: with a limit of 1000 and 900 held, 100 more bytes pass and
        // 101 do not.
        if (request->result_.body.size() + bytes > request->limits_.maxBodyBytes) {
            request->tooLarge_ = true;
            return 0;  // curl stops the transfer with a write error
        }
        request->result_.body.append(data, bytes);
        return bytes;
    }

    void Finish(CURLcode code) {
        curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &result_.httpCode);
        // Tested first because a stop by OnBody reaches us as a plain write error; tooLarge_ keeps
        // the real cause.
        if (tooLarge_ || code == CURLE_FILESIZE_EXCEEDED) return Fail("answer larger than the limit");
        if (code == CURLE_OPERATION_TIMEDOUT) return Fail("no answer within the time limit");
        if (code != CURLE_OK) return Fail(errorText_[0] ? errorText_ : curl_easy_strerror(code));
        // To curl a 404 is a completed transfer, so statuses from 400 up are turned into failures
        // here, and Fail drops their body.
        if (result_.httpCode >= 400) return Fail("answered with status " + std::to_string(result_.httpCode));
        result_.status = HttpResult::Status::Ok;
    }

    void Fail(std::string why) {
        result_.status = HttpResult::Status::Failed;
        result_.error = std::move(why);
        result_.body.clear();
    }

    HttpLimits limits_;
    std::string url_;
    CURL* easy_ = nullptr;
    CURLM* multi_ = nullptr;
    HttpResult result_;
    bool tooLarge_ = false;
    char errorText_[CURL_ERROR_SIZE] = {};
};

}  // namespace

CurlHttpClient::CurlHttpClient() {
    // A function-local static, so global setup runs once however many clients are created.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
}

std::unique_ptr<IHttpRequest> CurlHttpClient::Get(std::string_view url, const HttpLimits& limits) {
    return std::make_unique<CurlRequest>(url, limits);
}

}  // namespace engine
