/*
 * Carries requests from the main thread to one worker thread that drives libcurl's multi handle,
 * and carries the answers back. submit() and cancel() queue their work under a mutex and wake the
 * worker. Its loop takes those queues over, drops what was cancelled, starts what the budget
 * allows, lets curl move data and turns finished transfers into answers. The answers gather under
 * the same mutex until takeFinished() empties the list. The waiting queue, the running transfers
 * and the memory count belong to the worker and have no lock, so the destructor touches the
 * transfers only after joining the thread.
 */
#include "platform/desktop/CurlTransfers.h"

#include <curl/curl.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace platform {

namespace fs = std::filesystem;

std::string CurlTransfers::capError(std::size_t cap) {
    return "body larger than " + std::to_string(cap) + " bytes; aborted";
}

class CurlTransfers::Impl {
  public:
    struct Transfer {
        Job job;
        CURL* easy = nullptr;
        std::string body;
        std::size_t cap = 0;
        std::size_t received = 0;
        // What startCurl() added to memoryInUse for this transfer and end() takes off again; zero
        // when the body goes to a file.
        std::size_t reserved = 0;  // of the memory budget
        bool overCap = false;
        std::FILE* out = nullptr;
        std::string writeError;
        char errorBuffer[CURL_ERROR_SIZE] = {};

        static std::size_t write(char* data, std::size_t size, std::size_t count, void* user) {
            auto* t = static_cast<Transfer*>(user);
            const std::size_t bytes = size * count;
            // Comparing with the room left avoids a sum that could overflow, and the subtraction
            // cannot wrap because received never passes cap. With a cap of 100 and 90 received, a
            // piece of 10 is taken and a piece of 11 is refused whole.
            if (bytes > t->cap - t->received) {
                t->overCap = true;
                return 0;  // less than offered: curl aborts the transfer
            }
            if (t->out) {
                if (std::fwrite(data, 1, bytes, t->out) != bytes) {
                    // Kept here because curl itself will only report a general write error;
                    // response() prefers this text.
                    t->writeError = "cannot write " + t->job.file + ".part: " + std::strerror(errno);
                    return 0;
                }
            } else {
                t->body.append(data, bytes);
            }
            t->received += bytes;
            return bytes;
        }
        // Closes and deletes the part file of a transfer that did not finish.
        void discard() {
            // response() closes a completed download and clears this pointer, so the end() that
            // follows leaves the finished file alone.
            if (!out) return;
            std::fclose(out);
            out = nullptr;
            std::error_code ec;
            fs::remove(job.file + ".part", ec);
        }
    };

    // Held by reference and read by the worker without a lock, so the options must outlive this
    // object and stay unchanged while the thread runs.
    const CurlHttpClient::Options& options;
    CURLM* multi = nullptr;
    std::thread thread;

    std::mutex mutex;  // guards the four below
    std::deque<Job> incoming;
    std::vector<HttpClient::RequestId> cancels;
    std::vector<std::pair<HttpClient::RequestId, HttpResponse>> done;
    bool stopping = false;

    // The worker's own.
    std::deque<Job> waiting;
    std::map<HttpClient::RequestId, std::unique_ptr<Transfer>> active;
    std::size_t memoryInUse = 0;

    explicit Impl(const CurlHttpClient::Options& o) : options(o) {
        multi = curl_multi_init();
        // Started in the constructor body, when every member already exists, because run() uses
        // them at once.
        if (multi) thread = std::thread([this] { run(); });
    }
    ~Impl() {
        {
            std::lock_guard lock(mutex);
            // Set before the wake-up; the other way round the worker could wake, see false and go
            // back to sleep.
            stopping = true;
        }
        if (multi) curl_multi_wakeup(multi);
        if (thread.joinable()) thread.join();
        // The worker has been joined, so its transfers can be touched from here. Each easy handle
        // leaves the multi handle before it is freed, and the multi handle goes last.
        for (auto& [id, t] : active) {
            curl_multi_remove_handle(multi, t->easy);
            curl_easy_cleanup(t->easy);
            t->discard();
        }
        if (multi) curl_multi_cleanup(multi);
    }

    void submit(Job job) {
        {
            std::lock_guard lock(mutex);
            incoming.push_back(std::move(job));
        }
        curl_multi_wakeup(multi);
    }
    void cancel(HttpClient::RequestId id) {
        {
            std::lock_guard lock(mutex);
            cancels.push_back(id);
        }
        curl_multi_wakeup(multi);
    }
    void finish(HttpClient::RequestId id, HttpResponse response) {
        std::lock_guard lock(mutex);
        done.emplace_back(id, std::move(response));
    }

    // The worker's loop. On stopping it returns at once and leaves running transfers for the
    // destructor to clear.
    void run() {
        for (;;) {
            std::vector<HttpClient::RequestId> cancelled;
            {
                std::lock_guard lock(mutex);
                if (stopping) return;
                for (auto& job : incoming) waiting.push_back(std::move(job));
                incoming.clear();
                // Taken under the same lock as the new jobs, so a request submitted and cancelled
                // between two rounds is already in waiting when drop() looks for it and never
                // starts.
                cancelled.swap(cancels);
            }
            for (HttpClient::RequestId id : cancelled) drop(id);
            startWaiting();
            if (!active.empty()) {
                int running = 0;
                curl_multi_perform(multi, &running);
                collect();
            }
            // Sleeps until a socket is ready, a time-out is due or the main thread wakes it.
            curl_multi_poll(multi, nullptr, 0, 200, nullptr);
        }
    }

    // Puts no answer in done, so a request dropped here ends silently. An id found in neither
    // place changes nothing.
    void drop(HttpClient::RequestId id) {
        if (auto it = active.find(id); it != active.end()) {
            end(*it->second);
            active.erase(it);
            return;
        }
        std::erase_if(waiting, [id](const Job& j) { return j.id == id; });
    }
    // Frees what the transfer holds but leaves its entry in active; the caller must erase that
    // entry afterwards.
    void end(Transfer& t) {
        curl_multi_remove_handle(multi, t.easy);
        curl_easy_cleanup(t.easy);
        t.discard();
        memoryInUse -= t.reserved;
    }

    // Works strictly from the front: the first job that does not fit ends the round, and later
    // ones wait behind it, even small bodies and file copies.
    void startWaiting() {
        while (!waiting.empty()) {
            Job& next = waiting.front();
            if (!next.source.empty()) {  // a file: address to copy; no connection needed
                Job job = std::move(next);
                waiting.pop_front();
                copyFile(job);
                continue;
            }
            // A limit of zero or less still allows one connection, or the queue would never move.
            if (int(active.size()) >= std::max(1, options.maxConnections)) return;
            const std::size_t cap = options.limits.of(next.kind).maxBytes;
            const std::size_t memory = next.file.empty() ? cap : 0;
            // A body is charged its full cap, as its real size is not known yet. With a budget of
            // 10 and 6 in use, a cap of 5 waits. A cap of 20 starts once nothing is in use;
            // without that exception it would block the queue forever.
            if (memory > 0 && memoryInUse > 0 && memoryInUse + memory > options.memoryBudget) return;
            Job job = std::move(next);
            waiting.pop_front();
            startCurl(std::move(job), memory);
        }
    }

    // Runs to its end on the worker, so curl transfers stand still during a long copy. It goes
    // through a part file and finishDownload() as a web download does.
    void copyFile(const Job& job) {
        HttpResponse r;
        std::error_code ec;
        const std::string part = job.file + ".part";
        fs::copy_file(job.source, part, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            fs::remove(part, ec);
            r.error = "cannot copy " + job.source.string() + " to " + part;
        } else if (std::string why = HttpClient::finishDownload(job.file, job.check); !why.empty()) {
            r.error = why;
        } else {
            r.ok = true;
            // No server replied, so the status of an ordinary successful answer is filled in.
            r.status = 200;
            r.file = job.file;
        }
        finish(job.id, std::move(r));
    }

    // Leaves the job either in active or answered through finish(), so a failed start still
    // reaches the caller.
    void startCurl(Job job, std::size_t memory) {
        HttpResponse refused;
        CURL* easy = curl_easy_init();
        if (!easy) {
            refused.error = "libcurl could not make a transfer";
            return finish(job.id, std::move(refused));
        }
        auto t = std::make_unique<Transfer>();
        t->easy = easy;
        const HttpLimits& limits = options.limits;
        const HttpKindLimits& kindLimits = limits.of(job.kind);
        t->cap = kindLimits.maxBytes;
        if (!job.file.empty()) {
            const std::string part = job.file + ".part";
            t->out = std::fopen(part.c_str(), "wb");
            if (!t->out) {
                curl_easy_cleanup(easy);
                refused.error = "cannot write " + part + ": " + std::strerror(errno);
                return finish(job.id, std::move(refused));
            }
            // Each piece curl hands over goes to the file at once (it buffers 16 KiB itself), so
            // what arrived is on disk and a full disk shows at the first write.
            std::setvbuf(t->out, nullptr, _IONBF, 0);
        }

        curl_easy_setopt(easy, CURLOPT_URL, job.url.c_str());
        // curl keeps this raw pointer. The Transfer lives on the heap, so its address holds when
        // the unique_ptr moves into active.
        curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::write);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorBuffer);
        // Without this, curl may use signals for time-outs, which does not suit a program with
        // several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // Redirects stay on the web, and an https address never falls back to plain http.
#if LIBCURL_VERSION_NUM >= 0x075500
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, job.secure ? "https" : "http,https");
#else
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS, long(CURLPROTO_HTTP | CURLPROTO_HTTPS));
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS,
                         job.secure ? long(CURLPROTO_HTTPS) : long(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
        // With redirects off, a 302 reply reaches response() as it is and becomes the error "HTTP
        // 302".
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, limits.maxRedirects > 0 ? 1L : 0L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, long(std::max(0, limits.maxRedirects)));
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, std::max(1L, limits.connectTimeoutMs));
        // curl reads zero as no time limit at all, so the smallest value passed is 1 ms.
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::max(1L, kindLimits.totalTimeoutMs));
        // A transfer under one byte per second for the stall time is given up (curl counts whole seconds).
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        // Rounds up to whole seconds: 1500 ms gives 2. Zero would switch the stall check off,
        // hence the minimum of 1.
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, std::max(1L, (limits.stallTimeoutMs + 999) / 1000));
        // Refuses early when the server announces a larger body; the write callback catches the rest.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(t->cap));
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!options.caBundle.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, options.caBundle.c_str());
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "pinfish/1.0");
#if LIBCURL_VERSION_NUM >= 0x075700
        // A cancel or time-out during a slow name lookup leaves the resolver thread to finish alone.
        curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
#endif
        if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
            curl_easy_cleanup(easy);
            t->discard();
            refused.error = "libcurl refused the transfer";
            return finish(job.id, std::move(refused));
        }
        // Charged only once curl has accepted the handle, so the failure returns above have
        // nothing to give back.
        t->reserved = memory;
        memoryInUse += memory;
        // Moved only now, since the option calls and the failure answers above still read job;
        // curl has its own copy of the URL.
        t->job = std::move(job);
        const HttpClient::RequestId id = t->job.id;
        active.emplace(id, std::move(t));
    }

    void collect() {
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            char* priv = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
            auto* t = reinterpret_cast<Transfer*>(priv);
            auto it = active.find(t->job.id);
            if (it == active.end()) continue;
            // Must come before end(), which frees the easy handle that response() asks for status
            // and type and makes msg invalid.
            HttpResponse r = response(*t, msg->data.result);
            // Copied because erasing the entry invalidates the iterator.
            const HttpClient::RequestId id = it->first;
            end(*t);
            active.erase(it);
            finish(id, std::move(r));
        }
    }

    HttpResponse response(Transfer& t, CURLcode result) {
        HttpResponse r;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
        char* type = nullptr;
        if (curl_easy_getinfo(t.easy, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type) r.contentType = type;
        // The causes noted by the write callback are tested before curl's result, which would show
        // them only as a failed write.
        if (t.overCap || result == CURLE_FILESIZE_EXCEEDED) {
            r.error = capError(t.cap);
        } else if (!t.writeError.empty()) {
            r.error = t.writeError;
        } else if (result != CURLE_OK) {
            r.error = curl_easy_strerror(result);
            if (t.errorBuffer[0]) r.error += std::string(": ") + t.errorBuffer;
        } else if (r.status < 200 || r.status > 299) {
            r.error = "HTTP " + std::to_string(r.status);
        } else if (t.out) {
            // Closed before finishDownload() works on it, and the pointer is cleared so that
            // discard() does not close it twice.
            const bool closed = std::fclose(t.out) == 0;
            t.out = nullptr;
            std::error_code ec;
            if (!closed) {
                r.error = "cannot write all of " + t.job.file + ".part: " + std::strerror(errno);
                // discard() does nothing once the pointer is null, so the part file is removed
                // here.
                fs::remove(t.job.file + ".part", ec);
            } else if (std::string why = HttpClient::finishDownload(t.job.file, t.job.check); !why.empty()) {
                r.error = why;
            } else {
                r.ok = true;
                r.file = t.job.file;
            }
        } else {
            r.ok = true;
            r.body = std::move(t.body);
        }
        return r;
    }
};

CurlTransfers::CurlTransfers(const CurlHttpClient::Options& options)
    : impl_(std::make_unique<Impl>(options)) {}

// Defined here because unique_ptr needs the complete Impl to destroy it.
CurlTransfers::~CurlTransfers() = default;

bool CurlTransfers::started() const {
    return impl_->multi != nullptr;
}

void CurlTransfers::submit(Job job) {
    impl_->submit(std::move(job));
}

void CurlTransfers::cancel(HttpClient::RequestId id) {
    impl_->cancel(id);
}

std::vector<std::pair<HttpClient::RequestId, HttpResponse>> CurlTransfers::takeFinished() {
    std::lock_guard lock(impl_->mutex);
    // Leaves an empty list behind, so an answer is handed out once.
    return std::exchange(impl_->done, {});
}

}  // namespace platform
