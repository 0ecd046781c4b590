/*
 * Scales sprites to the main camera's view on every Update, so they follow changes in camera size
 * or aspect. ResizeSpriteForCamera only enlarges, and evenly; FitSpriteForCamera matches width and
 * height separately.
 */
#include "shell/ResizeSpriteForCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"

ENGINE_COMPONENT(ResizeSpriteForCamera, "ResizeSpriteForCamera");
ENGINE_COMPONENT(FitSpriteForCamera, "FitSpriteForCamera");

namespace {
// The main camera's view in world units; false without a camera.
bool ViewSize(float& width, float& height) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return false;
  // orthographicSize is half the view height: 5 with an aspect of 2 gives a view 20 wide and 10
  // high.
  height = cam->orthographicSize * 2;
  width = height * cam->aspect();
  return true;
}
}  // namespace

void ResizeSpriteForCamera::Awake() {
  if (!spriteRenderer) spriteRenderer = GetComponent<engine::SpriteRenderer>();
  for (engine::Transform* t = transform()->parent(); t; t = t->parent())
    if (t->gameObject()->name == "ParallaxBackground") widthOffset = 2;
}

void ResizeSpriteForCamera::Update() {
  // Reset before measuring, because lossyScale includes this object's own scale and last frame's
  // enlargement would distort the result.
  transform()->localScale = {1, 1, 1};
  engine::SpriteRenderer* r = spriteRenderer.Get();
  float vw = 0, vh = 0;
  if (!r || !ViewSize(vw, vh)) return;
  float w = r->size().x * transform()->lossyScale().x - widthOffset;
  // A width of 10 with offset 2 counts as 8, so a view of 16 gives scale 2.
  if (w > 0 && w < vw) {
    float s = vw / w;
    transform()->localScale = {s, s, s};
  }
}

void FitSpriteForCamera::Start() {
  if (!spriteRenderer) spriteRenderer = GetComponent<engine::SpriteRenderer>();
}

void FitSpriteForCamera::Update() {
  transform()->localScale = {1, 1, 1};
  engine::SpriteRenderer* r = spriteRenderer.Get();
  float vw = 0, vh = 0;
  if (!r || !ViewSize(vw, vh)) return;
  engine::Vector2 size = r->size();
  // Keeps the divisions below away from zero; the scale then stays at 1.
  if (size.x <= 0 || size.y <= 0) return;
  transform()->localScale = {vw / size.x, vh / size.y, 0};
}
