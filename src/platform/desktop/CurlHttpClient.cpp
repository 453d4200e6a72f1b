/*
 * Runs http and https downloads on one libcurl multi handle and reads file: addresses in slices,
 * both advanced from poll(). get() picks the route by scheme; until it is delivered or cancelled,
 * a request sits in exactly one of transfers_, files_ or finished_. Success and failure alike end
 * as an entry in finished_, and only the last part of poll() runs callbacks, so get() can report
 * an error without calling back into its caller.
 */
#include "platform/desktop/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <mutex>
#include <system_error>

#include "engine/core/Log.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// File bodies are read at most this much per request and poll.
constexpr std::size_t kFileSlice = 1u << 20;

CURLM* asMulti(void* multi) {
    return static_cast<CURLM*>(multi);
}

void globalInit() {
    static std::once_flag once;
    // libcurl's global set-up has to precede the handles, and several clients may be constructed,
    // hence the once flag.
    std::call_once(once, [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
        if (!(info->features & CURL_VERSION_ASYNCHDNS))
            engine::logWarning(
                "this libcurl resolves host names synchronously; a slow DNS server can stall a frame");
    });
}

std::string schemeOf(const std::string& url) {
    auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return {};
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme) {
        unsigned char u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '+' && c != '-' && c != '.') return {};
        c = static_cast<char>(std::tolower(u));
    }
    return scheme;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Percent-decodes a file path; false on a bad escape or a control character (NUL included).
bool decodePath(const std::string& in, std::string& out) {
    // Bytes from 0x80 up pass, so UTF-8 names work. The check for control characters comes after
    // decoding, so "%0a" is caught like a raw newline.
    out.clear();
    for (std::size_t i = 0; i < in.size(); ++i) {
        char c = in[i];
        if (c == '%') {
            // Both digits must exist: "%4" at the end fails, while "%41" gives 4 * 16 + 1 = 65,
            // the letter A.
            if (i + 2 >= in.size()) return false;
            int hi = hexValue(in[i + 1]), lo = hexValue(in[i + 2]);
            if (hi < 0 || lo < 0) return false;
            c = static_cast<char>(hi * 16 + lo);
            i += 2;
        }
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
        out.push_back(c);
    }
    return true;
}

// Compares whole path components, so both paths must already be canonical. With root /data,
// /data/a/b becomes "a/b" and is inside; /database/x becomes "../database/x" and is not, though it
// shares the text prefix. The root itself does not count as inside.
bool isInside(const fs::path& root, const fs::path& target) {
    fs::path relative = target.lexically_relative(root);
    if (relative.empty() || relative == ".") return false;
    return *relative.begin() != "..";
}

std::string capError(std::size_t cap) {
    return "body larger than " + std::to_string(cap) + " bytes; aborted";
}

}  // namespace

// State of one curl download. libcurl holds raw pointers to this object and its error buffer, so
// it lives on the heap at a fixed address and must outlast the easy handle.
struct CurlHttpClient::Transfer {
    RequestId id = 0;
    Callback done;
    CURL* easy = nullptr;
    std::string body;
    std::size_t cap = 0;
    bool overCap = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    static std::size_t write(char* data, std::size_t size, std::size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        std::size_t bytes = size * count;
        // The body never exceeds the cap, so the subtraction cannot wrap. With cap 100 and 90
        // bytes held, a block of 10 fits and one of 11 aborts.
        if (bytes > t->cap - t->body.size()) {
            t->overCap = true;
            return 0;  // less than offered: curl aborts the transfer
        }
        t->body.append(data, bytes);
        return bytes;
    }
};

// State of one file read, kept between polls: the stream remembers its position and body collects
// the slices.
struct CurlHttpClient::FileRead {
    Callback done;
    std::ifstream in;
    std::string body;
    std::size_t cap = 0;
    std::string path;
};

CurlHttpClient::CurlHttpClient() : CurlHttpClient(Options{}) {}

CurlHttpClient::CurlHttpClient(Options options) : options_(std::move(options)) {
    globalInit();
    multi_ = curl_multi_init();
    // A null multi handle is tolerated: startCurl() then fails each web request, while file reads
    // still work.
    if (!multi_) engine::logError("cannot start libcurl; every download will fail");
}

CurlHttpClient::~CurlHttpClient() {
    // Every easy handle leaves the multi handle and is cleaned up before its Transfer is freed,
    // and the multi handle goes last. Callbacks still waiting are dropped without running.
    for (auto& [id, t] : transfers_) {
        if (multi_) curl_multi_remove_handle(asMulti(multi_), t->easy);
        curl_easy_cleanup(t->easy);
    }
    transfers_.clear();
    if (multi_) curl_multi_cleanup(asMulti(multi_));
}

HttpClient::RequestId CurlHttpClient::get(const std::string& url, HttpKind kind, Callback done) {
    RequestId id = nextId_++;
    std::string scheme = schemeOf(url);
    // Offline mode stops web addresses only; file: requests still go through.
    if ((scheme == "http" || scheme == "https") && options_.offline)
        fail(id, std::move(done), "offline: not fetching " + url);
    else if (scheme == "http" || scheme == "https")
        startCurl(id, url, scheme == "https", kind, std::move(done));
    else if (scheme == "file")
        startFile(id, url, kind, std::move(done));
    else
        fail(id, std::move(done), "refused address (only http, https and file): " + url);
    return id;
}

void CurlHttpClient::fail(RequestId id, Callback done, std::string error) {
    // Leaves ok false and status 0; the callback gets this on a poll.
    Finished f{std::move(done), {}};
    f.response.error = std::move(error);
    finished_.emplace(id, std::move(f));
}

void CurlHttpClient::startCurl(RequestId id, const std::string& url, bool secure, HttpKind kind,
                               Callback done) {
    if (!multi_) return fail(id, std::move(done), "libcurl did not start");
    CURL* easy = curl_easy_init();
    if (!easy) return fail(id, std::move(done), "libcurl could not make a transfer");
    auto t = std::make_unique<Transfer>();
    t->id = id;
    // From here the callback belongs to the Transfer, so a later failure has to take it back from
    // there.
    t->done = std::move(done);
    t->easy = easy;
    const HttpLimits& limits = options_.limits;
    const HttpKindLimits& kindLimits = limits.of(kind);
    t->cap = kindLimits.maxBytes;

    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorBuffer);
    // Keeps libcurl from using signals for time-outs, which is unsafe in a program with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Redirects stay on the web, and an https address never falls back to plain http.
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
#else
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS, long(CURLPROTO_HTTP | CURLPROTO_HTTPS));
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS,
                     secure ? long(CURLPROTO_HTTPS) : long(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    // With maxRedirects at 0 or below, a redirect is not followed and its 3xx status fails the
    // request.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, limits.maxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, long(std::max(0, limits.maxRedirects)));
    // At least 1 ms, because libcurl reads 0 as its own default here and as no limit for the total
    // time-out below.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, std::max(1L, limits.connectTimeoutMs));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::max(1L, kindLimits.totalTimeoutMs));
    // A transfer under one byte per second for the stall time is given up (curl counts whole seconds).
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // Rounds up to whole seconds: 15000 ms gives 15 and 15001 gives 16. The minimum of 1 matters
    // because 0 would turn the stall check off.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, std::max(1L, (limits.stallTimeoutMs + 999) / 1000));
    // Refuses early when the server announces a larger body; the write callback catches the rest.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(t->cap));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 requires the certificate to match the host name, on top of the chain check
    // above.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options_.caBundle.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, options_.caBundle.c_str());
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "pinfish/1.0");
#if LIBCURL_VERSION_NUM >= 0x075700
    // A cancel or time-out during a slow name lookup leaves the resolver thread to finish alone
    // instead of waiting for it on the main thread.
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
#endif

    if (curl_multi_add_handle(asMulti(multi_), easy) != CURLM_OK) {
        // The handle never joined the multi handle, so it is freed here; after the emplace below,
        // cancel(), collectCurl() or the destructor frees it.
        curl_easy_cleanup(easy);
        return fail(id, std::move(t->done), "libcurl refused the transfer");
    }
    transfers_.emplace(id, std::move(t));
}

void CurlHttpClient::startFile(RequestId id, const std::string& url, HttpKind kind, Callback done) {
    if (options_.fileRoot.empty())
        return fail(id, std::move(done), "file: addresses are not allowed here: " + url);
    std::string rest = url.substr(5);  // after "file:"
    // A query or fragment is cut before decoding, so an escaped "%3F" or "%23" can still be part
    // of a file name.
    rest = rest.substr(0, rest.find_first_of("?#"));
    // Splits off the host part. "//localhost/data/a.txt" has its next slash at 11, giving host
    // "localhost" and path "/data/a.txt"; "///data/a.txt" gives an empty host and the same path.
    if (rest.rfind("//", 0) == 0) {
        auto slash = rest.find('/', 2);
        std::string host = rest.substr(2, slash == std::string::npos ? std::string::npos : slash - 2);
        if (!host.empty() && host != "localhost")
            return fail(id, std::move(done), "file: on another host: " + url);
        rest = slash == std::string::npos ? std::string() : rest.substr(slash);
    }
    std::string decoded;
    if (rest.empty() || !decodePath(rest, decoded))
        return fail(id, std::move(done), "bad file: address: " + url);

    std::error_code ec;
    fs::path root = fs::weakly_canonical(options_.fileRoot, ec);
    if (ec) return fail(id, std::move(done), "the file folder is unusable: " + options_.fileRoot.string());
    fs::path wanted(decoded);
    // Resolves symbolic links and ".." and fails when the file does not exist. This must come
    // before isInside(), which only compares the names. Relative paths start at the root folder.
    fs::path target = fs::canonical(wanted.is_absolute() ? wanted : root / wanted, ec);
    if (ec) return fail(id, std::move(done), "no such file: " + url);
    if (!isInside(root, target)) return fail(id, std::move(done), "file outside the allowed folder: " + url);
    if (!fs::is_regular_file(target, ec)) return fail(id, std::move(done), "not a file: " + url);
    std::size_t cap = options_.limits.of(kind).maxBytes;
    auto size = fs::file_size(target, ec);
    if (ec) return fail(id, std::move(done), "cannot read " + url);
    // Rejects a file that is already too large before any of it is read; advanceFiles() checks
    // again as the body grows.
    if (size > cap) return fail(id, std::move(done), capError(cap));

    auto read = std::make_unique<FileRead>();
    read->done = std::move(done);
    read->cap = cap;
    read->path = target.string();
    read->in.open(target, std::ios::binary);
    if (!read->in) return fail(id, std::move(read->done), "cannot open " + url);
    files_.emplace(id, std::move(read));
}

void CurlHttpClient::cancel(RequestId id) {
    if (auto it = transfers_.find(id); it != transfers_.end()) {
        // The handle must leave the multi handle before it is freed. A non-empty transfers_
        // implies multi_ is set, since startCurl() fails without it.
        curl_multi_remove_handle(asMulti(multi_), it->second->easy);
        curl_easy_cleanup(it->second->easy);
        transfers_.erase(it);
        return;
    }
    files_.erase(id);
    // A result that is ready but undelivered is dropped too, so cancelling inside a callback also
    // stops others due in the same poll.
    finished_.erase(id);
}

std::size_t CurlHttpClient::pending() const {
    return transfers_.size() + files_.size() + finished_.size();
}

void CurlHttpClient::collectCurl() {
    if (transfers_.empty()) return;
    int running = 0;
    // Moves all transfers on by whatever the sockets allow now and returns without waiting for
    // more.
    CURLMcode mc = curl_multi_perform(asMulti(multi_), &running);
    if (mc != CURLM_OK) engine::logWarning("libcurl: ", curl_multi_strerror(mc));
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(asMulti(multi_), &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        // The message is no longer valid once its handle is removed, so the handle and result are
        // copied out first.
        CURL* easy = msg->easy_handle;
        CURLcode result = msg->data.result;
        char* priv = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &priv);
        auto* t = reinterpret_cast<Transfer*>(priv);
        auto it = transfers_.find(t->id);
        if (it == transfers_.end()) continue;

        Finished f{std::move(t->done), {}};
        HttpResponse& r = f.response;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &r.status);
        char* type = nullptr;
        // The string belongs to the easy handle, so it is copied before the cleanup below.
        if (curl_easy_getinfo(easy, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type) r.contentType = type;
        // Tested first because a write callback that stops early reaches curl as a plain write
        // error, which would hide the real cause.
        if (t->overCap || result == CURLE_FILESIZE_EXCEEDED) {
            r.error = capError(t->cap);
        } else if (result != CURLE_OK) {
            r.error = curl_easy_strerror(result);
            if (t->errorBuffer[0]) r.error += std::string(": ") + t->errorBuffer;
        } else if (r.status < 200 || r.status > 299) {
            // The body of such an answer is dropped, but its status and content type are kept.
            r.error = "HTTP " + std::to_string(r.status);
        } else {
            r.ok = true;
            r.body = std::move(t->body);
        }
        curl_multi_remove_handle(asMulti(multi_), easy);
        curl_easy_cleanup(easy);
        RequestId id = it->first;
        transfers_.erase(it);
        finished_.emplace(id, std::move(f));
    }
}

void CurlHttpClient::advanceFiles() {
    for (auto it = files_.begin(); it != files_.end();) {
        FileRead& read = *it->second;
        std::size_t before = read.body.size();
        // One byte past the cap shows a file that grew after it was opened.
        std::size_t slice = std::min(kFileSlice, read.cap - before) + 1;
        // Makes room for the full slice, then shrinks to what was actually read. With a cap of
        // 1048576 the first read asks for 1048577 bytes: a file of exactly the cap reaches its end
        // and succeeds, and one byte more shows up as over the cap.
        read.body.resize(before + slice);
        read.in.read(read.body.data() + before, static_cast<std::streamsize>(slice));
        read.body.resize(before + static_cast<std::size_t>(read.in.gcount()));
        bool ended = read.in.eof();
        // A short read at the end of the file sets the fail bit as well, so only a failure without
        // end of file is a real error.
        if (!ended && read.in.fail()) {
            fail(it->first, std::move(read.done), "cannot read " + read.path);
        } else if (read.body.size() > read.cap) {  // grew after it was opened
            fail(it->first, std::move(read.done), capError(read.cap));
        } else if (ended) {
            Finished f{std::move(read.done), {}};
            f.response.ok = true;
            f.response.status = 200;
            f.response.body = std::move(read.body);
            // Queued under the same id, so cancel() still finds it before delivery. Status 200
            // makes a file look like a web answer.
            finished_.emplace(it->first, std::move(f));
        } else {
            ++it;
            continue;
        }
        it = files_.erase(it);
    }
}

void CurlHttpClient::poll() {
    if (polling_) return;  // poll() from within a callback
    polling_ = true;
    // Clears the flag on every way out, including an exception from a callback; otherwise later
    // polls would do nothing.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{polling_};
    collectCurl();
    advanceFiles();
    // A snapshot of the ids, since callbacks may add to or cancel from finished_ during the loop.
    // A request that fails at once inside a callback is not in it and waits for the next poll.
    std::vector<RequestId> due;
    due.reserve(finished_.size());
    for (const auto& entry : finished_) due.push_back(entry.first);
    for (RequestId id : due) {
        auto it = finished_.find(id);
        if (it == finished_.end()) continue;  // cancelled by an earlier callback
        Finished f = std::move(it->second);
        // Removed before the callback runs, so the request no longer counts as pending and
        // cancelling its own id there has no effect.
        finished_.erase(it);
        if (f.done) f.done(f.response);
    }
}

}  // namespace platform
