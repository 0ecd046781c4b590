// The small enumerations of the UI layer. Templates may give them by member name
// ("alignment": "MiddleCenter") or as the member's number; they are written by name.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/io/Fields.h"
#include "engine/io/Json.h"
#include "engine/io/Record.h"

namespace engine {

// Where content sits inside a rectangle; also a layout group's child alignment.
enum class TextAnchor {
  // The order is arithmetic: value / 3 is the row and value % 3 the column. The text renderer
  // takes its vertical alignment from value / 3 * 0.5, so MiddleRight, 5, gives row 1 and 0.5.
  // Reordering members would misplace text and change what templates that give numbers mean.
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

// Only Simple honours preserveAspect and only Filled uses fillAmount when the image is drawn.
// Sliced without a sprite has no borders to cut and is drawn as one plain rectangle.
enum class ImageType { Simple, Sliced, Filled };
// The renderer draws the three radial members as a fan of triangles and the other two as a cropped
// rectangle. There fillOrigin 1 fills from the far end: Horizontal at 0.25 covers u from 0.75 to
// 1.
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
// Wrap hands the text layout the element's width; Overflow hands it a wrap width of 0, so lines
// end only at the text's own line breaks.
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

enum class MovementType { Unrestricted, Elastic, Clamped };

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

enum class FitMode { Unconstrained, MinSize, PreferredSize };

// Vertical is 0 here, while Horizontal is 0 in GridAxis and RectAxis, so a cast between them would
// swap the axes.
enum class ScrollDirection { Vertical, Horizontal };

enum class InputContentType { Standard, IntegerNumber, DecimalNumber };

// This and RectAxis have no ENGINE_UI_ENUM entry below, so this header gives them neither a name
// table nor a JSON codec.
enum class RectEdge { Left, Right, Top, Bottom };
enum class RectAxis { Horizontal, Vertical };

namespace json::detail {
template <class E>
struct NamedEnumCodec {
  static void Read(const Json& j, E& out) {
    if (j.is_string()) {
      if (fields::EnumFromName(std::string_view(j.get_ref<const std::string&>()), out)) return;
      std::string names;
      for (const auto& [v, n] : EnumNames<E>::table) names += (names.empty() ? "" : ", ") + std::string(n);
      // Expected must not return here, since an unknown name would otherwise fall through to the
      // integer read.
      Expected("one of " + names, j);
    }
    int v = 0;
    Codec<int>::Read(j, v);
    // The table's size stands in for the member count, so the check holds only while members run
    // from 0 without gaps and each has a table entry. TextAnchor has nine, so 8 is accepted and 9
    // refused.
    int count = static_cast<int>(std::size(EnumNames<E>::table));
    if (v < 0 || v >= count) Expected("a member number from 0 to " + std::to_string(count - 1), j);
    out = static_cast<E>(v);
  }
  static Json Write(E v) {
    // A value without a name is written as its number instead; Read takes that back only if it
    // lies within the table's range.
    auto name = fields::EnumName(v);
    return name ? Json(std::string(*name)) : Json(static_cast<int>(v));
  }
};
}  // namespace json::detail

}  // namespace engine

// Names for an enum of this header and a JSON codec that reads names or numbers.
#define ENGINE_UI_ENUM(E, ...)        \
  ENGINE_ENUM_NAMES(E, __VA_ARGS__); \
  template <>                         \
  struct engine::json::Codec<E> : engine::json::detail::NamedEnumCodec<E> {}

// Each entry must come before the first use of that enum's codec. The preprocessor splits the
// braced pairs at their commas, and __VA_ARGS__ puts them back together unchanged.
ENGINE_UI_ENUM(engine::TextAnchor, {engine::TextAnchor::UpperLeft, "UpperLeft"},
               {engine::TextAnchor::UpperCenter, "UpperCenter"}, {engine::TextAnchor::UpperRight, "UpperRight"},
               {engine::TextAnchor::MiddleLeft, "MiddleLeft"}, {engine::TextAnchor::MiddleCenter, "MiddleCenter"},
               {engine::TextAnchor::MiddleRight, "MiddleRight"}, {engine::TextAnchor::LowerLeft, "LowerLeft"},
               {engine::TextAnchor::LowerCenter, "LowerCenter"}, {engine::TextAnchor::LowerRight, "LowerRight"});
ENGINE_UI_ENUM(engine::RenderMode, {engine::RenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
               {engine::RenderMode::ScreenSpaceCamera, "ScreenSpaceCamera"},
               {engine::RenderMode::WorldSpace, "WorldSpace"});
ENGINE_UI_ENUM(engine::ScaleMode, {engine::ScaleMode::ConstantPixelSize, "ConstantPixelSize"},
               {engine::ScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"});
ENGINE_UI_ENUM(engine::ScreenMatchMode, {engine::ScreenMatchMode::MatchWidthOrHeight, "MatchWidthOrHeight"},
               {engine::ScreenMatchMode::Expand, "Expand"}, {engine::ScreenMatchMode::Shrink, "Shrink"});
ENGINE_UI_ENUM(engine::ImageType, {engine::ImageType::Simple, "Simple"}, {engine::ImageType::Sliced, "Sliced"},
               {engine::ImageType::Filled, "Filled"});
ENGINE_UI_ENUM(engine::FillMethod, {engine::FillMethod::Horizontal, "Horizontal"},
               {engine::FillMethod::Vertical, "Vertical"}, {engine::FillMethod::Radial90, "Radial90"},
               {engine::FillMethod::Radial180, "Radial180"}, {engine::FillMethod::Radial360, "Radial360"});
ENGINE_UI_ENUM(engine::FontStyle, {engine::FontStyle::Normal, "Normal"}, {engine::FontStyle::Bold, "Bold"},
               {engine::FontStyle::Italic, "Italic"}, {engine::FontStyle::BoldAndItalic, "BoldAndItalic"});
ENGINE_UI_ENUM(engine::HorizontalWrapMode, {engine::HorizontalWrapMode::Wrap, "Wrap"},
               {engine::HorizontalWrapMode::Overflow, "Overflow"});
ENGINE_UI_ENUM(engine::VerticalWrapMode, {engine::VerticalWrapMode::Truncate, "Truncate"},
               {engine::VerticalWrapMode::Overflow, "Overflow"});
ENGINE_UI_ENUM(engine::SliderDirection, {engine::SliderDirection::LeftToRight, "LeftToRight"},
               {engine::SliderDirection::RightToLeft, "RightToLeft"},
               {engine::SliderDirection::BottomToTop, "BottomToTop"},
               {engine::SliderDirection::TopToBottom, "TopToBottom"});
ENGINE_UI_ENUM(engine::MovementType, {engine::MovementType::Unrestricted, "Unrestricted"},
               {engine::MovementType::Elastic, "Elastic"}, {engine::MovementType::Clamped, "Clamped"});
ENGINE_UI_ENUM(engine::GridCorner, {engine::GridCorner::UpperLeft, "UpperLeft"},
               {engine::GridCorner::UpperRight, "UpperRight"}, {engine::GridCorner::LowerLeft, "LowerLeft"},
               {engine::GridCorner::LowerRight, "LowerRight"});
ENGINE_UI_ENUM(engine::GridAxis, {engine::GridAxis::Horizontal, "Horizontal"},
               {engine::GridAxis::Vertical, "Vertical"});
ENGINE_UI_ENUM(engine::GridConstraint, {engine::GridConstraint::Flexible, "Flexible"},
               {engine::GridConstraint::FixedColumnCount, "FixedColumnCount"},
               {engine::GridConstraint::FixedRowCount, "FixedRowCount"});
ENGINE_UI_ENUM(engine::FitMode, {engine::FitMode::Unconstrained, "Unconstrained"},
               {engine::FitMode::MinSize, "MinSize"}, {engine::FitMode::PreferredSize, "PreferredSize"});
ENGINE_UI_ENUM(engine::ScrollDirection, {engine::ScrollDirection::Vertical, "Vertical"},
               {engine::ScrollDirection::Horizontal, "Horizontal"});
ENGINE_UI_ENUM(engine::InputContentType, {engine::InputContentType::Standard, "Standard"},
               {engine::InputContentType::IntegerNumber, "IntegerNumber"},
               {engine::InputContentType::DecimalNumber, "DecimalNumber"});
