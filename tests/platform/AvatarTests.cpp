/*
 * Runs avatar loading against an HTTP server on this machine, then checks the pieces below it with
 * hand-made pixels. An address goes through a loader to a download or a cached file, becomes a
 * decoded picture, and ends as a sprite registered under the name that the image component shows.
 * Loads finish over stepped frames, so the tests step until the image is enabled again before they
 * look at the result.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteLibrary.h"
#include "platform/avatars/TextureLoader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "platform/avatars/AvatarCache.h"
#include "platform/avatars/AvatarLoader.h"
#include "support/LocalHttpServer.h"
#include "tests/platform/PlatformFixture.h"

namespace platform_test {
namespace {

// A w x h PNG's bytes.
std::string Png(const std::string& path, int w, int h) {
  // The PNG is saved by path and read back whole in binary mode. The file stays on disk, and the
  // cached-file test loads it again from there.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 40, 255));
  IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class AvatarTest : public PlatformTest {
 public:
  void SetUp() override {
    PlatformTest::SetUp();
    build.serverMode = ServerMode::Local;  // the test peer is plain http on 127.0.0.1
    png = Png(folder / "a.png", 6, 4);
    // One route answers /a.png, /b.png and /c.png with the same 6 x 4 picture, so tests tell
    // addresses apart by request counts and avatarUrl, not by pixels.
    peer.Get("/(\\w+)\\.png", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(png, "image/png");
    });
    peer.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      // One byte over the cap, the smallest body that has to be refused for its size.
      res.set_content(std::string(NetworkHelper::kMaxImageBytes + 1, 'x'), "image/png");
    });
    AvatarCache::downloads = 0;
  }
  AvatarLoader* NewLoader(bool active = true) {
    engine::GameObject* go = engine::GameObject::Create("Avatar");
    if (!active) go->SetActive(false);
    auto* image = go->AddComponent<engine::Image>();
    auto* loader = go->AddComponent<AvatarLoader>();
    loader->avatarImage = image;
    return loader;
  }
  bool Settled(AvatarLoader* l) {
    // The image is enabled again after a failure too, with the default sprite, so callers still
    // have to check picture() for success.
    return StepUntilIdle([&] { return l->avatarImage.Get()->enabled(); }, 600);
  }

  std::string png;
  LocalHttpServer peer;
};

TEST_F(AvatarTest, DownloadIsCachedUnderTheHashOfItsAddressAndServedFromThereNextTime) {
  // The slashes and dots in the query would lead out of the folder if the address were used as a
  // file name; hashing leaves only hex digits before .img.
  const std::string address = peer.Url("/a.png") + "?size=large&../../x";
  AvatarLoader* first = NewLoader();
  first->LoadAvatar(address);
  EXPECT_FALSE(first->avatarImage.Get()->enabled()) << "hidden while it downloads";
  ASSERT_TRUE(Settled(first));
  ASSERT_NE(first->picture(), nullptr) << first->lastError();
  EXPECT_EQ(first->picture()->width, 6);
  // The image draws the picture's own pixels.
  const std::string shown = first->avatarImage.Get()->sprite;
  EXPECT_EQ(shown.rfind(AvatarLoader::kDownloadedSprite, 0), 0u) << shown;
  const engine::Sprite& sprite = engine::SpriteLibrary::Get(shown);
  ASSERT_TRUE(sprite.pixels);
  EXPECT_EQ(sprite.width, 6);
  EXPECT_EQ(*sprite.pixels, first->picture()->rgba);

  const std::string file = AvatarCache::FileName(address);
  EXPECT_EQ(file, AvatarCache::Sha256Hex(address) + ".img");
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(AvatarCache::Folder())) names.push_back(e.path().filename());
  // Comparing the whole listing also proves that no second or temporary file is left in the
  // folder.
  EXPECT_EQ(names, std::vector<std::string>{file});

  AvatarLoader* second = NewLoader();
  second->LoadAvatar(address);
  ASSERT_TRUE(Settled(second));
  ASSERT_NE(second->picture(), nullptr);
  EXPECT_EQ(peer.RequestCount(), 1u) << "the second picture comes from the cache";
  EXPECT_EQ(AvatarCache::downloads, 1);
  EXPECT_NE(second->avatarImage.Get()->sprite, shown) << "each loader owns its picture's sprite";

  // Replaced by the default, or gone with its loader: the pixels leave the library.
  first->LoadAvatar("");
  EXPECT_EQ(first->avatarImage.Get()->sprite, "DefaultAvatar");
  EXPECT_FALSE(engine::SpriteLibrary::Get(shown).pixels);
  // The name is copied first, as the image goes away with the loader's game object.
  const std::string secondShown = second->avatarImage.Get()->sprite;
  engine::Destroy(second->gameObject());
  Step();
  EXPECT_FALSE(engine::SpriteLibrary::Get(secondShown).pixels);
}

TEST_F(AvatarTest, RefusedAddressesAreClearErrorsAndNeverRequested) {
  struct Case {
    ServerMode mode;
    std::string address;
  };
  // The first two cases are refused for the server mode alone, since the same address loads in
  // Local mode. The other four are refused in Local mode for their scheme, a lacking host or no
  // scheme at all.
  for (const Case& c : {Case{ServerMode::Prod, peer.Url("/a.png")}, Case{ServerMode::None, peer.Url("/a.png")},
                        Case{ServerMode::Local, "file:///etc/passwd"}, Case{ServerMode::Local, "https://"},
                        Case{ServerMode::Local, "ftp://example.com/a.png"}, Case{ServerMode::Local, "a.png"}}) {
    build.serverMode = c.mode;
    AvatarLoader* l = NewLoader();
    l->LoadAvatar(c.address);
    ASSERT_TRUE(Settled(l)) << c.address;
    EXPECT_EQ(l->picture(), nullptr) << c.address;
    EXPECT_NE(l->lastError().find("refused"), std::string::npos) << c.address;
    EXPECT_EQ(l->avatarImage.Get()->sprite, "DefaultAvatar");
  }
  EXPECT_EQ(peer.RequestCount(), 0u);
  build.serverMode = ServerMode::Local;
  AvatarLoader* big = NewLoader();
  big->LoadAvatar(peer.Url("/big"));
  ASSERT_TRUE(Settled(big));
  EXPECT_EQ(big->picture(), nullptr) << "over the picture cap";
  EXPECT_EQ(big->avatarImage.Get()->sprite, "DefaultAvatar");
  EXPECT_FALSE(std::filesystem::exists(AvatarCache::Folder() + "/" + AvatarCache::FileName(peer.Url("/big"))));
}

TEST_F(AvatarTest, OnlyTheLatestAddressIsShownAndAHiddenLoaderWaits) {
  AvatarLoader* l = NewLoader();
  l->LoadAvatar(peer.Url("/a.png"));
  l->LoadAvatar(peer.Url("/a.png"));
  EXPECT_EQ(l->downloadsStarted(), 1);
  l->LoadAvatar(peer.Url("/b.png"));
  // Waits for both requests rather than for the image, so that the reply for /a.png has come in
  // too and has had its chance to replace /b.png.
  ASSERT_TRUE(StepUntilIdle([&] { return peer.RequestCount() == 2 && engine::Http::PendingCount() == 0; }, 600));
  Step();
  EXPECT_EQ(l->avatarUrl, peer.Url("/b.png"));
  ASSERT_NE(l->picture(), nullptr);

  l->LoadAvatar("");
  EXPECT_EQ(l->avatarUrl, "");
  EXPECT_EQ(l->picture(), nullptr);
  EXPECT_EQ(l->avatarImage.Get()->sprite, "DefaultAvatar");
  l->LoadAvatar(peer.Url("/b.png"));
  // Counts a, b and b again: a start is counted even when the cache serves it.
  EXPECT_EQ(l->downloadsStarted(), 3) << "the forgotten address is fetched again (from the cache)";

  AvatarLoader* hidden = NewLoader(false);
  hidden->LoadAvatar(peer.Url("/c.png"));
  EXPECT_EQ(hidden->downloadsStarted(), 0);
  EXPECT_TRUE(hidden->loadAvatarOnEnable);
  hidden->gameObject()->SetActive(true);
  EXPECT_EQ(hidden->downloadsStarted(), 1);
}

TEST_F(AvatarTest, HashSquareCutAndCachedFiles) {
  EXPECT_EQ(AvatarCache::Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(AvatarCache::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // 56 bytes plus the 0x80 byte and the 8-byte length make 65, one more than a 64-byte block, so
  // the padding runs into a second block.
  EXPECT_EQ(AvatarCache::Sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
  struct Case {
    int w, h, side, firstPixelIndex;
  };
  // Each pixel holds its own index, so the first byte shows where the cut began. 5 x 2 skips (5 -
  // 2) / 2 = 1 column and starts at pixel 1; 4 x 3 skips 1 / 2 = 0; 2 x 5 skips 1 row of 2 pixels
  // and starts at pixel 2.
  for (const Case& c : {Case{5, 2, 2, 1}, Case{4, 3, 3, 0}, Case{2, 5, 2, 2 * 1}, Case{3, 3, 3, 0}}) {
    DownloadedImage img;
    img.width = c.w, img.height = c.h;
    for (int i = 0; i < c.w * c.h; ++i)
      for (int k = 0; k < 4; ++k) img.rgba.push_back(static_cast<uint8_t>(i));
    DownloadedImage sq = GetSquareTexture(img);
    EXPECT_EQ(sq.width, c.side);
    EXPECT_EQ(sq.height, c.side);
    EXPECT_EQ(sq.rgba[0], c.firstPixelIndex) << c.w << "x" << c.h;
  }
  engine::LogCapture log(false);
  EXPECT_EQ(AvatarCache::LoadCachedAvatar(folder / "missing.img"), nullptr);
  EXPECT_TRUE(log.Contains("[Avatar Loader] Avatar is NULL"));
  EXPECT_NE(AvatarCache::LoadCachedAvatar(folder / "a.png"), nullptr);
}

TEST_F(AvatarTest, PicturesBecomeCentredSpritesAndAPickedPictureReachesItsCallbackOnce) {
  DownloadedImage img;
  img.width = 3, img.height = 2;
  img.rgba.assign(3 * 2 * 4, 200);
  const std::string name = TextureLoader::SpriteFromTex2D(img);
  ASSERT_FALSE(name.empty());
  const engine::Sprite& sprite = engine::SpriteLibrary::Get(name);
  EXPECT_EQ(sprite.width, 3);
  EXPECT_EQ(sprite.height, 2);
  EXPECT_EQ(sprite.pivot, (engine::Vector2{0.5f, 0.5f}));
  EXPECT_NE(TextureLoader::SpriteFromTex2D(img), name) << "each picture its own sprite";
  // 23 bytes no longer match 3 x 2 x 4 = 24, and the picture is refused with an empty name.
  img.rgba.pop_back();
  engine::LogCapture log(false);
  EXPECT_EQ(TextureLoader::SpriteFromTex2D(img), "");
  EXPECT_EQ(TextureLoader::GetSquareTexture(DownloadedImage{}).width, 0);

  auto* loader = engine::GameObject::Create("Picker")->AddComponent<TextureLoader>();
  int picked = 0;
  // The callback throws on purpose: ImagePicked has to log the failure and still treat the
  // callback as used, so the second call does not run it.
  loader->StartPickImage([&](const DownloadedImage& i) {
    ++picked;
    EXPECT_EQ(i.width, 3);
    throw std::runtime_error("a failing callback");
  });
  loader->ImagePicked(img);
  loader->ImagePicked(img);
  EXPECT_EQ(picked, 1);
  EXPECT_TRUE(log.Contains("A picked picture's callback failed: a failing callback"));
}

}  // namespace
}  // namespace platform_test
