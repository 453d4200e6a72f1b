/*
 * Hands web transfers and file copies to a worker, reads local files for get() in slices, and
 * delivers results from poll(). A request first enters callbacks_, which decides whether it is
 * still alive; its outcome, refusals included, goes into ready_ under the same id. poll() gathers
 * the worker's results, advances the open files, then runs the callbacks of what is ready. The
 * maps have no lock, so calls belong on one thread.
 */
#include "platform/desktop/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <mutex>
#include <system_error>

#include "engine/core/Log.h"
#include "platform/desktop/CurlTransfers.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// File bodies are read at most this much per request and poll.
constexpr std::size_t kFileSlice = 1u << 20;

void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
        if (!(info->features & CURL_VERSION_ASYNCHDNS))
            engine::logWarning(
                "this libcurl resolves host names synchronously; a slow DNS server delays "
                "every download behind it");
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
    out.clear();
    for (std::size_t i = 0; i < in.size(); ++i) {
        char c = in[i];
        if (c == '%') {
            // Both digits must exist: "%41" passes, as 0 + 2 is below its size 3, and gives 4 * 16
            // + 1 = 65, 'A'; "%4" is refused.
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

// Compares whole path components, where a text prefix would take /data2/x for a child of /data:
// that relative path is ../data2/x and is refused. The root itself gives "." and does not count.
// Purely lexical, so both paths must already be canonical.
bool isInside(const fs::path& root, const fs::path& target) {
    fs::path relative = target.lexically_relative(root);
    if (relative.empty() || relative == ".") return false;
    return *relative.begin() != "..";
}

}  // namespace

// A local file being read for get(), kept between polls. body stays at or below cap while the read
// goes on, so cap minus its size cannot wrap.
struct CurlHttpClient::FileRead {
    std::ifstream in;
    std::string body;
    std::size_t cap = 0;
    std::string path;
};

CurlHttpClient::CurlHttpClient() : CurlHttpClient(Options{}) {}

CurlHttpClient::CurlHttpClient(Options options) : options_(std::move(options)) {
    globalInit();
    worker_ = std::make_unique<CurlTransfers>(options_);
    if (!worker_->started()) engine::logError("cannot start libcurl; every download will fail");
}

// Defined here, where CurlTransfers and FileRead are complete types, as the unique_ptr members
// need.
CurlHttpClient::~CurlHttpClient() = default;

HttpClient::RequestId CurlHttpClient::get(const std::string& url, HttpKind kind, Callback done) {
    return start(url, kind, {}, {}, std::move(done));
}

HttpClient::RequestId CurlHttpClient::download(const std::string& url, HttpKind kind, const std::string& file,
                                               FileCheck check, Callback done) {
    // Caught before start(), which takes an empty file name to mean a body kept in memory.
    if (file.empty()) {
        const RequestId id = nextId_++;
        callbacks_.emplace(id, std::move(done));
        fail(id, "no file to download " + url + " to");
        return id;
    }
    return start(url, kind, file, std::move(check), std::move(done));
}

HttpClient::RequestId CurlHttpClient::start(const std::string& url, HttpKind kind, std::string file,
                                            FileCheck check, Callback done) {
    // The callback is registered before anything can fail, so refusals too are answered through
    // ready_ by a later poll() and never from inside this call.
    const RequestId id = nextId_++;
    callbacks_.emplace(id, std::move(done));
    const std::string scheme = schemeOf(url);
    if ((scheme == "http" || scheme == "https") && options_.offline) {
        fail(id, "offline: not fetching " + url);
    } else if (scheme == "http" || scheme == "https") {
        if (!worker_->started()) return fail(id, "libcurl did not start"), id;
        worker_->submit(
            CurlTransfers::Job{id, url, scheme == "https", kind, std::move(file), {}, std::move(check)});
    } else if (scheme == "file") {
        std::string error;
        fs::path source = resolveFile(url, kind, error);
        if (source.empty()) {
            fail(id, std::move(error));
        } else if (!file.empty()) {
            worker_->submit(CurlTransfers::Job{id, url, false, kind, std::move(file), std::move(source),
                                               std::move(check)});
        } else {
            auto read = std::make_unique<FileRead>();
            read->cap = options_.limits.of(kind).maxBytes;
            read->path = source.string();
            read->in.open(source, std::ios::binary);
            if (!read->in) return fail(id, "cannot open " + url), id;
            files_.emplace(id, std::move(read));
        }
    } else {
        fail(id, "refused address (only http, https and file): " + url);
    }
    return id;
}

void CurlHttpClient::fail(RequestId id, std::string error) {
    HttpResponse r;
    r.error = std::move(error);
    ready_.emplace(id, std::move(r));
}

fs::path CurlHttpClient::resolveFile(const std::string& url, HttpKind kind, std::string& error) const {
    auto refuse = [&](std::string why) {
        error = std::move(why);
        return fs::path();
    };
    if (options_.fileRoot.empty()) return refuse("file: addresses are not allowed here: " + url);
    std::string rest = url.substr(5);  // after "file:"
    // Cut before decoding, so an escaped %3F stays part of the name.
    rest = rest.substr(0, rest.find_first_of("?#"));
    if (rest.rfind("//", 0) == 0) {
        // For //localhost/a.txt the slash is at 11, so host is the 9 characters from 2 and rest
        // becomes /a.txt. With /// the host is empty.
        auto slash = rest.find('/', 2);
        std::string host = rest.substr(2, slash == std::string::npos ? std::string::npos : slash - 2);
        if (!host.empty() && host != "localhost") return refuse("file: on another host: " + url);
        rest = slash == std::string::npos ? std::string() : rest.substr(slash);
    }
    std::string decoded;
    if (rest.empty() || !decodePath(rest, decoded)) return refuse("bad file: address: " + url);

    std::error_code ec;
    fs::path root = fs::weakly_canonical(options_.fileRoot, ec);
    if (ec) return refuse("the file folder is unusable: " + options_.fileRoot.string());
    fs::path wanted(decoded);
    // Resolves links and ".." and fails on a missing file, so the containment check below sees the
    // real location.
    fs::path target = fs::canonical(wanted.is_absolute() ? wanted : root / wanted, ec);
    if (ec) return refuse("no such file: " + url);
    if (!isInside(root, target)) return refuse("file outside the allowed folder: " + url);
    if (!fs::is_regular_file(target, ec)) return refuse("not a file: " + url);
    const std::size_t cap = options_.limits.of(kind).maxBytes;
    auto size = fs::file_size(target, ec);
    if (ec) return refuse("cannot read " + url);
    if (size > cap) return refuse(CurlTransfers::capError(cap));
    return target;
}

void CurlHttpClient::cancel(RequestId id) {
    // An id already delivered, or whose callback is running, has no entry left, so cancelling it
    // does nothing.
    if (callbacks_.erase(id) == 0) return;
    files_.erase(id);
    ready_.erase(id);
    worker_->cancel(id);  // frees the transfer sooner; its answer, if any, is dropped here
}

std::size_t CurlHttpClient::pending() const {
    return callbacks_.size();
}

// Takes one slice per open file and moves finished or failed reads to ready_. A file of 1048577
// bytes under a larger cap fills the first slice without eof; the next poll reads nothing, sees
// eof and finishes it.
void CurlHttpClient::advanceFiles() {
    for (auto it = files_.begin(); it != files_.end();) {
        FileRead& read = *it->second;
        std::size_t before = read.body.size();
        // One byte past the cap shows a file that grew after it was opened.
        std::size_t slice = std::min(kFileSlice, read.cap - before) + 1;
        read.body.resize(before + slice);
        read.in.read(read.body.data() + before, static_cast<std::streamsize>(slice));
        read.body.resize(before + static_cast<std::size_t>(read.in.gcount()));
        bool ended = read.in.eof();
        // A short last read sets eof and fail together, so fail counts as an error only without
        // eof.
        if (!ended && read.in.fail()) {
            fail(it->first, "cannot read " + read.path);
        } else if (read.body.size() > read.cap) {  // grew after it was opened
            fail(it->first, CurlTransfers::capError(read.cap));
        } else if (ended) {
            HttpResponse r;
            r.ok = true;
            r.status = 200;
            r.body = std::move(read.body);
            ready_.emplace(it->first, std::move(r));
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
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{polling_};
    for (auto& [id, response] : worker_->takeFinished())
        if (callbacks_.count(id)) ready_.emplace(id, std::move(response));
    advanceFiles();
    // The ids are copied first because callbacks may add to or erase from ready_. The map yields
    // them in ascending order, so results due in one poll arrive in the order they were requested.
    std::vector<RequestId> due;
    due.reserve(ready_.size());
    for (const auto& entry : ready_) due.push_back(entry.first);
    for (RequestId id : due) {
        auto it = ready_.find(id);
        if (it == ready_.end()) continue;  // cancelled by an earlier callback
        HttpResponse response = std::move(it->second);
        ready_.erase(it);
        auto callback = callbacks_.find(id);
        if (callback == callbacks_.end()) continue;
        // The callback leaves the map before it runs, so pending() no longer counts it and it may
        // start or cancel requests without disturbing its own entry.
        Callback done = std::move(callback->second);
        callbacks_.erase(callback);
        if (done) done(response);
    }
}

}  // namespace platform
