#include "engine/io/Http.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Guarded.h"
#include "engine/io/HttpPolling.h"
#include "engine/io/Log.h"

namespace engine {
namespace {

constexpr int kMaxRedirects = 10;

// libcurl is opened on the first request, not at start-up: with it come the TLS, Kerberos and
// LDAP libraries and their set-up (megabytes resident), which a game with no server never needs.
// The pointers shadow curl's own declarations, so the code below reads as plain curl; they are
// set before any of them is called.
#define MATCH3_CURL_FUNCTIONS(X)                                                                  \
  X(curl_global_init) X(curl_easy_init) X(curl_easy_setopt) X(curl_easy_getinfo)                 \
  X(curl_easy_cleanup) X(curl_easy_strerror) X(curl_free) X(curl_mime_init) X(curl_mime_addpart) \
  X(curl_mime_data) X(curl_mime_filename) X(curl_mime_free) X(curl_mime_name) X(curl_mime_type)  \
  X(curl_multi_add_handle) X(curl_multi_cleanup) X(curl_multi_info_read) X(curl_multi_init)      \
  X(curl_multi_perform) X(curl_multi_poll) X(curl_multi_remove_handle) X(curl_slist_append)      \
  X(curl_slist_free_all) X(curl_url) X(curl_url_cleanup) X(curl_url_get) X(curl_url_set)
#define MATCH3_CURL_POINTER(name) decltype(&::name) name = nullptr;
MATCH3_CURL_FUNCTIONS(MATCH3_CURL_POINTER)
#undef MATCH3_CURL_POINTER

// Opens libcurl once; false with the reason (kept: a missing library is not looked for again).
bool LoadCurl(std::string& error) {
  static bool loaded = false;
  static std::string failed;
  if (loaded) return true;
  if (failed.empty()) {
    void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
      const char* why = dlerror();
      failed = std::string("the HTTP library cannot be loaded: ") + (why ? why : "libcurl.so.4");
    } else {
#define MATCH3_CURL_LOOKUP(name)                                                  \
  name = reinterpret_cast<decltype(name)>(dlsym(lib, #name));                     \
  if (!name && failed.empty()) failed = "the HTTP library has no " #name;
      MATCH3_CURL_FUNCTIONS(MATCH3_CURL_LOOKUP)
#undef MATCH3_CURL_LOOKUP
      if (failed.empty() && curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        failed = "the HTTP library cannot be started";
      // The library stays open for the rest of the run, as a linked one would.
    }
    if (failed.empty()) return loaded = true;
    Log("HTTP: " + failed);
  }
  error = failed;
  return false;
}

struct Transfer {
  uint64_t id = 0;
  CURL* easy = nullptr;
  curl_mime* mime = nullptr;
  curl_slist* headers = nullptr;
  HttpRequest request;  // kept for following redirects by hand
  HttpMethod firstMethod = HttpMethod::Get;
  int redirects = 0;
  bool fileScheme = false;
  bool done = false;
  HttpProgress progress;
  int64_t reported = 0;  // bytes last reported; nothing is reported before the first byte
  double reportedFraction = 0;
  HttpResponse response;
  Http::DoneCallback onDone;
  Http::ProgressCallback onProgress;

  void FreeHandles() {
    if (easy) curl_easy_cleanup(easy);
    if (mime) curl_mime_free(mime);
    if (headers) curl_slist_free_all(headers);
    easy = nullptr;
    mime = nullptr;
    headers = nullptr;
  }
  ~Transfer() { FreeHandles(); }
};

struct State {
  CURLM* multi = nullptr;
  std::map<uint64_t, std::unique_ptr<Transfer>> transfers;
  uint64_t nextId = 1;
  bool polling = false;
  bool allowFile = false;

  ~State() {
    for (auto& [id, t] : transfers)
      if (t->easy) curl_multi_remove_handle(multi, t->easy);
    transfers.clear();
    if (multi) curl_multi_cleanup(multi);
  }
  // The multi handle, made with the first request; false with the reason.
  bool Start(std::string& error) {
    if (multi) return true;
    if (!LoadCurl(error)) return false;
    multi = curl_multi_init();
    if (!multi) error = "couldn't start the HTTP library";
    return multi != nullptr;
  }
  void Detach(Transfer& t) {
    if (t.easy) curl_multi_remove_handle(multi, t.easy);
    t.FreeHandles();
  }
};

// The running Engine's transfers: they go with it, so the next Engine never runs this one's
// callbacks. Code with no Engine (tools, the library's own tests) has a state of its own.
class HttpService final : public EngineService {
 public:
  State state;
  void Step(Phase phase) override {
    if (phase == Phase::Input && !state.transfers.empty()) Http::Poll();  // answers arrive with the input
  }
};

State& S() {
  if (auto* service = Engine::FindService<HttpService>()) return service->state;
  static State alone;
  return alone;
}

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return std::string(s);
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  if (n > t->request.maxBodyBytes - std::min(t->request.maxBodyBytes, t->response.body.size())) {
    // Returning short aborts the transfer: nothing past the cap is ever held.
    t->response.tooLarge = true;
    return 0;
  }
  t->response.body.append(data, n);
  return n;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  std::string_view line(data, size * count);
  // Each response (after a redirect or a 100 Continue) starts with its status line.
  if (line.rfind("HTTP/", 0) == 0) {
    t->response.headers.clear();
  } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
    std::string name = Lower(Trim(line.substr(0, colon)));
    std::string value = Trim(line.substr(colon + 1));
    auto [it, inserted] = t->response.headers.emplace(name, value);
    if (!inserted) it->second += ", " + value;
  }
  return size * count;
}

int OnProgress(void* user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  t->progress.received = dlnow;
  t->progress.total = dltotal > 0 ? dltotal : 0;
  if (dltotal > 0) t->progress.fraction = std::clamp(static_cast<double>(dlnow) / static_cast<double>(dltotal), 0.0, 1.0);
  return 0;
}

// "scheme://host:port" with the scheme's default port filled in; empty when unreadable.
std::string OriginOf(const std::string& url) {
  std::string unused;
  if (!LoadCurl(unused)) return {};
  CURLU* u = curl_url();
  std::string origin;
  if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    char *scheme = nullptr, *host = nullptr, *port = nullptr;
    if (curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK)
      origin = Lower(scheme) + "://" + Lower(host) + ":" + port;
    curl_free(scheme);
    curl_free(host);
    curl_free(port);
  }
  curl_url_cleanup(u);
  return origin;
}

std::string SchemeOf(const std::string& url) {
  auto p = url.find("://");
  return p == std::string::npos ? std::string() : Lower(url.substr(0, p));
}

long Millis(double seconds) { return seconds > 0 ? std::max(1L, static_cast<long>(seconds * 1000.0)) : 0L; }

// Sets up the curl handle; returns an error text, empty on success.
std::string Prepare(Transfer& t, const HttpRequest& req, bool allowFile) {
  CURL* e = t.easy = curl_easy_init();
  if (!e) return "couldn't create a transfer";
  const char* protocols = allowFile ? "http,https,file" : "http,https";
  curl_easy_setopt(e, CURLOPT_URL, req.url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, protocols);
  // Redirects are followed in Poll(), where each hop is checked.
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(req.maxBodyBytes));
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(e, CURLOPT_XFERINFODATA, &t);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, Millis(req.timeoutSeconds));
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Millis(req.connectTimeoutSeconds));

  // No "Expect: 100-continue" pause before larger bodies.
  t.headers = curl_slist_append(t.headers, "Expect:");
  for (const auto& [name, value] : req.headers) {
    // A line break would let a value smuggle in headers of its own.
    if (name.empty() || HasLineBreak(name) || HasLineBreak(value) || name.find(':') != std::string::npos) {
      Log("HTTP header '" + Trim(name.substr(0, name.find_first_of("\r\n"))) + "' dropped: not a valid header");
      continue;
    }
    // "Name;" is curl's way of sending a header with an empty value.
    std::string line = value.empty() ? name + ";" : name + ": " + value;
    t.headers = curl_slist_append(t.headers, line.c_str());
  }
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);

  if (req.method == HttpMethod::Post) {
    if (req.form.empty()) {
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, 0L);
      curl_easy_setopt(e, CURLOPT_POSTFIELDS, "");
    } else {
      t.mime = curl_mime_init(e);
      for (const HttpFormField& f : req.form) {
        curl_mimepart* part = curl_mime_addpart(t.mime);
        curl_mime_name(part, f.name.c_str());
        curl_mime_data(part, f.value.data(), f.value.size());
        if (f.IsFile()) {
          curl_mime_filename(part, f.fileName.c_str());
          curl_mime_type(part, f.contentType.empty() ? "application/octet-stream" : f.contentType.c_str());
        }
      }
      curl_easy_setopt(e, CURLOPT_MIMEPOST, t.mime);
    }
  }
  return {};
}

void Finish(Transfer& t, CURLcode code) {
  HttpResponse& r = t.response;
  if (code == CURLE_FILESIZE_EXCEEDED || (code == CURLE_WRITE_ERROR && r.tooLarge)) {
    r.tooLarge = true;
    r.status = 0;
    r.body.clear();
    r.body.shrink_to_fit();
    r.error = "answer larger than " + std::to_string(t.request.maxBodyBytes) + " bytes";
  } else if (code == CURLE_OK) {
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    r.status = (status == 0 && t.fileScheme) ? 200 : status;
  } else {
    // A broken transfer has no trustworthy answer, whatever status line arrived first.
    r.status = 0;
    r.error = curl_easy_strerror(code);
    r.timedOut = code == CURLE_OPERATION_TIMEDOUT;
  }
  t.done = true;
}

// The address a finished transfer is redirected to, or "" when it is a final answer.
std::string RedirectTarget(Transfer& t) {
  if (t.fileScheme) return {};
  long status = 0;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  if (status != 301 && status != 302 && status != 303 && status != 307 && status != 308) return {};
  char* location = nullptr;
  curl_easy_getinfo(t.easy, CURLINFO_REDIRECT_URL, &location);
  return location ? std::string(location) : std::string();
}

// Starts the next hop on the same transfer; false (with the error set) when it may not go.
bool FollowRedirect(State& s, Transfer& t, const std::string& next) {
  long status = 0;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  std::string error;
  if (t.redirects >= kMaxRedirects)
    error = "too many redirects";
  else if (!Http::RedirectAllowed(t.request.url, next, t.firstMethod))
    error = "redirect refused: " + OriginOf(t.request.url) + " to " + OriginOf(next);
  s.Detach(t);
  if (!error.empty()) {
    Log("HTTP " + error);
    t.response = HttpResponse{};
    t.response.error = error;
    t.done = true;
    return true;
  }
  ++t.redirects;
  t.request.url = next;
  // As browsers do: 303, and 301/302 after a POST, go on as a GET without the form.
  if (status == 303 || (t.request.method == HttpMethod::Post && (status == 301 || status == 302))) {
    t.request.method = HttpMethod::Get;
    t.request.form.clear();
  }
  t.response = HttpResponse{};
  t.progress = HttpProgress{};
  t.reported = 0;
  t.reportedFraction = 0;
  std::string why = Prepare(t, t.request, false);
  if (why.empty() && curl_multi_add_handle(s.multi, t.easy) != CURLM_OK) why = "couldn't start the transfer";
  if (!why.empty()) {
    t.FreeHandles();
    t.response.error = why;
    t.done = true;
  }
  return true;
}

}  // namespace

HttpFormField HttpFormField::Text(std::string name, std::string value) {
  return {std::move(name), std::move(value), {}, {}};
}

HttpFormField HttpFormField::File(std::string name, std::string fileName, std::string contentType, std::string bytes) {
  return {std::move(name), std::move(bytes), std::move(fileName), std::move(contentType)};
}

uint64_t Http::Send(HttpRequest request, DoneCallback onDone, ProgressCallback onProgress) {
  State& s = S();
  auto t = std::make_unique<Transfer>();
  t->id = s.nextId++;
  t->onDone = std::move(onDone);
  t->onProgress = std::move(onProgress);
  std::string scheme = SchemeOf(request.url);
  t->fileScheme = scheme == "file";
  t->firstMethod = request.method;
  t->request = std::move(request);
  const HttpRequest& req = t->request;
  std::string error;
  if (scheme != "http" && scheme != "https" && !(t->fileScheme && s.allowFile)) {
    error = "URL scheme not allowed: '" + scheme + "'";
  } else if (s.Start(error)) {
    error = Prepare(*t, req, s.allowFile);
    if (error.empty() && curl_multi_add_handle(s.multi, t->easy) != CURLM_OK) error = "couldn't start the transfer";
  }
  if (!error.empty()) {
    if (t->easy) {
      curl_easy_cleanup(t->easy);
      t->easy = nullptr;
    }
    t->response.error = error;
    t->done = true;
  }
  uint64_t id = t->id;
  s.transfers.emplace(id, std::move(t));
  return id;
}

uint64_t Http::Get(const std::string& url, const std::map<std::string, std::string>& headers, DoneCallback onDone) {
  HttpRequest r;
  r.url = url;
  r.headers = headers;
  return Send(std::move(r), std::move(onDone));
}

void Http::Cancel(uint64_t id) {
  State& s = S();
  auto it = s.transfers.find(id);
  if (it == s.transfers.end()) return;
  s.Detach(*it->second);
  s.transfers.erase(it);
}

void Http::CancelAll() {
  State& s = S();
  for (auto& [id, t] : s.transfers) s.Detach(*t);
  s.transfers.clear();
}

void Http::Poll() {
  State& s = S();
  if (s.polling) return;
  s.polling = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{s.polling};

  int running = 0;
  if (s.multi) curl_multi_perform(s.multi, &running);
  int left = 0;
  while (CURLMsg* msg = s.multi ? curl_multi_info_read(s.multi, &left) : nullptr) {
    if (msg->msg != CURLMSG_DONE) continue;
    Transfer* t = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
    if (!t) continue;
    std::string next = msg->data.result == CURLE_OK ? RedirectTarget(*t) : std::string();
    if (!next.empty() && FollowRedirect(s, *t, next)) continue;
    Finish(*t, msg->data.result);
    s.Detach(*t);
  }

  // Callbacks may send, cancel or poll; work from a list of ids and look each one up again.
  std::vector<uint64_t> progressed, finished;
  for (auto& [id, t] : s.transfers) {
    if (t->done) finished.push_back(id);
    else if (t->onProgress && t->progress.received != t->reported) progressed.push_back(id);
  }
  for (uint64_t id : progressed) {
    auto it = s.transfers.find(id);
    if (it == s.transfers.end()) continue;
    Transfer& t = *it->second;
    t.reported = t.progress.received;
    t.reportedFraction = t.progress.fraction;
    auto cb = t.onProgress;
    HttpProgress now = t.progress;
    CallHook(nullptr, "an HTTP progress callback", [&] { cb(now); });
  }
  for (uint64_t id : finished) {
    auto it = s.transfers.find(id);
    if (it == s.transfers.end()) continue;
    std::unique_ptr<Transfer> t = std::move(it->second);
    s.transfers.erase(it);
    if (t->onProgress && t->response.error.empty() && t->reportedFraction != 1.0) {
      HttpProgress last = t->progress;
      last.fraction = 1.0;
      last.received = static_cast<int64_t>(t->response.body.size());
      CallHook(nullptr, "an HTTP progress callback", [&] { t->onProgress(last); });
    }
    if (t->onDone) CallHook(nullptr, "an HTTP completion callback", [&] { t->onDone(t->response); });
  }
}

bool Http::PumpUntilIdle(double timeoutSeconds) {
  State& s = S();
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
  while (true) {
    Poll();
    if (s.transfers.empty()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    if (s.multi) curl_multi_poll(s.multi, nullptr, 0, 5, nullptr);
    else std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

size_t Http::PendingCount() { return S().transfers.size(); }

void Http::AllowFileScheme(bool allow) { S().allowFile = allow; }

namespace detail {
void AddHttpPolling(ServiceSet& set) { set.Add(std::make_unique<HttpService>(), ServiceSet::Steps::Yes); }
}  // namespace detail

bool Http::RedirectAllowed(const std::string& from, const std::string& to, HttpMethod method) {
  std::string a = OriginOf(from), b = OriginOf(to);
  if (a.empty() || b.empty()) return false;
  std::string toScheme = SchemeOf(b);
  if (toScheme != "http" && toScheme != "https") return false;
  if (SchemeOf(a) == "https" && toScheme != "https") return false;
  if (method == HttpMethod::Post && a != b) return false;
  return true;
}

}  // namespace engine
