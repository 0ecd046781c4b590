// Pictures made at run time: a sprite of a whole picture, its centred square cut, and the
// callback kept for a picture the player picks (no picker feeds it yet).
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "client/NetworkHelper.h"

class TextureLoader : public engine::Component {
 public:
  using Picked = std::function<void(const DownloadedImage&)>;
  Picked imagePicked;

  // The name of a new sprite covering the whole picture, pivot at its centre ("<prefix>#N"); ""
  // (logged) for a picture without whole pixels. Free it with engine::SpriteLibrary::Remove.
  static std::string SpriteFromTex2D(const DownloadedImage& texture, const std::string& prefix = "Picture");
  // The centred square cut (landscape: cut at the sides; portrait: at top and bottom).
  static DownloadedImage GetSquareTexture(const DownloadedImage& texture);

  // Keeps the callback for a picked picture.
  void StartPickImage(Picked picked);
  // A picker's answer: the kept callback runs once (a throw is logged), then is dropped.
  void ImagePicked(const DownloadedImage& image);
};
