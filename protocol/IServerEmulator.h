// The in-process server of server mode None: answers one request synchronously with the JSON
// text of its answer record, or nothing for an endpoint it does not handle.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>

#include "protocol/FormData.h"

struct UserData;

// An in-process answer: its text, and the record the text was written from when the server
// can hand it over (`type` names its type). A text written exactly from the record reads back
// as the same record, so a caller expecting that type may take the record instead of reading
// the text again. An answer made from its record writes its text only when Text() is first
// asked for (the same bytes as writing it at once: the record never changes).
class EmulatorAnswer {
 public:
  using Writer = std::string (*)(const void* record);
  EmulatorAnswer() = default;
  explicit EmulatorAnswer(std::string answerText) : text_(std::move(answerText)) {}
  EmulatorAnswer(std::shared_ptr<const void> answerRecord, const std::type_info& recordType, Writer write)
      : record(std::move(answerRecord)), type(&recordType), write_(write) {}

  const std::string& Text() const {
    if (write_) {
      text_ = write_(record.get());
      write_ = nullptr;
    }
    return text_;
  }
  std::string TakeText() && {
    Text();
    return std::move(text_);
  }

  std::shared_ptr<const void> record;
  const std::type_info* type = nullptr;

 private:
  mutable std::string text_;
  mutable Writer write_ = nullptr;  // set until the text is written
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
  // Stores a profile the client changed by itself (the developer view switch), outside the
  // request path; false when this server keeps no profile or the store refused it.
  virtual bool SaveProfile(const UserData&) { return false; }
};
