/*
 * Wires the demo popup, slider and recycling list to their handlers and draws an optional tools
 * window. The controller adds its listeners in Start, while the list source hands itself to the
 * list and supplies cells on request. Unset references are skipped, so a partly filled scene still
 * runs.
 */
#include "harness/scenes/UiDemo.h"

#include <imgui.h>

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/ui/ImGuiHost.h"

namespace demo {

using namespace engine;

ENGINE_COMPONENT(UiDemoController, "UiDemoController");
ENGINE_COMPONENT(UiDemoCell, "UiDemoCell");
ENGINE_COMPONENT(UiDemoListSource, "UiDemoListSource");

void UiDemoController::Start() {
  if (Button* b = openButton.Get())
    b->onClick.AddListener(this, [this] {
      // Looked up at click time, so a popup destroyed since Start is skipped.
      if (GameObject* p = popup.Get()) p->SetActive(true);
    });
  if (Button* b = closeButton.Get())
    b->onClick.AddListener(this, [this] {
      if (GameObject* p = popup.Get()) p->SetActive(false);
    });
  if (Slider* s = slider.Get()) {
    s->onValueChanged.AddListener(this, [this](float v) { ShowValue(v); });
    // Fills the label at once, before the slider first moves.
    ShowValue(s->value());
  }
}

void UiDemoController::ShowValue(float value) {
  if (Text* t = sliderLabel.Get()) {
    char buf[96];
    // The cast drops the fraction: 7.9 shows as 7.
    std::snprintf(buf, sizeof buf, "Value / Значение: <b>%d</b>", static_cast<int>(value));
    t->text = buf;
  }
}

void UiDemoController::Update() {
  if (!ImGuiHost::Use()) return;
  ImGui::SetNextWindowPos(ImVec2(20, 20), ImGuiCond_FirstUseEver);
  ImGui::Begin("Инструменты / Tools");
  ImGui::Text("Кадр %llu", static_cast<unsigned long long>(Time::FrameCount()));
  if (Slider* s = slider.Get()) {
    float v = s->value();
    // Writes back only when the ImGui slider was changed in this frame.
    if (ImGui::SliderFloat("Значение", &v, s->minValue(), s->maxValue())) s->SetValue(v);
  }
  if (ImGui::Button("Открыть окно / Open popup"))
    if (GameObject* p = popup.Get()) p->SetActive(true);
  ImGui::End();
}

void UiDemoCell::SetUp(int index) {
  // Counts every fill of this cell, including refills after recycling.
  ++setUps;
  if (Text* t = label.Get()) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "Row %d — строка %d", index + 1, index + 1);
    t->text = buf;
  }
  if (Image* i = icon.Get()) {
    static const char* kChips[] = {"ChipRed", "ChipGreen", "ChipBlue", "ChipYellow", "ChipViolet", "ChipOrange"};
    // Colours repeat every six rows: index 7 gives 7 % 6 = 1, "ChipGreen". The index must not be
    // negative.
    i->sprite = kChips[index % 6];
  }
}

void UiDemoListSource::Start() {
  if (RecyclingListView* l = list.Get()) {
    // The source has to be set before the reload that asks it for cells.
    l->SetDataSource(this);
    l->ReloadData();
  }
}

RecyclingCellView* UiDemoListSource::GetCellView(RecyclingListView& l, int dataIndex, int) {
  auto* cell = l.GetCellView<UiDemoCell>(cellTemplate.Get());
  if (cell) cell->SetUp(dataIndex);
  return cell;
}

}  // namespace demo
