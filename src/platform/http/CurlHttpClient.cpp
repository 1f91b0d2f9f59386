/*
 * Fetches a URL through libcurl without blocking the caller. The first request loads the library
 * and fills a table of function pointers, shared by all requests without a lock. Each request sets
 * up its own pair of handles, and Poll drives them: libcurl passes pieces of the body to OnBody,
 * and a completed transfer goes to Finish, which settles the result as Ok or Failed. The caller
 * has to keep calling Poll until the result is done.
 */
#include "platform/http/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/SharedLibrary.h"

namespace engine {

namespace {

// A long, because curl_easy_setopt is variadic and reads its number options as long; an int would
// be undefined behaviour.
constexpr long kMaxRedirects = 3;
// The list is expanded once to declare the pointers and once to bind them, so a function added
// here gets both.
#define NC_CURL_FUNCTIONS(X)                                                                          \
    X(global_init) X(easy_init) X(easy_setopt) X(easy_getinfo) X(easy_strerror) X(easy_cleanup)     \
    X(multi_init) X(multi_add_handle) X(multi_remove_handle) X(multi_perform) X(multi_info_read)    \
    X(multi_cleanup)

// libcurl's functions, called as `curl.easy_init()`.
struct CurlApi {
#define NC_CURL_POINTER(name) decltype(&::curl_##name) name = nullptr;
    NC_CURL_FUNCTIONS(NC_CURL_POINTER)
#undef NC_CURL_POINTER
};
CurlApi curl;

// libcurl (`soname`), loaded and set up by the first request (most runs make none); false
// when it is missing, logged once per library: its requests then fail and the game plays on
// offline.
bool LoadCurl(const std::string& soname) {
    static const SharedLibrary* bound = nullptr;
    static std::vector<std::string> missing;
    if (bound && bound->soname() == soname) return true;
    if (std::find(missing.begin(), missing.end(), soname) != missing.end()) return false;
    std::string error;
    SharedLibrary* library = SharedLibrary::Open(soname.c_str(), error);
    // Filled locally and copied to curl only when each function is bound and global_init has
    // succeeded, so requests never see a half-filled table.
    CurlApi api;
// After the first failure library is null and the remaining binds are skipped, which keeps that
// error for the log.
#define NC_CURL_BIND(name) \
    if (library && !library->Bind(api.name, "curl_" #name, error)) library = nullptr;
    NC_CURL_FUNCTIONS(NC_CURL_BIND)
#undef NC_CURL_BIND
    if (library && api.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        error = "curl_global_init failed";
        library = nullptr;
    }
    if (!library) {
        log::Writef("http: cannot load the HTTP library (%s): no online services", error.c_str());
        missing.push_back(soname);
        return false;
    }
    curl = api;
    bound = library;
    return true;
}

// One transfer. The body grows up to the limit; one byte past it aborts the transfer.
class CurlRequest final : public IHttpRequest {
public:
    CurlRequest(std::string_view url, const HttpLimits& limits, const std::string& library)
        : limits_(limits), url_(url) {
        // A failed start is stored as a Failed result. Poll relies on done() being true for it,
        // because the function table may be empty then.
        if (!LoadCurl(library)) {
            Fail("no HTTP library (" + library + ")");
            return;
        }
        easy_ = curl.easy_init();
        multi_ = curl.multi_init();
        if (!easy_ || !multi_) {
            Fail("could not start a transfer");
            return;
        }
        // The URL is kept as a string because a string_view need not end in the zero byte libcurl
        // expects.
        curl.easy_setopt(easy_, CURLOPT_URL, url_.c_str());
        curl.easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
        curl.easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl.easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
        curl.easy_setopt(easy_, CURLOPT_MAXREDIRS, kMaxRedirects);
        curl.easy_setopt(easy_, CURLOPT_TIMEOUT_MS, static_cast<long>(limits_.timeoutMs));
        curl.easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits_.timeoutMs));
        curl.easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
        // Refuses an answer whose announced length is over the limit; OnBody counts what arrives,
        // for answers that announce none.
        curl.easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.maxBodyBytes));
        curl.easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlRequest::OnBody);
        // libcurl keeps this pointer and errorText_, so the request must stay at one address while
        // the handle lives.
        curl.easy_setopt(easy_, CURLOPT_WRITEDATA, this);
        curl.easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorText_);
        if (curl.multi_add_handle(multi_, easy_) != CURLM_OK) Fail("could not start a transfer");
    }

    // libcurl wants the easy handle removed from the multi handle before either is cleaned up. The
    // null checks cover a constructor that stopped early; destroying a running request abandons
    // it.
    ~CurlRequest() override {
        if (multi_ && easy_) curl.multi_remove_handle(multi_, easy_);
        if (easy_) curl.easy_cleanup(easy_);
        if (multi_) curl.multi_cleanup(multi_);
    }

    const HttpResult& Poll() override {
        if (result_.done()) return result_;
        int running = 0;
        if (curl.multi_perform(multi_, &running) != CURLM_OK) {
            Fail("transfer failed");
            return result_;
        }
        int queued = 0;
        while (CURLMsg* message = curl.multi_info_read(multi_, &queued))
            if (message->msg == CURLMSG_DONE) Finish(message->data.result);
        return result_;
    }

private:
    static size_t OnBody(char* data, size_t size, size_t count, void* self) {
        auto* request = static_cast<CurlRequest*>(self);
        const size_t bytes = size * count;
        // With a limit of 10 and 8 bytes held, a piece of 2 is taken and a piece of 3 is refused
        // whole.
        if (request->result_.body.size() + bytes > request->limits_.maxBodyBytes) {
            request->tooLarge_ = true;
            return 0;  // curl stops the transfer with a write error
        }
        request->result_.body.append(data, bytes);
        return bytes;
    }

    void Finish(CURLcode code) {
        // libcurl writes a long through this pointer, so httpCode must be one.
        curl.easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &result_.httpCode);
        // Comes before the general check, because a stop in OnBody arrives here as a mere write
        // error.
        if (tooLarge_ || code == CURLE_FILESIZE_EXCEEDED) return Fail("answer larger than the limit");
        if (code == CURLE_OPERATION_TIMEDOUT) return Fail("no answer within the time limit");
        if (code != CURLE_OK) return Fail(errorText_[0] ? errorText_ : curl.easy_strerror(code));
        // To libcurl a 404 is a completed transfer, so statuses from 400 up are made failures
        // here.
        if (result_.httpCode >= 400) return Fail("answered with status " + std::to_string(result_.httpCode));
        result_.status = HttpResult::Status::Ok;
    }

    // Drops whatever had arrived, so a failed result doesn't carry half an answer.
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

std::unique_ptr<IHttpRequest> CurlHttpClient::Get(std::string_view url, const HttpLimits& limits) {
    return std::make_unique<CurlRequest>(url, limits, library_);
}

}  // namespace engine
