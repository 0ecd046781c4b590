// The border pieces of one cell: four renderers (top-left, top-right, bottom-right, bottom-left
// quarters) that the 8-neighbour code's tile record fills.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"

class CellViewBorderComponent : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SpriteRenderer>> spriteRenderers;

  template <class V>
  void Fields(V& v) {
    v("spriteRenderers", spriteRenderers);
  }

  void SetColor(engine::Color c);
  std::vector<std::string> Sprites() const;
  // Renderers 0 to 3 get sprites[0] to sprites[3] (missing entries clear the piece).
  void SetSprites(const std::vector<std::string>& sprites);
  // The pieces of the code's tile record, or none when the table has no record for it.
  void SetBgSprites(const std::string& code);
  void ClearBorders();
};
