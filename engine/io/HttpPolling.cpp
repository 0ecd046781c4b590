#include "engine/io/HttpPolling.h"

#include "engine/core/Engine.h"
#include "engine/io/Http.h"

namespace engine::detail {

namespace {
class HttpPolling final : public EngineService {
 public:
  void Step(Phase phase) override {
    if (phase == Phase::Input && Http::PendingCount() > 0) Http::Poll();  // answers arrive with the input
  }
};
}  // namespace

void AddHttpPolling(ServiceSet& set) { set.Add(std::make_unique<HttpPolling>(), ServiceSet::Steps::Yes); }

}  // namespace engine::detail
