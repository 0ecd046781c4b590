/*
 * Builds the backend for a requested kind, names the kinds and supplies the default frame wait, a
 * plain sleep.
 */
#include "engine/backend/Backend.h"

#include "engine/backend/HeadlessBackend.h"
#include "engine/backend/OffscreenBackend.h"
#include "engine/backend/WindowBackend.h"

#include <chrono>
#include <thread>

namespace engine {

void IBackend::WaitUntil(int64_t dueNs, bool wakeOnEvent) {
  (void)wakeOnEvent;
  // dueNs counts from the steady clock's own epoch, not from now; a time already past returns
  // without sleeping.
  auto due = std::chrono::steady_clock::time_point(std::chrono::nanoseconds(dueNs));
  if (due > std::chrono::steady_clock::now()) std::this_thread::sleep_until(due);
}

std::unique_ptr<IBackend> CreateBackend(BackendKind kind, RendererChoice renderer) {
  switch (kind) {
    case BackendKind::Headless: return std::make_unique<HeadlessBackend>();
    case BackendKind::Offscreen: return std::make_unique<OffscreenBackend>();
    case BackendKind::Window: return std::make_unique<WindowBackend>("Match 3", renderer);
  }
  // Reached just for a value outside the enum; the switch returns for each named kind.
  return std::make_unique<HeadlessBackend>();
}

const char* BackendName(BackendKind kind) {
  switch (kind) {
    case BackendKind::Headless: return "headless";
    case BackendKind::Offscreen: return "offscreen";
    case BackendKind::Window: return "window";
  }
  return "?";
}

}  // namespace engine
