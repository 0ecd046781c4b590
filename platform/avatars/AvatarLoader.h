// The picture of a player (the own player, leaderboard rows, competitors): downloads it by
// address through the avatar cache, shows a loading indicator meanwhile, falls back to the
// packaged default picture, frames it in a silver or gold border, and frees downloaded pictures
// when they are replaced. Only the answer for the latest address is shown; a loader that is not
// active in the scene downloads once it is enabled again.
//
// A downloaded picture becomes a sprite of its own pixels, "DownloadedAvatar#N", removed from the
// sprite library when the picture is replaced or the loader goes.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "client/NetworkHelper.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class AvatarLoader : public engine::Component {
 public:
  static constexpr const char* kDownloadedSprite = "DownloadedAvatar";

  engine::Ref<engine::Image> avatarImage;
  engine::Ref<engine::GameObject> loadingIndicator;
  engine::Ref<engine::Image> borderImage;
  std::string silverBorder = "AvatarBorderSilver";
  std::string goldBorder = "AvatarBorderGold";
  bool destroySprite = true;
  std::string avatarUrl;
  bool loadAvatarOnEnable = false;
  std::string defaultAvatarName = "DefaultAvatar";

  template <class V>
  void Fields(V& v) {
    v("avatarImage", avatarImage);
    v("loadingIndicator", loadingIndicator);
    v("borderImage", borderImage);
    v("silverBorder", silverBorder);
    v("goldBorder", goldBorder);
    v("destroySprite", destroySprite);
    v("defaultAvatarName", defaultAvatarName);
  }

  void LoadAvatar(const std::string& avatarPath);
  void SetAvatarTheme(bool goldenAvatar);
  void SetGoldAvatar();
  void SetDefaultAvatar();

  // The downloaded picture shown, nullptr while the default (or nothing) shows.
  std::shared_ptr<DownloadedImage> picture() const { return picture_; }
  // Why the last download gave no picture ("" when it did).
  const std::string& lastError() const { return lastError_; }
  // Downloads this loader started.
  int downloadsStarted() const { return downloadsStarted_; }

  void OnEnable() override;
  void OnDestroy() override;

 private:
  void StartDownload();
  void Arrived(const std::string& address, std::shared_ptr<DownloadedImage> image);
  void FreeCurrent();
  void ShowDefault();

  std::shared_ptr<DownloadedImage> picture_;
  std::string pixelSprite_;  // the sprite made of picture_'s pixels, "" when none
  void RemovePixelSprite();
  std::string lastError_;
  int downloadsStarted_ = 0;
};

// Shows the own player's picture (the profile's AvatarUrl) when it starts.
class SelfUserAvatarLoader : public engine::Component {
 public:
  engine::Ref<AvatarLoader> avatarLoader;
  template <class V>
  void Fields(V& v) {
    v("avatarLoader", avatarLoader);
  }
  void Start() override;
};
