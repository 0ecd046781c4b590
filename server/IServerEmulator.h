// The in-process server of server mode None: answers one request synchronously with the JSON
// text of its answer record, or nothing for an endpoint it does not handle.
#pragma once

#include <optional>
#include <string>

#include "server/FormData.h"

class IServerEmulator {
 public:
  virtual ~IServerEmulator() = default;
  virtual std::optional<std::string> Handle(const std::string& endpoint, const FormData& fields) = 0;
};
