/*
 * Routes texts from the page to registered handlers through one table, keyed by object and method,
 * and one queue. Send checks a call, queues it and, unless a delivery is already running, drains
 * the queue in order, so handlers do not nest. The table, the queue and the delivering flag are
 * shared by the whole process without locking, so calls have to come from one thread.
 */
#include "platform/portal/PageHost.h"

#include <deque>
#include <map>
#include <utility>

#include "engine/io/Log.h"

namespace {

// The owner is compared by address in Unregister and not dereferenced.
struct Entry {
  const void* owner = nullptr;
  PageHost::Handler handler;
};

struct PageCall {
  std::string object, method, payload;
};

std::map<std::pair<std::string, std::string>, Entry>& Table() {
  static std::map<std::pair<std::string, std::string>, Entry> table;
  return table;
}

std::deque<PageCall>& Pending() {
  static std::deque<PageCall> pending;
  return pending;
}

bool delivering = false;

// Looks the pair up again because an earlier handler in the queue may have unregistered it after
// Send accepted the call.
void Deliver(const PageCall& call) {
  auto it = Table().find({call.object, call.method});
  if (it == Table().end()) {
    engine::Log("Page callback refused: " + call.object + "." + call.method + " is not registered");
    return;
  }
  PageHost::Handler handler = it->second.handler;  // the table may change while it runs
  // An exception leaving here would skip the reset of delivering in Send, and later calls would
  // then queue up without being run.
  try {
    if (handler) handler(call.payload);
  } catch (const std::exception& e) {
    engine::Log("Page callback " + call.object + "." + call.method + " failed: " + e.what());
  } catch (...) {
    engine::Log("Page callback " + call.object + "." + call.method + " failed");
  }
}

}  // namespace

void PageHost::Register(const std::string& object, const std::string& method, const void* owner, Handler handler) {
  Table()[{object, method}] = Entry{owner, std::move(handler)};
}

void PageHost::Unregister(const std::string& object, const void* owner) {
  for (auto it = Table().begin(); it != Table().end();) {
    // The owner test spares a pair that another object has since registered over this one.
    if (it->first.first == object && it->second.owner == owner) it = Table().erase(it);
    else ++it;
  }
}

bool PageHost::Registered(const std::string& object, const std::string& method) {
  return Table().count({object, method}) > 0;
}

bool PageHost::Send(const std::string& object, const std::string& method, const std::string& payload) {
  if (!Registered(object, method)) {
    engine::Log("Page callback refused: " + object + "." + method + " is not registered");
    return false;
  }
  // Exactly 65536 bytes still pass; 65537 are refused.
  if (payload.size() > kMaxPayloadBytes) {
    engine::Log("Page callback refused: " + object + "." + method + " text of " + std::to_string(payload.size()) +
                " bytes is over the limit");
    return false;
  }
  Pending().push_back({object, method, payload});
  // Inside a handler the call is just queued: true means accepted, not yet run, and the outer loop
  // delivers it.
  if (delivering) return true;
  delivering = true;
  while (!Pending().empty()) {
    PageCall call = std::move(Pending().front());
    Pending().pop_front();
    Deliver(call);
  }
  delivering = false;
  return true;
}

void PageHost::Call(const std::string& object, const std::string& operation, const std::string& text) {
  if (page) page->Request(object, operation, text);
}

void PageHost::Reset() {
  page = nullptr;
  Table().clear();
  Pending().clear();
  delivering = false;
  pageAddress.clear();
}
