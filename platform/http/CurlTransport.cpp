/*
 * Carries HTTP exchanges through libcurl's multi interface on pool workers, so that a stop request
 * can interrupt a blocked transfer. Send queues a job that calls Perform, which walks the redirect
 * hops under one deadline; PerformOnce does each hop with fresh handles, while curl's callbacks
 * feed header lines, body and byte counts into the reader. A reader that refuses data ends the
 * transfer, and a stop token sets a flag and wakes the poll. Jobs hold their own copies of the
 * request, tokens and counters, so they never refer back to the transport.
 */
#include "platform/http/CurlTransport.h"

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <mutex>

#include "engine/core/Dispatcher.h"

namespace platform {
namespace {
// Called by the constructor and again by Perform, which is static and can run before a transport
// exists; call_once makes concurrent first callers wait for the one initialisation.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
    HttpResponseReader reader;
    // Atomic because the stop callback sets it from whichever thread requests the stop, while the
    // worker reads it in the loop and in Progress.
    std::atomic<bool> stopped{false};
};

// Returning less than was given makes libcurl stop the transfer.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    return static_cast<Transfer*>(user)->reader.OnBody(std::string_view(data, size * count)) ? size * count : 0;
}

size_t WriteHeader(char* data, size_t size, size_t count, void* user) {
    return static_cast<Transfer*>(user)->reader.OnHeaderLine(std::string_view(data, size * count)) ? size * count : 0;
}

// `now` counts body bytes before decoding.
int Progress(void* user, curl_off_t, curl_off_t now, curl_off_t, curl_off_t) {
    // A non-zero return makes curl abort. The stop flag is tested here too, so a stop can end the
    // transfer inside curl_multi_perform, not just between polls.
    auto* t = static_cast<Transfer*>(user);
    if (t->stopped) return 1;
    return t->reader.OnWireBytes(size_t(std::max<curl_off_t>(now, 0))) ? 0 : 1;
}

// The kind chosen here decides whether HttpClient retries: Timeout, Connect and Transport are
// repeated, RefusedUrl is final. Codes not listed, such as TLS failures, count as Transport.
HttpErrorKind KindOf(CURLcode code) {
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT: return HttpErrorKind::Timeout;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT: return HttpErrorKind::Connect;
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT: return HttpErrorKind::RefusedUrl;
        default: return HttpErrorKind::Transport;
    }
}

bool HasLineBreak(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

bool IsRedirect(long status) { return status == 301 || status == 302 || status == 303 || status == 307 || status == 308; }

struct CurlHandle {
    CURL* h = curl_easy_init();
    curl_slist* headers = nullptr;
    ~CurlHandle() {
        curl_slist_free_all(headers);
        if (h) curl_easy_cleanup(h);
    }
};

// Must be declared after the CurlHandle it serves: locals are destroyed in reverse, so the easy
// handle leaves the multi handle before it is cleaned up and its header list freed.
struct MultiHandle {
    CURLM* m = curl_multi_init();
    // Stays null until the add succeeds, so the destructor removes nothing that was never added.
    CURL* added = nullptr;
    ~MultiHandle() {
        if (added) curl_multi_remove_handle(m, added);
        if (m) curl_multi_cleanup(m);
    }
};

HttpResponse Aborted() { return HttpResponse::Failure(HttpErrorKind::Aborted, "transfer aborted"); }

// One exchange, no redirect followed; `location` gets the target of a redirect answer.
HttpResponse PerformOnce(const HttpRequest& request, long timeoutMs, const std::stop_token& stop,
                         const std::shared_ptr<HttpCounters>& counters, std::string& location) {
    // Declared before the handles: removing the handle from the multi handle still calls the
    // progress callback and may write the error text, so both must outlive it.
    Transfer transfer{HttpResponseReader(request.maxBodyBytes, counters)};
    char errorBuffer[CURL_ERROR_SIZE] = {};
    CurlHandle c;
    MultiHandle multi;
    if (!c.h || !multi.m) return HttpResponse::Failure(HttpErrorKind::Transport, "curl init failed");

    for (const auto& [name, value] : request.headers) {
        // A line break would let a value smuggle in further headers.
        if (HasLineBreak(name) || HasLineBreak(value) || name.empty())
            return HttpResponse::Failure(HttpErrorKind::Transport, "header with a line break refused");
        c.headers = curl_slist_append(c.headers, (name + ": " + value).c_str());
    }
    // A header name with nothing after the colon removes curl's own header. Otherwise curl may
    // hold back a larger body while it waits for a "100 Continue".
    if (!request.body.empty()) c.headers = curl_slist_append(c.headers, "Expect:");

    curl_easy_setopt(c.h, CURLOPT_URL, request.url.c_str());
    // Any other scheme ends as CURLE_UNSUPPORTED_PROTOCOL, which KindOf reports as RefusedUrl.
    curl_easy_setopt(c.h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c.h, CURLOPT_FOLLOWLOCATION, 0L);  // followed by hand, within the origin
    curl_easy_setopt(c.h, CURLOPT_NOSIGNAL, 1L);        // worker threads must not get SIGALRM
#if LIBCURL_VERSION_NUM >= 0x075700
    // A stopped transfer does not wait for a name lookup still running; quitting must not.
    curl_easy_setopt(c.h, CURLOPT_QUICK_EXIT, 1L);
#endif
    curl_easy_setopt(c.h, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(c.h, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(c.h, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(c.h, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(c.h, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(c.h, CURLOPT_HEADERFUNCTION, &WriteHeader);
    curl_easy_setopt(c.h, CURLOPT_HEADERDATA, &transfer);
    // Progress callbacks are off by default; without this, Progress would never run.
    curl_easy_setopt(c.h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c.h, CURLOPT_XFERINFOFUNCTION, &Progress);
    curl_easy_setopt(c.h, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(c.h, CURLOPT_HTTPHEADER, c.headers);
    switch (request.method) {
        case HttpMethod::Get: curl_easy_setopt(c.h, CURLOPT_HTTPGET, 1L); break;
        case HttpMethod::Post: curl_easy_setopt(c.h, CURLOPT_POST, 1L); break;
        default: curl_easy_setopt(c.h, CURLOPT_CUSTOMREQUEST, ToString(request.method)); break;
    }
    // A POST sets its fields even when the body is empty, since curl would otherwise take the data
    // from its read callback. PUT, PATCH and DELETE come here only with a body; POSTFIELDS alone
    // would imply POST, but CUSTOMREQUEST keeps their verb. The explicit size lets a body contain
    // zero bytes, and curl does not copy it, so `request` must stay unchanged until the transfer
    // ends.
    if (request.method != HttpMethod::Get && (request.method == HttpMethod::Post || !request.body.empty())) {
        curl_easy_setopt(c.h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(c.h, CURLOPT_POSTFIELDS, request.body.c_str());
    }
    curl_easy_setopt(c.h, CURLOPT_ERRORBUFFER, errorBuffer);

    if (curl_multi_add_handle(multi.m, c.h) != CURLM_OK)
        return HttpResponse::Failure(HttpErrorKind::Transport, "curl multi add failed");
    multi.added = c.h;
    // Wakes the poll below so a stop ends the transfer now, not at the next time-out.
    std::stop_callback onStop(stop, [&] {
        // The flag is set before the wake-up, so the woken loop sees it. If the stop came before
        // this callback was registered, it runs during construction and the loop is never entered.
        transfer.stopped = true;
        curl_multi_wakeup(multi.m);
    });
    int running = 1;
    CURLMcode mc = CURLM_OK;
    while (!transfer.stopped) {
        mc = curl_multi_perform(multi.m, &running);
        if (mc != CURLM_OK || running == 0) break;
        // Returns on socket activity, a wake-up or after one second; a plain time-out just leads
        // to another perform.
        mc = curl_multi_poll(multi.m, nullptr, 0, 1000, nullptr);
        if (mc != CURLM_OK) break;
    }
    // A stop wins even over a transfer that has just completed: its answer is dropped.
    if (transfer.stopped) return Aborted();
    if (mc != CURLM_OK) return HttpResponse::Failure(HttpErrorKind::Transport, curl_multi_strerror(mc));

    // Kept as the result if curl posts no completion message for this handle.
    CURLcode code = CURLE_GOT_NOTHING;
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi.m, &left))
        if (msg->msg == CURLMSG_DONE && msg->easy_handle == c.h) code = msg->data.result;
    curl_off_t wire = 0;
    curl_easy_getinfo(c.h, CURLINFO_SIZE_DOWNLOAD_T, &wire);
    // Passes on the final count, since the last progress call may have come before the last bytes.
    transfer.reader.OnWireBytes(size_t(std::max<curl_off_t>(wire, 0)));
    // Must precede the check of `code`: when the reader refuses data, curl reports a write or
    // callback error, which KindOf would turn into a retryable Transport failure.
    if (transfer.reader.OverLimit()) return transfer.reader.Finish(0);
    if (code != CURLE_OK) {
        std::string text = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
        HttpResponse failed = HttpResponse::Failure(KindOf(code), std::move(text));
        failed.wireBytes = size_t(std::max<curl_off_t>(wire, 0));
        return failed;
    }
    long status = 0;
    curl_easy_getinfo(c.h, CURLINFO_RESPONSE_CODE, &status);
    char* target = nullptr;
    // Curl gives the target as an absolute address even if the Location header was relative. A
    // redirect status without a target falls through and is returned as an ordinary answer.
    if (IsRedirect(status) && curl_easy_getinfo(c.h, CURLINFO_REDIRECT_URL, &target) == CURLE_OK && target) {
        location = target;
        // The request's parser is not passed on, as a redirect's body is not the answer the caller
        // asked for.
        return transfer.reader.Finish(int(status));
    }
    return transfer.reader.Finish(int(status), request.parse);
}
}  // namespace

CurlTransport::CurlTransport(engine::TaskPool* pool) : pool(pool ? pool : &engine::TaskPool::Shared()) { GlobalInit(); }

CurlTransport::~CurlTransport() { AbortAll(); }

void CurlTransport::AbortAll() { aborting->request_stop(); }

bool CurlTransport::Serves(const Url& url) const { return url.scheme == "http" || url.scheme == "https"; }

void CurlTransport::Send(const HttpRequest& request, const Url& url, std::function<void(HttpResponse)> done) {
    auto work = [request, url, poolStop = pool->StopToken(), own = aborting->get_token(), counters = counters] {
        // Perform takes one token, so this source merges the pool's stop and the transport's own.
        // If either was requested while the job was queued, its callback fires at once and Perform
        // returns Aborted before any exchange.
        std::stop_source either;
        std::stop_callback onPoolStop(poolStop, [&] { either.request_stop(); });
        std::stop_callback onAbort(own, [&] { either.request_stop(); });
        return Perform(request, url, either.get_token(), counters);
    };
    pool->Run<HttpResponse>(std::function<HttpResponse()>(std::move(work)), std::function<void(HttpResponse)>(std::move(done)));
}

HttpResponse CurlTransport::Perform(const HttpRequest& request, const Url& url, std::stop_token stop,
                                    std::shared_ptr<HttpCounters> counters) {
    GlobalInit();
    using Clock = std::chrono::steady_clock;
    // One deadline covers all hops: with a 10 s time-out, a redirect that took 4 s leaves 6 s for
    // the rest. The minimum of 1 ms applies to zero, negative or tiny values, such as 0.0004 s,
    // which rounds to 0.
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(1L, std::lround(request.timeoutSeconds * 1000.0)));
    HttpRequest hop = request;
    Url origin = url;
    for (int redirects = 0;; ++redirects) {
        if (stop.stop_requested()) return Aborted();
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        // Curl reads a time-out of 0 as no limit, so a remainder that truncates to 0 ms must end
        // here and not reach PerformOnce.
        if (left <= 0) return HttpResponse::Failure(HttpErrorKind::Timeout, "no answer within the time-out");
        std::string location;
        HttpResponse response = PerformOnce(hop, long(left), stop, counters, location);
        if (location.empty()) return response;

        // Our headers (API keys) were meant for this origin only.
        auto next = Url::Parse(location);
        if (!next || !next->SameOrigin(origin))
            return HttpResponse::Failure(HttpErrorKind::RefusedRedirect,
                                         "redirect to another origin refused (" +
                                             (next ? next->ForLog() : std::string("an unreadable address")) + ")");
        // `redirects` counts those already followed: with a limit of 5, values 0 to 4 go on and
        // the sixth redirect answer is refused.
        if (redirects >= HTTP_MAX_REDIRECTS)
            return HttpResponse::Failure(HttpErrorKind::RefusedRedirect,
                                         "more than " + std::to_string(HTTP_MAX_REDIRECTS) + " redirects");
        // As browsers do: 303 asks for a GET, and so do 301/302 after a POST.
        const bool toGet = response.status == 303 || ((response.status == 301 || response.status == 302) &&
                                                      hop.method == HttpMethod::Post);
        // A POST answered with 302 goes on as a GET without its body, while 307 and 308 repeat
        // method and body. The headers are kept in both cases.
        if (toGet && hop.method != HttpMethod::Get) {
            hop.method = HttpMethod::Get;
            hop.body.clear();
        }
        hop.url = location;
        origin = std::move(*next);
    }
}

}  // namespace platform
