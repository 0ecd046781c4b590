#include "LocalHttpServer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Set by a route wrapper on the worker thread, so the logger journals only unrouted requests.
thread_local bool t_recorded = false;

}  // namespace

std::string RecordedRequest::Header(const std::string& name) const {
  auto it = headers.find(Lower(name));
  return it == headers.end() ? std::string() : it->second;
}

bool RecordedRequest::HasHeader(const std::string& name) const { return headers.count(Lower(name)) > 0; }

const RecordedField* RecordedRequest::Field(const std::string& name) const {
  for (const RecordedField& f : fields)
    if (f.name == name) return &f;
  return nullptr;
}

std::string RecordedRequest::FieldValue(const std::string& name) const {
  const RecordedField* f = Field(name);
  return f ? f->value : std::string();
}

LocalHttpServer::LocalHttpServer() : started_(std::chrono::steady_clock::now()) {
  // Routed requests are journalled as their handler starts. The rest (no route, a request
  // refused before routing) get an error status, and the error handler runs before that answer
  // is written: journalling there means a client that has its answer finds its request in the
  // journal. The logger runs only after the answer went out, too late to journal; it ends the
  // request.
  server_.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
    t_recorded = false;
    return httplib::Server::HandlerResponse::Unhandled;
  });
  server_.set_error_handler(
      httplib::Server::HandlerWithResponse([this](const httplib::Request& req, httplib::Response&) {
        if (!t_recorded) Record(req, nullptr);
        t_recorded = true;
        return httplib::Server::HandlerResponse::Unhandled;
      }));
  server_.set_logger([this](const httplib::Request& req, const httplib::Response&) {
    if (!t_recorded) Record(req, nullptr);
    t_recorded = false;
  });
  // One request per connection: a kept-alive idle connection would hold Stop() for seconds.
  server_.set_keep_alive_max_count(1);
  port_ = server_.bind_to_any_port("127.0.0.1");
  if (port_ <= 0) {
    ADD_FAILURE() << "LocalHttpServer couldn't bind 127.0.0.1";
    port_ = 0;
    return;
  }
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  // Connections queue on the bound socket anyway; waiting only makes is_running() truthful.
  for (int i = 0; i < 1000 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LocalHttpServer::~LocalHttpServer() { Stop(); }

void LocalHttpServer::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopped_ = true;
  }
  stopping_.notify_all();
  server_.stop();
  if (thread_.joinable()) thread_.join();
}

std::string LocalHttpServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::string LocalHttpServer::Url(const std::string& path) const { return BaseUrl() + path; }

void LocalHttpServer::Enter(const httplib::Request& req, std::vector<RecordedField>* ordered) {
  Record(req, ordered);
  t_recorded = true;
  int now = ++inFlight_;
  int seen = maxInFlight_.load();
  while (now > seen && !maxInFlight_.compare_exchange_weak(seen, now)) {
  }
}

void LocalHttpServer::Get(const std::string& pattern, Handler handler) {
  server_.Get(pattern, [this, handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
    Enter(req, nullptr);
    Leave leave{inFlight_};
    handler(req, res);
  });
}

void LocalHttpServer::Post(const std::string& pattern, Handler handler) {
  // Reads the body itself, to journal the raw body and the parts in the order they were sent.
  server_.Post(pattern, [this, handler = std::move(handler)](const httplib::Request& req, httplib::Response& res,
                                                             const httplib::ContentReader& reader) {
    httplib::Request full = req;
    std::vector<RecordedField> parts;
    if (req.is_multipart_form_data()) {
      reader(
          [&](const httplib::MultipartFormData& part) {
            parts.push_back(RecordedField{part.name, {}, part.filename, part.content_type});
            return true;
          },
          [&](const char* data, size_t length) {
            if (!parts.empty()) parts.back().value.append(data, length);
            return true;
          });
      for (const RecordedField& f : parts)
        full.files.emplace(f.name, httplib::MultipartFormData{f.name, f.value, f.fileName, f.contentType});
    } else {
      reader([&](const char* data, size_t length) {
        full.body.append(data, length);
        return true;
      });
    }
    Enter(full, req.is_multipart_form_data() ? &parts : nullptr);
    Leave leave{inFlight_};
    handler(full, res);
  });
}

void LocalHttpServer::Record(const httplib::Request& req, std::vector<RecordedField>* orderedParts) {
  RecordedRequest r;
  r.arrivedAt = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
  r.method = req.method;
  r.path = req.path;
  r.body = req.body;
  for (const auto& [name, value] : req.headers) r.headers.emplace(Lower(name), value);
  if (orderedParts) {
    r.fields = *orderedParts;
  } else if (!req.files.empty()) {
    for (const auto& [name, part] : req.files)
      r.fields.push_back(RecordedField{part.name, part.content, part.filename, part.content_type});
  } else {
    for (const auto& [name, value] : req.params) r.fields.push_back(RecordedField{name, value, {}, {}});
  }
  {
    std::lock_guard lock(mutex_);
    r.sequence = static_cast<int>(journal_.size());
    journal_.push_back(std::move(r));
  }
  arrived_.notify_all();
}

std::vector<RecordedRequest> LocalHttpServer::Journal() const {
  std::lock_guard lock(mutex_);
  return journal_;
}

size_t LocalHttpServer::RequestCount() const {
  std::lock_guard lock(mutex_);
  return journal_.size();
}

void LocalHttpServer::ClearJournal() {
  std::lock_guard lock(mutex_);
  journal_.clear();
}

bool LocalHttpServer::WaitForRequests(size_t count, double timeoutSeconds) const {
  std::unique_lock lock(mutex_);
  return arrived_.wait_for(lock, std::chrono::duration<double>(timeoutSeconds), [&] { return journal_.size() >= count; });
}

bool LocalHttpServer::SleepUnlessStopping(double seconds) {
  std::unique_lock lock(mutex_);
  return !stopping_.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return stopped_; });
}
