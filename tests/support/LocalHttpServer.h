// A real HTTP peer on 127.0.0.1 for tests: cpp-httplib listening on an ephemeral port, on its
// own thread, with a journal of every request it receives.
//
//   LocalHttpServer server;                         // listening once constructed
//   server.Post("/Default/login", [](const httplib::Request& req, httplib::Response& res) {
//     res.set_content(R"({"Code":200})", "application/json");
//   });
//   engine::HttpRequest r; r.url = server.Url("/Default/login"); ...
//   auto journal = server.Journal();                // what arrived, in arrival order
//
// Handlers run on the server's worker threads (never the test's main thread); keep what they
// share with the test behind a mutex or atomics. A handler may hold a request with
// SleepUnlessStopping(seconds) (to provoke a client time-out); the destructor wakes such
// handlers, stops listening and joins every thread.
//
// Register routes before the first request (cpp-httplib does not lock its route tables). They
// are regular expressions as in cpp-httplib ("/(\\w+)/login" puts the match in req.matches[1]). Requests no route matches
// get 404 and are journalled too. Every answer closes its connection (so Stop() never waits on
// an idle kept-alive one). POST handlers see multipart parts in req.files and any other
// body in req.body (url-encoded bodies are not split into req.params).
#pragma once

// The Debian library is built with these; the header must see the same, or the layout of
// httplib::Request differs from the compiled library's.
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#ifndef CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#endif
#ifndef CPPHTTPLIB_BROTLI_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#endif
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// One part of a multipart/form-data body, or one url-encoded / query parameter.
struct RecordedField {
  std::string name;
  std::string value;        // text, or a file's bytes
  std::string fileName;     // non-empty for a file part
  std::string contentType;  // as sent with the part
  bool IsFile() const { return !fileName.empty(); }
};

struct RecordedRequest {
  int sequence = 0;      // 0, 1, 2, ... in arrival order
  double arrivedAt = 0;  // seconds since the server started
  std::string method;    // "GET", "POST", ...
  std::string path;      // without the query
  std::string body;      // raw body, except for multipart bodies (see fields)
  std::multimap<std::string, std::string> headers;  // lower-case names
  // Multipart parts in the order sent (unrouted requests: by name), else the query parameters.
  std::vector<RecordedField> fields;

  // First value of a header (any case), "" when absent.
  std::string Header(const std::string& name) const;
  bool HasHeader(const std::string& name) const;
  // First field of that name, nullptr when absent.
  const RecordedField* Field(const std::string& name) const;
  // Text of the first field of that name, "" when absent.
  std::string FieldValue(const std::string& name) const;
};

class LocalHttpServer {
 public:
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

  // Binds 127.0.0.1 on a free port and starts listening; fails the current test if it cannot.
  LocalHttpServer();
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  int Port() const { return port_; }
  // "http://127.0.0.1:PORT" and that followed by `path`.
  std::string BaseUrl() const;
  std::string Url(const std::string& path) const;

  void Get(const std::string& pattern, Handler handler);
  void Post(const std::string& pattern, Handler handler);

  // Copies of the journal; safe while requests arrive.
  std::vector<RecordedRequest> Journal() const;
  size_t RequestCount() const;
  void ClearJournal();
  // Waits until at least `count` requests have arrived or the time is up; true if they did.
  bool WaitForRequests(size_t count, double timeoutSeconds) const;

  // Requests inside a handler right now, and the most there have been at once.
  int InFlight() const { return inFlight_.load(); }
  int MaxInFlight() const { return maxInFlight_.load(); }

  // For handlers: sleeps up to `seconds`, returning early (false) when the server is stopping.
  bool SleepUnlessStopping(double seconds);

  // Stops listening and joins the threads; the destructor does it too.
  void Stop();

  // The underlying server, for what this class does not cover (register before requests).
  httplib::Server& Raw() { return server_; }

 private:
  struct Leave {
    std::atomic<int>& n;
    ~Leave() { --n; }
  };
  void Enter(const httplib::Request& req, std::vector<RecordedField>* orderedParts);
  void Record(const httplib::Request& req, std::vector<RecordedField>* orderedParts);

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::chrono::steady_clock::time_point started_;

  mutable std::mutex mutex_;
  mutable std::condition_variable arrived_;
  std::vector<RecordedRequest> journal_;
  std::condition_variable stopping_;
  bool stopped_ = false;
  std::atomic<int> inFlight_{0};
  std::atomic<int> maxInFlight_{0};
};
