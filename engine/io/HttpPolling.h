// The Engine's service that polls HTTP transfers once a frame, in the Input phase.
#pragma once

#include <memory>

#include "engine/core/Service.h"

namespace engine::detail {
std::unique_ptr<EngineService> MakeHttpPolling();
}
