// A short record of the answers given to the latest request ids, so that a resent request
// (the same "request_id": its answer was lost on the way) gets its first answer again instead
// of being applied twice. A request without an id is never matched. Oldest entries go first.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

#include "protocol/FormData.h"
#include "protocol/IServerEmulator.h"

class RecentAnswers {
 public:
  static constexpr const char* kRequestIdField = "request_id";
  static constexpr size_t kCapacity = 64;

  // The answer given to this id on this endpoint, if it is still in the record.
  std::optional<std::string> Find(const FormData& fields, const std::string& endpoint) const;
  void Remember(const FormData& fields, const std::string& endpoint, const std::string& answer);
  // An answer kept as it is: one made from its record is written only when it is resent.
  void Remember(const FormData& fields, const std::string& endpoint, const EmulatorAnswer& answer);
  // The request's id; "" when it carries none.
  static std::string IdOf(const FormData& fields);

 private:
  struct Entry {
    std::string id, endpoint;
    EmulatorAnswer answer;
  };
  std::deque<Entry> entries_;
};
