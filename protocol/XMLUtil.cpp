/*
 * Turns a season pass text into records while tolerating damage inside it, and tests whether a
 * text parses as XML at all. Errors are handled at three depths: a bad reward drops that reward, a
 * bad step drops the step with its rewards, and a DataError outside both fails the whole read. The
 * two inner depths log what was dropped and go on.
 */
#include "protocol/XMLUtil.h"

#include "engine/io/Log.h"
#include "protocol/ConfigRecords.h"

#include <pugixml.hpp>

// `error` may be null, and is written only when the result is false.
bool XMLUtil::IsWellFormed(std::string_view text, std::string* error) {
  pugi::xml_document doc;
  pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size());
  if (!r) {
    if (error) *error = std::string(r.description()) + " at offset " + std::to_string(r.offset);
    return false;
  }
  if (!doc.document_element()) {
    if (error) *error = "no root element";
    return false;
  }
  return true;
}

void XMLUtil::SkippedEntry(std::string_view rootName, std::string_view entryName, size_t index,
                           const std::string& why) {
  engine::Log("<" + std::string(rootName) + "> " + std::string(entryName) + "[" + std::to_string(index) +
              "] skipped: " + why);
}

namespace {
// A season pass step's own attribute, read apart from its rewards.
struct SeasonPassStepCount {
  int magicSticksCount = 0;
  template <class V>
  void Fields(V& v) {
    v("MagicSticksCount", magicSticksCount, cfg::Attribute);
  }
};
}  // namespace

bool SeasonPassData::FromXml(std::string_view text, SeasonPassData& out, std::string* error) {
  try {
    pugi::xml_document doc;
    const pugi::xml_node root = engine::xml::LoadDocument(doc, text, kRootName);
    // Filled apart and moved out at the end, so a failed read leaves `out` as it was.
    SeasonPassData value;
    size_t index = 0;
    for (pugi::xml_node node : root.children("SeasonPassReward")) {
      // Taken before a step can be skipped, so the log gives the position in the text: if the
      // second of three steps is bad, [1] is logged and the third becomes rewards[1].
      const size_t at = index++;
      SeasonPassStepCount count;
      try {
        engine::xml::FromXml(node, count);
        // Throwing sends a failed number check down the same skip path as a failed read.
        if (std::string bad = ConfigNumberCheck::Check(count); !bad.empty()) throw engine::DataError(bad);
      } catch (const engine::DataError& e) {
        XMLUtil::SkippedEntry(kRootName, "SeasonPassReward", at, e.what());
        continue;
      }
      SeasonPassRewards step;
      step.magicSticksCount = count.magicSticksCount;
      for (auto [name, list] :
           {std::pair{"FreeReward", &step.freeRewards}, std::pair{"PaidReward", &step.paidRewards}}) {
        size_t rewardIndex = 0;
        for (pugi::xml_node rewardNode : node.children(name)) {
          SeasonPassReward reward;
          // Caught per reward, so the step is kept even if both its lists end up empty.
          try {
            engine::xml::FromXml(rewardNode, reward);
            if (std::string bad = ConfigNumberCheck::Check(reward); !bad.empty()) throw engine::DataError(bad);
            list->push_back(reward);
          } catch (const engine::DataError& e) {
            XMLUtil::SkippedEntry(kRootName, "SeasonPassReward[" + std::to_string(at) + "] " + name, rewardIndex,
                                  e.what());
          }
          ++rewardIndex;
        }
      }
      value.rewards.push_back(std::move(step));
    }
    out = std::move(value);
    return true;
  } catch (const engine::DataError& e) {
    if (error) *error = e.what();
    return false;
  }
}
