/*
 * Registers pixel buffers as uniquely named sprites and hands a picked picture to the callback
 * waiting for it.
 */
#include "platform/avatars/TextureLoader.h"

#include <exception>

#include "engine/core/Template.h"
#include "engine/io/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "platform/avatars/AvatarCache.h"

ENGINE_COMPONENT(TextureLoader, "TextureLoader");

std::string TextureLoader::SpriteFromTex2D(const DownloadedImage& texture, const std::string& prefix) {
  // One counter serves every prefix: a first call with "Picture" and a second with
  // "DownloadedAvatar" give "Picture#1" and "DownloadedAvatar#2". A refused picture uses up its
  // number too.
  static uint64_t serial = 0;
  std::string name = prefix + "#" + std::to_string(++serial);
  if (!engine::SpriteLibrary::SetPixels(name, texture.width, texture.height, texture.rgba)) {
    engine::Log("A picture of " + std::to_string(texture.width) + "x" + std::to_string(texture.height) +
                " has no whole pixels; no sprite made");
    return "";
  }
  return name;
}

// The leading :: picks the free function; without it the method would call itself without end.
DownloadedImage TextureLoader::GetSquareTexture(const DownloadedImage& texture) { return ::GetSquareTexture(texture); }

void TextureLoader::StartPickImage(Picked picked) { imagePicked = std::move(picked); }

void TextureLoader::ImagePicked(const DownloadedImage& image) {
  // Emptied before the call, so a callback that calls StartPickImage again does not lose the new
  // one.
  Picked picked = std::move(imagePicked);
  imagePicked = nullptr;
  if (!picked) return;
  try {
    picked(image);
  } catch (const std::exception& e) {
    engine::Log(std::string("A picked picture's callback failed: ") + e.what());
  } catch (...) {
    engine::Log("A picked picture's callback failed");
  }
}
