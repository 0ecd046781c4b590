// XML mapping of records that declare their Fields (see Fields.h), over pugixml.
//
//   Level level;
//   engine::xml::Parse(text, "Field", level);                  // DataError on any problem
//   std::string out = engine::xml::Dump(level, "Field", {.omitDefaults = true});
//
// The third argument of a field declaration picks the layout (engine::Xml::...):
//   Element (default)  <name>text</name>, or <name> holding a record's own fields
//   Attribute          name="text" on the record's element (scalar-like fields only)
//   Text               the record element's own text (scalar-like fields only)
//   Flat               a list as repeated <name> entries, no wrapper (Element lists do the same)
//   Wrapped(item)      a list inside <name>, one <item> per entry
// A list entry element holds a record's fields, or a scalar's text.
//
// Reading: fields are found by exact name; absent ones keep the record's defaults; unknown
// elements and attributes (namespace declarations too) are ignored. A list found in the
// document replaces the default list. Scalars: integers in decimal, floats (also INF, -INF,
// NaN), bools "true"/"false" (also "True", "False", "1", "0" on read), enums by member name
// when ENGINE_ENUM_NAMES gives names (else, and also on read, as an integer), strings as is.
// An unreadable value is a DataError naming the field path and the value.
// Writing: fields in declaration order; empty optionals are left out; with omitDefaults,
// attributes and elements equal to the field of a default-constructed record are left out.
//
// Scalar-like types of your own specialise engine::xml::Codec (element-level ones, such as a
// list of differently named entries, specialise engine::xml::ElementCodec below):
//
//   template <> struct engine::xml::Codec<Vector2> {
//     static bool FromText(std::string_view text, Vector2& out);  // false: unreadable
//     static std::string ToText(const Vector2& v);
//   };
#pragma once

#include <charconv>
#include <cmath>
#include <concepts>
#include <limits>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/io/Record.h"

namespace engine::xml {

struct WriteOptions {
  bool omitDefaults = false;
};

// Text form of a scalar-like type; specialise for types of your own. No members: not scalar.
template <class T, class = void>
struct Codec {};

template <class T>
concept Scalar = requires(std::string_view s, T& out, const T& in) {
  { Codec<T>::FromText(s, out) } -> std::convertible_to<bool>;
  { Codec<T>::ToText(in) } -> std::convertible_to<std::string>;
};

// Element-level form for types the field layouts cannot describe (a list whose entries are
// named by their kind, say). Specialise with
//   static void Read(const pugi::xml_node& element, T& out);   // throw DataError
//   static void Write(pugi::xml_node& element, const T& value, const WriteOptions& opts);
// `element` is the field's own element (or a list entry's); absent elements are not read.
template <class T, class = void>
struct ElementCodec {};

template <class T>
concept CustomElement = requires(const pugi::xml_node& in, pugi::xml_node& out, T& t, const T& c,
                                 const WriteOptions& o) {
  ElementCodec<T>::Read(in, t);
  ElementCodec<T>::Write(out, c, o);
};

// Reads the record's fields from `node`, the record's own element. Throws DataError.
template <class T>
void FromXml(const pugi::xml_node& node, T& out);
// Writes the record's fields into `node` (attributes, text and child elements).
template <class T>
void ToXml(pugi::xml_node& node, const T& value, const WriteOptions& opts = {});

// Parses a document whose root element must be `rootName`, and reads the root into out.
template <class T>
void Parse(std::string_view text, std::string_view rootName, T& out);
// An indented document with an <?xml version="1.0" encoding="utf-8"?> declaration.
template <class T>
std::string Dump(const T& value, std::string_view rootName, const WriteOptions& opts = {});

// Loads a document (DataError with pugixml's description and offset) and checks the root.
pugi::xml_node LoadDocument(pugi::xml_document& doc, std::string_view text, std::string_view rootName);
std::string SaveDocument(const pugi::xml_document& doc);

// ---- scalar codecs ----

std::string_view Trim(std::string_view s);

template <>
struct Codec<bool> {
  static bool FromText(std::string_view s, bool& out) {
    s = Trim(s);
    if (s == "true" || s == "True" || s == "1") {
      out = true;
      return true;
    }
    if (s == "false" || s == "False" || s == "0") {
      out = false;
      return true;
    }
    return false;
  }
  static std::string ToText(bool v) { return v ? "true" : "false"; }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static bool FromText(std::string_view s, T& out) {
    s = Trim(s);
    if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
    if (s.empty()) return false;
    T v{};
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
    out = v;
    return true;
  }
  static std::string ToText(T v) { return std::to_string(+v); }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static bool FromText(std::string_view s, T& out) {
    s = Trim(s);
    if (s == "INF" || s == "Infinity") {
      out = std::numeric_limits<T>::infinity();
      return true;
    }
    if (s == "-INF" || s == "-Infinity") {
      out = -std::numeric_limits<T>::infinity();
      return true;
    }
    if (s == "NaN") {
      out = std::numeric_limits<T>::quiet_NaN();
      return true;
    }
    if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
    if (s.empty()) return false;
    T v{};
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
    out = v;
    return true;
  }
  static std::string ToText(T v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
  }
};

template <>
struct Codec<std::string> {
  static bool FromText(std::string_view s, std::string& out) {
    out.assign(s);
    return true;
  }
  static std::string ToText(const std::string& v) { return v; }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_enum_v<T>>> {
  using U = std::underlying_type_t<T>;
  static bool FromText(std::string_view s, T& out) {
    s = Trim(s);
    if (fields::EnumFromName(s, out)) return true;
    U u{};
    if (!Codec<U>::FromText(s, u)) return false;
    out = static_cast<T>(u);
    return true;
  }
  static std::string ToText(T v) {
    if (auto name = fields::EnumName(v)) return std::string(*name);
    return std::to_string(+static_cast<U>(v));
  }
};

// ---- the record mapper ----

namespace detail {

template <class>
inline constexpr bool kAlwaysFalse = false;

template <class T>
std::string Describe() {
  if constexpr (std::is_same_v<T, bool>) return "true or false";
  else if constexpr (std::is_integral_v<T>) return "an integer";
  else if constexpr (std::is_floating_point_v<T>) return "a number";
  else return "a valid value";
}

template <class T>
void ReadScalar(std::string_view text, T& out) {
  if (Codec<T>::FromText(text, out)) return;
  if constexpr (std::is_enum_v<T> && EnumNames<T>::defined)
    throw DataError("unknown name '" + std::string(text) + "'");
  else
    throw DataError("expected " + Describe<T>() + ", got '" + std::string(text) + "'");
}

// A list entry or an element field: a scalar's text or a record's fields.
template <class T>
void ReadValue(const pugi::xml_node& el, T& out) {
  if constexpr (CustomElement<T>) ElementCodec<T>::Read(el, out);
  else if constexpr (Scalar<T>) ReadScalar(el.text().get(), out);
  else if constexpr (HasFields<T>) FromXml(el, out);
  else static_assert(kAlwaysFalse<T>, "no engine::xml::Codec for this field type");
}

template <class T>
void ReadEntries(const pugi::xml_node& parent, const std::string& entryName, std::vector<T>& out) {
  std::vector<T> items;
  std::size_t i = 0;
  for (pugi::xml_node el = parent.child(entryName.c_str()); el; el = el.next_sibling(entryName.c_str()), ++i) {
    T item{};
    fields::Within(entryName + fields::Index(i), [&] { ReadValue(el, item); });
    items.push_back(std::move(item));
  }
  out = std::move(items);
}

template <class F>
void ReadField(const pugi::xml_node& node, const std::string& name, F& field, XmlLayout layout) {
  using K = XmlLayout::Kind;
  if constexpr (CustomElement<F>) {
    if (layout.kind == K::Attribute || layout.kind == K::Text)
      throw DataError(name, "an element type cannot be an attribute or text");
    if (pugi::xml_node el = node.child(name.c_str())) fields::Within(name, [&] { ElementCodec<F>::Read(el, field); });
  } else if constexpr (fields::IsOptional<F>::value) {
    using X = typename F::value_type;
    static_assert(!fields::IsVector<X>::value, "optional lists are not supported in XML");
    bool present = layout.kind == K::Attribute ? bool(node.attribute(name.c_str()))
                   : layout.kind == K::Text    ? !node.text().empty()
                                               : bool(node.child(name.c_str()));
    if (!present) return;
    X item{};
    ReadField(node, name, item, layout);
    field = std::move(item);
  } else if constexpr (fields::IsVector<F>::value) {
    if (layout.kind == K::Wrapped) {
      pugi::xml_node wrapper = node.child(name.c_str());
      if (!wrapper) return;
      fields::Within(name, [&] { ReadEntries(wrapper, std::string(layout.item), field); });
    } else if (layout.kind == K::Flat || layout.kind == K::Element) {
      if (!node.child(name.c_str())) return;
      ReadEntries(node, name, field);
    } else {
      throw DataError(name, "a list cannot be an attribute or text");
    }
  } else if constexpr (Scalar<F>) {
    fields::Within(name, [&] {
      switch (layout.kind) {
        case K::Attribute:
          if (pugi::xml_attribute a = node.attribute(name.c_str())) ReadScalar(a.value(), field);
          break;
        case K::Text:
          if (!node.text().empty()) ReadScalar(node.text().get(), field);
          break;
        default:
          if (pugi::xml_node el = node.child(name.c_str())) ReadScalar(el.text().get(), field);
          break;
      }
    });
  } else if constexpr (HasFields<F>) {
    if (layout.kind == K::Attribute || layout.kind == K::Text)
      throw DataError(name, "a record cannot be an attribute or text");
    if (pugi::xml_node el = node.child(name.c_str())) fields::Within(name, [&] { FromXml(el, field); });
  } else {
    static_assert(kAlwaysFalse<F>, "no engine::xml::Codec for this field type");
  }
}

struct ReadVisitor {
  const pugi::xml_node& node;
  template <class F>
  void operator()(std::string_view name, F& field, XmlLayout layout = {}) {
    ReadField(node, std::string(name), field, layout);
  }
};

template <class T>
void WriteValue(pugi::xml_node el, const T& value, const WriteOptions& opts) {
  if constexpr (CustomElement<T>) {
    ElementCodec<T>::Write(el, value, opts);
  } else if constexpr (Scalar<T>) {
    el.text().set(Codec<T>::ToText(value).c_str());
  } else if constexpr (HasFields<T>) {
    ToXml(el, value, opts);
  } else {
    static_assert(kAlwaysFalse<T>, "no engine::xml::Codec for this field type");
  }
}

template <class F>
void WriteField(pugi::xml_node node, const std::string& name, const F& field, XmlLayout layout,
                const WriteOptions& opts) {
  using K = XmlLayout::Kind;
  if constexpr (CustomElement<F>) {
    pugi::xml_node el = node.append_child(name.c_str());
    ElementCodec<F>::Write(el, field, opts);
  } else if constexpr (fields::IsOptional<F>::value) {
    if (field) WriteField(node, name, *field, layout, opts);
  } else if constexpr (fields::IsVector<F>::value) {
    using X = typename F::value_type;
    pugi::xml_node parent = node;
    std::string entryName = name;
    if (layout.kind == K::Wrapped) {
      parent = node.append_child(name.c_str());
      entryName = std::string(layout.item);
    }
    for (const auto& item : field) WriteValue(parent.append_child(entryName.c_str()), static_cast<const X&>(item), opts);
  } else if constexpr (Scalar<F>) {
    std::string text = Codec<F>::ToText(field);
    switch (layout.kind) {
      case K::Attribute: node.append_attribute(name.c_str()).set_value(text.c_str()); break;
      case K::Text: node.text().set(text.c_str()); break;
      default: node.append_child(name.c_str()).text().set(text.c_str()); break;
    }
  } else if constexpr (HasFields<F>) {
    pugi::xml_node el = node.append_child(name.c_str());
    ToXml(el, field, opts);
  } else {
    static_assert(kAlwaysFalse<F>, "no engine::xml::Codec for this field type");
  }
}

// Values without a usable operator== compare by their written form.
template <class F>
bool SameValue(const F& a, const F& b, XmlLayout layout, const WriteOptions& opts) {
  if constexpr (fields::DeepComparable<F>::value) {
    return a == b;
  } else {
    auto text = [&](const F& v) {
      pugi::xml_document d;
      WriteField(d.append_child("v"), "v", v, layout, opts);
      return SaveDocument(d);
    };
    return text(a) == text(b);
  }
}

struct CollectVisitor {
  std::vector<const void*> fields;
  template <class F>
  void operator()(std::string_view, F& field, XmlLayout = {}) {
    fields.push_back(&field);
  }
};

struct WriteVisitor {
  pugi::xml_node node;
  const WriteOptions& opts;
  const std::vector<const void*>* defaults = nullptr;
  std::size_t index = 0;
  template <class F>
  void operator()(std::string_view name, F& f, XmlLayout layout = {}) {
    const F& field = f;
    // Fields() visits in the same order every time, so index i is the same field in both.
    if (defaults && index < defaults->size()) {
      const F& def = *static_cast<const F*>((*defaults)[index++]);
      if (SameValue(field, def, layout, opts)) return;
    }
    WriteField(node, std::string(name), field, layout, opts);
  }
};

}  // namespace detail

template <class T>
void FromXml(const pugi::xml_node& node, T& out) {
  static_assert(HasFields<T>, "FromXml reads records with Fields");
  detail::ReadVisitor v{node};
  out.Fields(v);
}

template <class T>
void ToXml(pugi::xml_node& node, const T& value, const WriteOptions& opts) {
  static_assert(HasFields<T>, "ToXml writes records with Fields");
  detail::WriteVisitor w{node, opts};
  if (opts.omitDefaults) {
    static_assert(std::is_default_constructible_v<T>, "omitDefaults needs a default-constructible record");
    const T def{};
    detail::CollectVisitor c;
    fields::VisitConst(def, c);
    w.defaults = &c.fields;
    fields::VisitConst(value, w);
  } else {
    fields::VisitConst(value, w);
  }
}

template <class T>
void Parse(std::string_view text, std::string_view rootName, T& out) {
  pugi::xml_document doc;
  FromXml(LoadDocument(doc, text, rootName), out);
}

template <class T>
std::string Dump(const T& value, std::string_view rootName, const WriteOptions& opts) {
  pugi::xml_document doc;
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version").set_value("1.0");
  decl.append_attribute("encoding").set_value("utf-8");
  pugi::xml_node root = doc.append_child(std::string(rootName).c_str());
  ToXml(root, value, opts);
  return SaveDocument(doc);
}

}  // namespace engine::xml
