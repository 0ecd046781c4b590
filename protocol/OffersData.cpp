/*
 * Turns the XML text of an offers document into Offer records, and the conditions, triggers and
 * actions of those records into JSON. FromXml parses the text and hands each Offer element to
 * ReadOffer, which works down through packs, rewards and the recursive condition reader, with the
 * small attribute readers at the top doing the checking. A reading error travels as
 * OffersReadError and costs only the offer it arose in. The JSON side is not symmetrical: writing
 * goes through the object's own WriteJson, while reading gives back a plain base object or null.
 */
#include "protocol/OffersData.h"

#include "protocol/CountMath.h"
#include "protocol/XMLUtil.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

#include <pugixml.hpp>

namespace {

// Bounds the recursion between ReadCondition and ReadConditionList, so that a deeply nested
// document cannot exhaust the stack. The error text in ReadCondition repeats the number.
constexpr int kMaxConditionDepth = 64;

// A type of its own lets FromXml skip an offer for bad content while other exceptions, such as a
// failed allocation, still reach the caller.
class OffersReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string Where(const pugi::xml_node& node) { return std::string(node.name()); }

// Gives messages such as: LevelCondition@MinLevel: expected an integer, got "x". The readers below
// count on it never returning.
[[noreturn]] void Bad(const pugi::xml_node& node, const char* attr, std::string_view what) {
  throw OffersReadError(Where(node) + "@" + attr + ": " + std::string(what));
}

// An absent attribute leaves `out` alone, so the record's own default stands; the other attribute
// readers do the same. "12a" fails to parse, and so does 99999999999, which does not fit an int
// and is therefore reported as not being an integer. "-1" parses and is turned away by the range
// check.
void ReadInt(const pugi::xml_node& node, const char* name, int& out) {
  pugi::xml_attribute a = node.attribute(name);
  if (!a) return;
  std::string_view s = a.value();
  int value = 0;
  if (!counts::ParseWhole(s, value)) Bad(node, name, "expected an integer, got \"" + std::string(s) + "\"");
  // The rule of every configuration record: a whole number is from 0 to kMaxConfigNumber.
  if (value < 0 || value > kMaxConfigNumber)
    Bad(node, name, std::string(s) + " is out of 0.." + std::to_string(kMaxConfigNumber));
  out = value;
}

void ReadFloat(const pugi::xml_node& node, const char* name, float& out) {
  pugi::xml_attribute a = node.attribute(name);
  if (!a) return;
  std::string s = a.value();
  char* end = nullptr;
  float v = std::strtof(s.c_str(), &end);
  // strtof stops at the first character it cannot use, so "1.5x" leaves `end` short of the end of
  // the text. Empty text needs its own test, because there `end` already equals the end.
  if (s.empty() || end != s.c_str() + s.size()) Bad(node, name, "expected a number, got \"" + s + "\"");
  out = v;
}

void ReadBool(const pugi::xml_node& node, const char* name, bool& out) {
  pugi::xml_attribute a = node.attribute(name);
  if (!a) return;
  std::string_view s = a.value();
  if (s == "true" || s == "True" || s == "1") out = true;
  else if (s == "false" || s == "False" || s == "0") out = false;
  else Bad(node, name, "expected true or false, got \"" + std::string(s) + "\"");
}

// An attribute that is present but empty does overwrite the default with an empty text.
void ReadText(const pugi::xml_node& node, const char* name, std::string& out) {
  pugi::xml_attribute a = node.attribute(name);
  if (a) out = a.value();
}

// Compares with the names in the enum's table exactly, including case. A name the table lacks is
// an error rather than a fallback to the default, so a new enum value must be in the table before
// documents can use it.
template <class E>
void ReadEnum(const pugi::xml_node& node, const char* name, E& out) {
  pugi::xml_attribute a = node.attribute(name);
  if (!a) return;
  std::string_view s = a.value();
  for (const auto& [value, n] : engine::EnumNames<E>::table)
    if (n == s) {
      out = value;
      return;
    }
  Bad(node, name, "unknown value \"" + std::string(s) + "\"");
}

// Takes direct children only and keeps their order; no Reward element gives an empty list. A bad
// attribute in one reward throws and so gives up the whole offer.
std::vector<RewardData> ReadRewards(const pugi::xml_node& parent) {
  std::vector<RewardData> list;
  for (pugi::xml_node r : parent.children("Reward")) {
    RewardData d;
    ReadEnum(r, "Reward", d.reward);
    ReadInt(r, "Amount", d.rewardAmount);
    list.push_back(d);
  }
  return list;
}

// Declared ahead because the two functions call each other for nested conditions.
ConditionPtr ReadCondition(const pugi::xml_node& node, int depth);

// `depth` is the level of the children themselves; a caller that goes one level down adds the 1.
std::vector<ConditionPtr> ReadConditionList(const pugi::xml_node& parent, int depth) {
  std::vector<ConditionPtr> list;
  for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling()) {
    // Text between the elements is a node too and is passed over here.
    if (c.type() != pugi::node_element) continue;
    // Unknown elements come back null and are dropped, so the list never holds a null pointer.
    if (ConditionPtr p = ReadCondition(c, depth)) list.push_back(std::move(p));
  }
  return list;
}

// Null for an element name that is no condition (ignored like any unknown element).
ConditionPtr ReadCondition(const pugi::xml_node& node, int depth) {
  // Conditions directly under an offer are at depth 1, so level 64 is still read and level 65
  // throws.
  if (depth > kMaxConditionDepth) throw OffersReadError("conditions nested deeper than 64");
  std::string_view n = node.name();
  if (n == "Condition") return std::make_shared<Condition>();
  if (n == "LevelCondition") {
    auto c = std::make_shared<LevelCondition>();
    ReadInt(node, "MinLevel", c->minLevel);
    return c;
  }
  if (n == "PaymentCondition") {
    auto c = std::make_shared<PaymentCondition>();
    ReadFloat(node, "MinPaymentAmount", c->minPaymentAmount);
    ReadFloat(node, "MaxPaymentAmount", c->maxPaymentAmount);
    return c;
  }
  if (n == "PaymentTimeCondition") {
    auto c = std::make_shared<PaymentTimeCondition>();
    ReadInt(node, "TimeAgo", c->timeAgo);
    return c;
  }
  if (n == "GroupOrderCondition") {
    auto c = std::make_shared<GroupOrderCondition>();
    ReadInt(node, "Group", c->group);
    ReadInt(node, "PreviousStartedOffer", c->previousStartedOffer);
    return c;
  }
  if (n == "LastPaymentCondition") {
    auto c = std::make_shared<LastPaymentCondition>();
    ReadInt(node, "TimeAgo", c->timeAgo);
    return c;
  }
  if (n == "HasPaymentsCondition") return std::make_shared<HasPaymentsCondition>();
  if (n == "TimeSinceOfferStartCondition") {
    auto c = std::make_shared<TimeSinceOfferStartCondition>();
    ReadInt(node, "Group", c->group);
    ReadText(node, "OfferID", c->offerID);
    ReadEnum(node, "Type", c->type);
    ReadInt(node, "TimeAgo", c->timeAgo);
    return c;
  }
  if (n == "OfferNeverStartCondition") {
    auto c = std::make_shared<OfferNeverStartCondition>();
    ReadInt(node, "Group", c->group);
    ReadText(node, "OfferID", c->offerID);
    ReadEnum(node, "Type", c->type);
    return c;
  }
  if (n == "LastOfferBuyCondition") {
    auto c = std::make_shared<LastOfferBuyCondition>();
    ReadInt(node, "Group", c->group);
    ReadText(node, "OfferID", c->offerID);
    ReadInt(node, "TimeAgo", c->timeAgo);
    return c;
  }
  if (n == "OfferNotActiveCondition") {
    auto c = std::make_shared<OfferNotActiveCondition>();
    ReadInt(node, "Group", c->group);
    ReadText(node, "OfferID", c->offerID);
    ReadEnum(node, "Type", c->type);
    return c;
  }
  if (n == "NegativeCondition") {
    auto c = std::make_shared<NegativeCondition>();
    auto children = ReadConditionList(node, depth + 1);
    // Only the first recognised child is negated: with an unknown element followed by a
    // LevelCondition, the LevelCondition is taken. The later children are still read, so an error
    // in one of them rejects the offer as well. Without a recognised child the pointer stays as
    // constructed.
    if (!children.empty()) c->condition = children.front();
    return c;
  }
  if (n == "OrCondition") {
    auto c = std::make_shared<OrCondition>();
    c->conditions = ReadConditionList(node, depth + 1);
    return c;
  }
  if (n == "AndCondition") {
    auto c = std::make_shared<AndCondition>();
    c->conditions = ReadConditionList(node, depth + 1);
    return c;
  }
  return nullptr;
}

// Null for an unknown element name, which ReadOffer then leaves out of the list; ReadAction
// follows the same rule.
TriggerPtr ReadTrigger(const pugi::xml_node& node) {
  std::string_view n = node.name();
  if (n == "Trigger") return std::make_shared<Trigger>();
  if (n == "SpentAllMovesTrigger") return std::make_shared<SpentAllMovesTrigger>();
  if (n == "ChangeScreenTrigger") {
    auto t = std::make_shared<ChangeScreenTrigger>();
    ReadText(node, "Direction", t->direction);
    return t;
  }
  if (n == "CloseBankTrigger") return std::make_shared<CloseBankTrigger>();
  return nullptr;
}

ActionPtr ReadAction(const pugi::xml_node& node) {
  std::string_view n = node.name();
  if (n == "Action") return std::make_shared<Action>();
  if (n == "BankSlotModifyAction") return std::make_shared<BankSlotModifyAction>();
  if (n == "CoinUIModifyAction") return std::make_shared<CoinUIModifyAction>();
  return nullptr;
}

// Throws OffersReadError if anything in the element is unusable, so a half-read offer is never
// returned. `index` serves only the error label.
Offer ReadOffer(const pugi::xml_node& node, size_t index) {
  Offer o;
  ReadText(node, "OfferID", o.offerID);
  ReadInt(node, "LifeTime", o.lifeTime);
  ReadInt(node, "LastChance", o.lastChance);
  ReadEnum(node, "Type", o.type);
  ReadInt(node, "Group", o.group);
  ReadInt(node, "OrderInGroup", o.orderInGroup);
  ReadBool(node, "PendingOffer", o.pendingOffer);
  ReadBool(node, "NoOfferButton", o.noOfferButton);
  ReadText(node, "SceneName", o.sceneName);
  // Built after the attributes because it quotes the offer's ID, for example: Offer[2] "abc". The
  // index still identifies the offer when the ID is empty.
  const std::string label = "Offer[" + std::to_string(index) + "] \"" + o.offerID + "\"";

  pugi::xml_node packs = node.child("OfferPacks");
  // The element itself is required, but it may be empty: the offer then has a pack list with no
  // packs in it. Conditions works the same way.
  if (!packs) throw OffersReadError(label + ": no OfferPacks element");
  o.offerPacks.emplace();
  for (pugi::xml_node p : packs.children("Pack")) {
    Pack pack;
    ReadText(p, "ProductID", pack.productID);
    ReadBool(p, "NoAdIcon", pack.noAdIcon);
    ReadInt(p, "Discount", pack.discount);
    pack.rewards = ReadRewards(p);
    o.offerPacks->offerPacks.push_back(std::move(pack));
  }

  pugi::xml_node conditions = node.child("Conditions");
  if (!conditions) throw OffersReadError(label + ": no Conditions element");
  o.conditions.emplace();
  o.conditions->conditions = ReadConditionList(conditions, 1);

  // Triggers and Actions are optional. emplace runs only when the element exists, so an empty
  // element, which gives an empty list, remains distinct from a missing one.
  if (pugi::xml_node triggers = node.child("Triggers")) {
    o.triggers.emplace();
    for (pugi::xml_node t = triggers.first_child(); t; t = t.next_sibling())
      if (t.type() == pugi::node_element)
        if (TriggerPtr p = ReadTrigger(t)) o.triggers->triggers.push_back(std::move(p));
  }
  if (pugi::xml_node actions = node.child("Actions")) {
    o.actions.emplace();
    for (pugi::xml_node a = actions.first_child(); a; a = a.next_sibling())
      if (a.type() == pugi::node_element)
        if (ActionPtr p = ReadAction(a)) o.actions->actions.push_back(std::move(p));
  }
  return o;
}

}  // namespace

void PaymentCondition::WriteJson(JsonObjectText& j) const {
  j("minPaymentAmount", minPaymentAmount);
  j("maxPaymentAmount", maxPaymentAmount);
}
void GroupOrderCondition::WriteJson(JsonObjectText& j) const {
  j("group", group);
  j("previousStartedOffer", previousStartedOffer);
}
void TimeSinceOfferStartCondition::WriteJson(JsonObjectText& j) const {
  j("group", group);
  j("offerID", offerID);
  // The enum goes out as its number, although the XML gives it by name; renumbering the enum would
  // therefore change the JSON.
  j("type", static_cast<int>(type));
  j("timeAgo", timeAgo);
}
void OfferNeverStartCondition::WriteJson(JsonObjectText& j) const {
  j("group", group);
  j("offerID", offerID);
  j("type", static_cast<int>(type));
}
void LastOfferBuyCondition::WriteJson(JsonObjectText& j) const {
  j("group", group);
  j("offerID", offerID);
  j("timeAgo", timeAgo);
}
void OfferNotActiveCondition::WriteJson(JsonObjectText& j) const {
  j("group", group);
  j("offerID", offerID);
  j("type", static_cast<int>(type));
}
void NegativeCondition::WriteJson(JsonObjectText& j) const { j("condition", condition); }
void OrCondition::WriteJson(JsonObjectText& j) const { j("conditions", conditions); }
void AndCondition::WriteJson(JsonObjectText& j) const { j("conditions", conditions); }

namespace {

// Conditions, triggers and actions are read back as their base kind: an object or null.
template <class Base, class Ptr>
bool ReadBaseKind(JsonToken::Kind kind, Ptr& out) {
  if (kind == JsonToken::Kind::Null) {
    out.reset();
    return true;
  }
  if (kind != JsonToken::Kind::BeginObject) return false;
  out = std::make_shared<Base>();
  return true;
}

// Placeholder
template <class Base, class Ptr>
void ReadBaseTree(const Json& j, Ptr& out, const std::string& path) {
  const JsonToken::Kind kind = j.is_null()     ? JsonToken::Kind::Null
                               : j.is_object() ? JsonToken::Kind::BeginObject
                                               : JsonToken::Kind::String;
  if (!ReadBaseKind<Base>(kind, out)) throw ConverterError(path + ": expected an object");
}

template <class Ptr>
void WriteObjectText(JsonWriter& out, const Ptr& value) {
  if (!value) {
    out.Null();
    return;
  }
  JsonObjectText j(out);
  value->WriteJson(j);
  j.End();
}

template <class Ptr>
Json TreeOf(const Ptr& value) {
  Json j;
  std::string error;
  if (!Converter::Parse(Converter::Write(value), j, &error)) throw ConverterError(error);
  return j;
}

}  // namespace

void JsonCodec<ConditionPtr>::Read(const Json& j, ConditionPtr& out, const std::string& path) {
  ReadBaseTree<Condition>(j, out, path);
}
bool JsonCodec<ConditionPtr>::ReadKind(JsonToken::Kind kind, ConditionPtr& out) {
  return ReadBaseKind<Condition>(kind, out);
}
void JsonCodec<ConditionPtr>::WriteText(JsonWriter& out, const ConditionPtr& value) { WriteObjectText(out, value); }
Json JsonCodec<ConditionPtr>::Write(const ConditionPtr& value) { return TreeOf(value); }

void JsonCodec<TriggerPtr>::Read(const Json& j, TriggerPtr& out, const std::string& path) {
  ReadBaseTree<Trigger>(j, out, path);
}
bool JsonCodec<TriggerPtr>::ReadKind(JsonToken::Kind kind, TriggerPtr& out) { return ReadBaseKind<Trigger>(kind, out); }
void JsonCodec<TriggerPtr>::WriteText(JsonWriter& out, const TriggerPtr& value) { WriteObjectText(out, value); }
Json JsonCodec<TriggerPtr>::Write(const TriggerPtr& value) { return TreeOf(value); }

void JsonCodec<ActionPtr>::Read(const Json& j, ActionPtr& out, const std::string& path) {
  ReadBaseTree<Action>(j, out, path);
}
bool JsonCodec<ActionPtr>::ReadKind(JsonToken::Kind kind, ActionPtr& out) { return ReadBaseKind<Action>(kind, out); }
void JsonCodec<ActionPtr>::WriteText(JsonWriter& out, const ActionPtr& value) {
  if (!value) {
    out.Null();
    return;
  }
  out.StartObject();
  out.EndObject();
}
Json JsonCodec<ActionPtr>::Write(const ActionPtr& value) { return TreeOf(value); }

bool OffersData::FromXml(std::string_view text, OffersData& out, std::string* error) {
  pugi::xml_document doc;
  pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
  if (!parsed) {
    if (error) *error = std::string("not XML: ") + parsed.description() + " at offset " + std::to_string(parsed.offset);
    return false;
  }
  pugi::xml_node root = doc.document_element();
  if (std::strcmp(root.name(), "OffersData") != 0) {
    if (error) *error = std::string("root element is \"") + root.name() + "\", expected \"OffersData\"";
    return false;
  }
  try {
    OffersData data;
    size_t i = 0;
    for (pugi::xml_node o : root.children("Offer")) {
      try {
        data.offers.push_back(ReadOffer(o, i));
      } catch (const OffersReadError& e) {
        XMLUtil::SkippedEntry("OffersData", "Offer", i, e.what());
      }
      ++i;
    }
    out = std::move(data);
    return true;
  } catch (const OffersReadError& e) {
    if (error) *error = e.what();
    return false;
  }
}
