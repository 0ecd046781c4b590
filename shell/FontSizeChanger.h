// Keeps short texts large: up to 7 characters at least size 60, 8 or more at most size 50.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

class FontSizeChanger : public engine::Component {
 public:
  engine::Ref<engine::Text> text;
  template <class V>
  void Fields(V& v) {
    v("text", text);
  }
  void Update() override;
};
