/*
 * Accepts connections on one thread and serves each on a worker thread of its own, which reads a
 * request head, picks the handler by path and closes the socket when the handler returns. Both
 * kinds of thread wait in 20 ms polls, so they notice the stop flag soon after it is set. stop()
 * ends the acceptor first, then the workers, and closes the listening socket last.
 */
#pragma once
// A small HTTP/1.1 server on 127.0.0.1 at a free port, for integration tests of the HTTP client.
// Each route writes its answer byte by byte through a Connection, so a test can send a truncated
// body, stall mid-body or stream without end. Every connection is closed after one answer.
// Header-only so other test folders can include "network/LocalServer.h".
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace testing_support {

// Handlers run on worker threads and several may run at once, so data they share with the test
// needs its own locking. A handler has to return for stop() to finish, and an exception that
// escapes one ends the process.
class LocalServer {
  public:
    struct Request {
        std::string method;
        std::string path;  // with its query
        std::string head;  // the whole request head as received
    };

    // Borrows the socket and the server for the length of one handler call; serve() closes the
    // socket afterwards, so a handler must not keep a reference.
    class Connection {
      public:
        Connection(int fd, LocalServer& server) : fd_(fd), server_(server) {}

        // Raw bytes; false once the peer has gone.
        bool write(std::string_view bytes) {
            while (!bytes.empty()) {
                // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL makes a
                // vanished peer an error return; otherwise SIGPIPE would kill the test process.
                ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
                if (n <= 0) return false;
                bytes.remove_prefix(static_cast<std::size_t>(n));
            }
            return true;
        }
        // The status line and headers; a negative length sends none (the body ends at close).
        bool head(int status, std::string_view contentType, long long length,
                  std::string_view extraHeaders = {}) {
            std::string h = "HTTP/1.1 " + std::to_string(status) + " " + reason(status) + "\r\n";
            if (!contentType.empty()) h += "Content-Type: " + std::string(contentType) + "\r\n";
            if (length >= 0) h += "Content-Length: " + std::to_string(length) + "\r\n";
            // The Connection header follows extraHeaders directly, so each extra header must bring
            // its own "\r\n", as redirect and chunkedHead do.
            h += std::string(extraHeaders) + "Connection: close\r\n\r\n";
            return write(h);
        }
        bool respond(int status, std::string_view body, std::string_view contentType = "text/plain") {
            return head(status, contentType, static_cast<long long>(body.size())) && write(body);
        }
        bool redirect(std::string_view location, int status = 302) {
            // A length of 0 tells the client not to wait for a body.
            return head(status, "text/plain", 0, "Location: " + std::string(location) + "\r\n");
        }
        bool chunkedHead(int status, std::string_view contentType) {
            return head(status, contentType, -1, "Transfer-Encoding: chunked\r\n");
        }
        // The size goes out in hexadecimal: 26 bytes are announced as "1a". Empty data produces
        // "0\r\n\r\n", the same bytes as endChunks, and so ends the body.
        bool chunk(std::string_view data) {
            char size[32];
            std::snprintf(size, sizeof size, "%zx\r\n", data.size());
            return write(size) && write(data) && write("\r\n");
        }
        bool endChunks() { return write("0\r\n\r\n"); }
        // Holds the connection open, silent, for up to `limit` or until the server stops.
        void stall(std::chrono::milliseconds limit) { server_.waitForStop(limit); }
        bool stopping() { return server_.stopping(); }

      private:
        static const char* reason(int status) {
            switch (status) {
                case 200:
                    return "OK";
                case 301:
                    return "Moved Permanently";
                case 302:
                    return "Found";
                case 404:
                    return "Not Found";
                case 500:
                    return "Internal Server Error";
                default:
                    return "Status";
            }
        }
        int fd_;
        LocalServer& server_;
    };

    using Handler = std::function<void(const Request&, Connection&)>;

    LocalServer() = default;
    // Joins the threads before the members they use are destroyed.
    ~LocalServer() { stop(); }
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    // Routes match the path without its query. Unknown paths answer 404. Set routes before start().
    void route(const std::string& path, Handler handler) { routes_[path] = std::move(handler); }

    void start() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        if (listener_ < 0) throw std::runtime_error("no socket");
        int yes = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        // The port stays 0, which asks the system for a free one; getsockname then reads back the
        // number it chose.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(listener_, 64) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            throw std::runtime_error("cannot listen on 127.0.0.1");
        port_ = ntohs(addr.sin_port);
        // Started once the socket is listening and port_ is set, so a client can connect as soon
        // as start() returns.
        acceptor_ = std::thread([this] { acceptLoop(); });
    }

    // Can be called repeatedly, and on a server that never started. The flag is not cleared again,
    // so an object serves for one start only.
    void stop() {
        {
            std::lock_guard lock(mutex_);
            if (stopping_ && !acceptor_.joinable()) return;
            stopping_ = true;
        }
        // Wakes handlers held in stall(), which would otherwise sit out their limit and delay the
        // joins below.
        wake_.notify_all();
        // Once the acceptor has ended, no new worker can be added behind the swap.
        if (acceptor_.joinable()) acceptor_.join();
        std::vector<std::thread> workers;
        {
            std::lock_guard lock(mutex_);
            workers.swap(workers_);
        }
        // Joined without the lock: a worker takes mutex_ to read the stop flag, so holding it here
        // would deadlock.
        for (auto& w : workers) w.join();
        if (listener_ >= 0) ::close(listener_);
        listener_ = -1;
    }

    int port() const { return port_; }
    // The path must bring its leading slash.
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Requests received so far (the head has arrived), any route.
    int requestCount() const { return requests_.load(); }

  private:
    bool stopping() {
        std::lock_guard lock(mutex_);
        return stopping_;
    }
    void waitForStop(std::chrono::milliseconds limit) {
        std::unique_lock lock(mutex_);
        // The predicate returns at once if the stop came before the wait, and ignores spurious
        // wakeups.
        wake_.wait_for(lock, limit, [this] { return stopping_; });
    }

    void acceptLoop() {
        while (!stopping()) {
            pollfd p{listener_, POLLIN, 0};
            // A plain blocking accept would not see the stop flag until another client came.
            if (::poll(&p, 1, 20) <= 0) continue;
            int fd = ::accept(listener_, nullptr, nullptr);
            if (fd < 0) continue;
            std::lock_guard lock(mutex_);
            workers_.emplace_back([this, fd] { serve(fd); });
        }
    }

    void serve(int fd) {
        std::string head;
        char buffer[4096];
        // Ends at the blank line, at the size limit, when the peer closes or at a stop. Without
        // the blank line there is no answer and no count, just a close.
        while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536 && !stopping()) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            head.append(buffer, static_cast<std::size_t>(n));
        }
        if (head.find("\r\n\r\n") != std::string::npos) {
            ++requests_;
            Request request;
            // Holds everything received, so the first bytes of a body may follow the blank line.
            request.head = head;
            // For "GET /a?x=1 HTTP/1.1" the spaces are at 3 and 10, so the path is the 6
            // characters from 4, "/a?x=1", and the route looked up is "/a".
            auto firstSpace = head.find(' ');
            auto secondSpace = head.find(' ', firstSpace + 1);
            request.method = head.substr(0, firstSpace);
            request.path = head.substr(firstSpace + 1, secondSpace - firstSpace - 1);
            Connection connection(fd, *this);
            auto it = routes_.find(request.path.substr(0, request.path.find('?')));
            if (it != routes_.end())
                it->second(request, connection);
            else
                connection.respond(404, "no such page");
        }
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
    }

    // Read by the workers without a lock, which is why it must not change once the server runs.
    std::map<std::string, Handler> routes_;
    int listener_ = -1;
    int port_ = 0;
    std::thread acceptor_;
    std::vector<std::thread> workers_;
    // Guards stopping_ and workers_.
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    // Atomic because workers count while the test thread reads.
    std::atomic<int> requests_{0};
};

}  // namespace testing_support
