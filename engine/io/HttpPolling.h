// The Engine's service that polls HTTP transfers once a frame, in the Input phase.
#pragma once

#include <memory>

#include "engine/core/Service.h"

namespace engine::detail {
void AddHttpPolling(ServiceSet& set);
}
