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

std::unique_ptr<EngineService> MakeHttpPolling() { return std::make_unique<HttpPolling>(); }

}  // namespace engine::detail
