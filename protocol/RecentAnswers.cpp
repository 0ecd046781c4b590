/*
 * Matches a resent request to its earlier answer by request id and endpoint: Remember appends to a
 * queue of limited length, and Find searches that queue without changing it.
 */
#include "protocol/RecentAnswers.h"

#include <algorithm>

std::string RecentAnswers::IdOf(const FormData& fields) {
  const FormValue* value = fields.Find(kRequestIdField);
  if (!value) return {};
  return FormData::TextOf(*value).value_or(std::string());
}

std::optional<std::string> RecentAnswers::Find(const FormData& fields, const std::string& endpoint) const {
  std::string id = IdOf(fields);
  if (id.empty()) return std::nullopt;
  // Goes from the newest entry back, so if an id was remembered twice on one endpoint, the later
  // answer is returned.
  auto it = std::find_if(entries_.rbegin(), entries_.rend(),
                         [&](const Entry& e) { return e.id == id && e.endpoint == endpoint; });
  if (it == entries_.rend()) return std::nullopt;
  return it->answer.Text();
}

void RecentAnswers::Remember(const FormData& fields, const std::string& endpoint, const std::string& answer) {
  Remember(fields, endpoint, EmulatorAnswer(answer));
}

void RecentAnswers::Remember(const FormData& fields, const std::string& endpoint, const EmulatorAnswer& answer) {
  std::string id = IdOf(fields);
  if (id.empty()) return;
  entries_.push_back({std::move(id), endpoint, answer});
  while (entries_.size() > kCapacity) entries_.pop_front();
}
