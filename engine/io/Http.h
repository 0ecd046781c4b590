// Asynchronous HTTP client over libcurl's multi interface, driven from the main thread.
//
// Nothing runs in the background: Http::Poll() (called once per frame by the frame driver, or
// directly by tests) moves every transfer forward and delivers callbacks. Callbacks run only
// inside Poll(), never inside Send(), and exactly once per request, except for a request that
// was cancelled: it never calls back.
//
//   engine::HttpRequest req;
//   req.method = engine::HttpMethod::Post;
//   req.url = host + "/Default/login";
//   req.form.push_back(engine::HttpFormField::Text("user_id", id));
//   engine::Http::Send(std::move(req), [](const engine::HttpResponse& r) { ... });
//
// Only http:// and https:// URLs are fetched; any other scheme completes with an error
// response. Tests may allow file:// with AllowFileScheme(true).
//
// Redirects are followed (up to 10) only where RedirectAllowed says so: never from https to
// http, and a POST never to another origin (its form may carry the session). A refused redirect
// completes with an error response.
//
// Every body is bounded: past `maxBodyBytes` (or a declared Content-Length above it) the
// transfer is aborted and completes with `tooLarge` set, so an answer never grows past its cap.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

enum class HttpMethod { Get, Post };

// One part of a multipart/form-data body: a text field, or a file field when fileName is set.
struct HttpFormField {
  std::string name;
  std::string value;        // the text, or the file's bytes
  std::string fileName;     // non-empty: a file field
  std::string contentType;  // file fields; empty means application/octet-stream

  bool IsFile() const { return !fileName.empty(); }
  static HttpFormField Text(std::string name, std::string value);
  static HttpFormField File(std::string name, std::string fileName, std::string contentType,
                            std::string bytes);
};

struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  std::string url;
  std::map<std::string, std::string> headers;
  // POST: sent as multipart/form-data (an empty form sends an empty body).
  std::vector<HttpFormField> form;
  double timeoutSeconds = 30;        // whole transfer
  double connectTimeoutSeconds = 10;
  // The largest answer body accepted; callers set the cap of their kind of request.
  size_t maxBodyBytes = kDefaultMaxBodyBytes;
  static constexpr size_t kDefaultMaxBodyBytes = 16u << 20;
};

// Download progress: bytes so far and the size the answer declared (0 when it declared none).
struct HttpProgress {
  double fraction = 0;  // 0..1; stays 0 without a declared size, 1 at success
  int64_t received = 0;
  int64_t total = 0;
};

struct HttpResponse {
  long status = 0;     // HTTP status; 0 when no complete answer arrived (see error)
  std::string body;
  std::map<std::string, std::string> headers;  // lower-case names; repeats joined with ", "
  std::string error;   // empty when the transfer succeeded
  bool timedOut = false;
  bool tooLarge = false;  // aborted: the body was over the request's maxBodyBytes

  // The transfer succeeded and the status is 2xx.
  bool Ok() const { return error.empty() && status >= 200 && status < 300; }
};

class Http {
 public:
  using DoneCallback = std::function<void(const HttpResponse&)>;
  // Called from Poll() when the download has moved, and with fraction 1 at success.
  using ProgressCallback = std::function<void(const HttpProgress& progress)>;

  // Starts a request and returns its id (never 0).
  static uint64_t Send(HttpRequest request, DoneCallback onDone, ProgressCallback onProgress = {});
  static uint64_t Get(const std::string& url, const std::map<std::string, std::string>& headers,
                      DoneCallback onDone);
  // Stops a request; its callbacks never run. Unknown or finished ids are ignored.
  static void Cancel(uint64_t id);
  static void CancelAll();

  // Advances transfers and runs due callbacks. Does nothing when called from a callback.
  static void Poll();
  // Tests: polls (waiting on the sockets in between) until no request is pending or the time
  // is up. Returns true when idle.
  static bool PumpUntilIdle(double timeoutSeconds);
  // Requests whose callback has not run yet.
  static size_t PendingCount();

  // Tests only: lets file:// URLs through (a successful read reports status 200).
  static void AllowFileScheme(bool allow);

  // Whether a `method` request to `from` may follow a redirect to `to` (absolute URLs).
  static bool RedirectAllowed(const std::string& from, const std::string& to, HttpMethod method);
};

}  // namespace engine
