// Field declarations shared by every record mapper (JSON, XML) and by component templates.
//
// A record declares its fields once, by name:
//
//   struct LevelGoal {
//     GameItem gameItem = GameItem::None;
//     int count = 0;
//     template <class V> void Fields(V& v) {
//       v("gameItem", gameItem);
//       v("count", count);
//     }
//   };
//
// Mappers call Fields with their own visitor. An optional third argument tells the XML mapper
// how a field is laid out; the JSON mapper ignores it.
#pragma once

#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

// XML layout of one field.
struct XmlLayout {
  enum class Kind {
    Element,    // <name>value</name>; a record becomes a child element; default
    Attribute,  // name="value" on the record's own element (scalars only)
    Text,       // the element's own text content (scalars only)
    Flat,       // a list written as one repeated <name> element per entry, no wrapper
    Wrapped,    // a list inside <name>, each entry an <item> element
  };
  Kind kind = Kind::Element;
  std::string_view item{};  // entry element name for Wrapped
};

namespace Xml {
inline constexpr XmlLayout Element{XmlLayout::Kind::Element, {}};
inline constexpr XmlLayout Attribute{XmlLayout::Kind::Attribute, {}};
inline constexpr XmlLayout Text{XmlLayout::Kind::Text, {}};
inline constexpr XmlLayout Flat{XmlLayout::Kind::Flat, {}};
constexpr XmlLayout Wrapped(std::string_view item) { return {XmlLayout::Kind::Wrapped, item}; }
}  // namespace Xml

// True for a type that declares its fields with `template <class V> void Fields(V&)`.
struct FieldProbe {
  template <class T>
  void operator()(std::string_view, T&, XmlLayout = {}) {}
};
template <class T>
concept HasFields = requires(T& t, FieldProbe& p) { t.Fields(p); };

// Names of an enumeration's members, for mappers that write enums by name (XML).
// Specialise with ENGINE_ENUM_NAMES. Enums without names are written as integers.
template <class E>
struct EnumNames {
  static constexpr bool defined = false;
};

}  // namespace engine

// ENGINE_ENUM_NAMES(ItemColor, {ItemColor::None, "None"}, {ItemColor::Blue, "Blue"}, ...)
// Must be used at global namespace scope.
#define ENGINE_ENUM_NAMES(E, ...)                                                      \
  template <>                                                                          \
  struct engine::EnumNames<E> {                                                        \
    static constexpr bool defined = true;                                              \
    static constexpr std::pair<E, std::string_view> table[] = {__VA_ARGS__};          \
  }
