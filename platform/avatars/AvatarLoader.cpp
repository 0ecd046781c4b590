/*
 * Turns a requested address into a picture on an image view. LoadAvatar records the address and
 * either starts the download or leaves it to OnEnable; StartDownload passes the address to
 * AvatarCache, and the answer reaches Arrived, which shows a sprite of the pixels or the default.
 * avatarUrl is the shared state that decides whether an answer still counts, so it has to be set
 * before a download starts. SelfUserAvatarLoader feeds the user's profile address into the same
 * path.
 */
#include "platform/avatars/AvatarLoader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/io/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Image.h"
#include "platform/avatars/AvatarCache.h"
#include "platform/avatars/TextureLoader.h"
#include "client/UserDataManager.h"

ENGINE_COMPONENT(AvatarLoader, "AvatarLoader");
ENGINE_COMPONENT(SelfUserAvatarLoader, "SelfUserAvatarLoader");

void AvatarLoader::LoadAvatar(const std::string& avatarPath) {
  if (avatarPath.empty()) {
    // With the address cleared, a download still under way no longer matches in Arrived, so its
    // late picture cannot cover the default.
    avatarUrl.clear();
    FreeCurrent();
    ShowDefault();
    return;
  }
  if (avatarPath == avatarUrl) return;
  FreeCurrent();
  avatarUrl = avatarPath;
  if (gameObject()->activeInHierarchy() && enabled()) StartDownload();
  else loadAvatarOnEnable = true;
}

void AvatarLoader::OnEnable() {
  if (!loadAvatarOnEnable) return;
  loadAvatarOnEnable = false;
  // The address may have been emptied after the flag was set; LoadAvatar has then already shown
  // the default.
  if (!avatarUrl.empty()) StartDownload();
}

void AvatarLoader::StartDownload() {
  if (engine::GameObject* indicator = loadingIndicator.Get()) indicator->SetActive(true);
  // Hidden only for the wait: Arrived enables the view again for a picture and for the default
  // alike.
  if (engine::Image* image = avatarImage.Get()) image->SetEnabled(false);
  ++downloadsStarted_;
  engine::Ref<AvatarLoader> self(this);
  AvatarCache::Load(avatarUrl, [self](const std::string& address, const AvatarResult& result) {
    AvatarLoader* me = self.Get();
    if (!me) return;  // the picture is freed with the result
    me->lastError_ = result.error;
    me->Arrived(address, result.image);
  });
}

void AvatarLoader::Arrived(const std::string& address, std::shared_ptr<DownloadedImage> image) {
  if (address != avatarUrl) return;  // a newer address was asked for: this picture is dropped
  if (engine::GameObject* indicator = loadingIndicator.Get()) indicator->SetActive(false);
  engine::Image* view = avatarImage.Get();
  if (!view) return;
  view->SetEnabled(true);
  view->color = engine::Color::white();
  if (image) {
    // Has to run before pixelSprite_ takes the new name, or the old sprite could no longer be
    // found for removal. With destroySprite off, FreeCurrent has left that sprite in place until
    // now.
    RemovePixelSprite();
    const std::string name = TextureLoader::SpriteFromTex2D(*image, kDownloadedSprite);
    if (name.empty()) {
      ShowDefault();
      return;
    }
    pixelSprite_ = name;
    picture_ = std::move(image);
    view->sprite = name;
  } else {
    ShowDefault();
  }
}

void AvatarLoader::FreeCurrent() {
  if (!destroySprite) return;
  picture_.reset();
  RemovePixelSprite();
  if (engine::Image* view = avatarImage.Get())
    if (view->sprite != defaultAvatarName) view->sprite.clear();
}

void AvatarLoader::ShowDefault() {
  picture_.reset();
  RemovePixelSprite();
  if (engine::Image* view = avatarImage.Get()) {
    view->SetEnabled(true);
    view->color = engine::Color::white();
    view->sprite = defaultAvatarName;
  }
}

void AvatarLoader::RemovePixelSprite() {
  if (pixelSprite_.empty()) return;
  engine::SpriteLibrary::Remove(pixelSprite_);
  // A sprite that something else has put on the view since then stays.
  if (engine::Image* view = avatarImage.Get())
    if (view->sprite == pixelSprite_) view->sprite.clear();
  pixelSprite_.clear();
}

void AvatarLoader::OnDestroy() {
  FreeCurrent();
  // FreeCurrent returns early when destroySprite is off, so the sprite is removed here too; after
  // a full FreeCurrent the name is empty and this does nothing.
  RemovePixelSprite();
}

void AvatarLoader::SetAvatarTheme(bool goldenAvatar) {
  if (goldenAvatar) SetGoldAvatar();
  else SetDefaultAvatar();
}

void AvatarLoader::SetGoldAvatar() {
  if (engine::Image* border = borderImage.Get()) border->sprite = goldBorder;
}

void AvatarLoader::SetDefaultAvatar() {
  if (engine::Image* border = borderImage.Get()) border->sprite = silverBorder;
}

void SelfUserAvatarLoader::Start() {
  AvatarLoader* loader = avatarLoader.Get();
  UserDataManager* users = UserDataManager::Instance();
  if (loader && users && users->HasProfile()) loader->LoadAvatar(UserDataManager::UserData().AvatarUrl);
}
