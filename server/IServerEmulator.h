// The in-process server of server mode None: answers one request synchronously with the JSON
// text of its answer record, or nothing for an endpoint it does not handle.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>

#include "server/FormData.h"

// An in-process answer: its text, and the record the text was written from when the server
// can hand it over (`type` names its type). A text written exactly from the record reads back
// as the same record, so a caller expecting that type may take the record instead of reading
// the text again.
struct EmulatorAnswer {
  EmulatorAnswer() = default;
  explicit EmulatorAnswer(std::string answerText) : text(std::move(answerText)) {}
  std::string text;
  std::shared_ptr<const void> record;
  const std::type_info* type = nullptr;
};

class IServerEmulator {
 public:
  virtual ~IServerEmulator() = default;
  virtual std::optional<std::string> Handle(const std::string& endpoint, const FormData& fields) = 0;
  // The same answer with its record when there is one; by default the text alone.
  virtual std::optional<EmulatorAnswer> HandleWithRecord(const std::string& endpoint, const FormData& fields) {
    std::optional<std::string> text = Handle(endpoint, fields);
    if (!text) return std::nullopt;
    return EmulatorAnswer(std::move(*text));
  }
};
