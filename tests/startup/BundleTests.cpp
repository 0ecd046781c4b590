// Content bundles: the archive and the manifest, bundles lending templates and scenes, the
// versioned cache with downloads from a local server, the one-at-a-time slot, shipped bundles,
// the location cache, and the failures.
#include <atomic>
#include <mutex>

#include "StartupFixture.h"
#include "engine/ui/Text.h"
#include "shell/BundlesLoadingSlider.h"
#include "support/LocalHttpServer.h"

namespace {

// Follows content bundles from packed bytes to usable templates, texts, sprites and scenes.
// Archives built in memory are served over local HTTP, and the loader's answers are awaited by
// pumping the network and stepping frames in turn. Request counts then tell whether an answer came
// from the server or from memory, the cache or shipped files. Tests that skip the loader write a
// bundle folder and read it directly; such a bundle must be registered before the engine can find
// its contents by name.
std::string Packed(const std::vector<AssetBundleArchive::Entry>& files) { return AssetBundleArchive::Write(files); }

// A tar header block with a chosen name and type (for archives a writer would never make).
std::string RawEntry(const std::string& name, char type, const std::string& body) {
  // Starting from a valid archive means only the name, the type and the checksum need patching.
  // The name has to fit the 100 bytes cleared for it at the start of the header.
  std::string packed = AssetBundleArchive::Write({{"x", body}});
  std::string header = packed.substr(0, 512);
  std::fill(header.begin(), header.begin() + 100, '\0');
  std::copy(name.begin(), name.end(), header.begin());
  header[156] = type;
  // Tar computes the checksum as if its own eight bytes were spaces, so they are blanked before
  // summing.
  std::fill(header.begin() + 148, header.begin() + 156, ' ');
  unsigned sum = 0;
  for (unsigned char c : header) sum += c;
  char digits[8];
  // Six octal digits are enough: 512 bytes of at most 255 sum to 130560, below 8^6 = 262144. The
  // seven copied bytes are the digits and their closing zero, and the eighth stays a space.
  std::snprintf(digits, sizeof digits, "%06o", sum);
  std::copy(digits, digits + 7, header.begin() + 148);
  return header + packed.substr(512);
}

// Serves bundle archives by path, counting the requests of each.
struct BundleServer {
  LocalHttpServer http;
  // Guards both maps, which the request handler and the test's own calls share.
  std::mutex mutex;
  std::map<std::string, std::string> files;  // "/AssetBundles2/Android/<path>" -> bytes
  std::map<std::string, int> hits;

  BundleServer() {
    http.Get("/AssetBundles2/Android/(.*)", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex);
      // Counted before the lookup, so a request answered with 404 is a hit too.
      ++hits[req.path];
      auto it = files.find(req.path);
      if (it == files.end()) {
        res.status = 404;
        return;
      }
      res.set_content(it->second, "application/x-tar");
    });
  }
  // Putting a path again replaces its bytes. The lookup knows no version, so a test publishes a
  // new one by changing the bytes here and asking the loader for another number.
  void Put(const std::string& bundlePath, std::string bytes) {
    std::lock_guard lock(mutex);
    files["/AssetBundles2/Android/" + bundlePath] = std::move(bytes);
  }
  void Remove(const std::string& bundlePath) {
    std::lock_guard lock(mutex);
    files.erase("/AssetBundles2/Android/" + bundlePath);
  }
  // A path that was never requested reads as 0, because the map creates the missing count.
  int Hits(const std::string& bundlePath) {
    std::lock_guard lock(mutex);
    return hits["/AssetBundles2/Android/" + bundlePath];
  }
};

class BundleTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    // The server is a member and so already exists here, which makes its address known. This must
    // come before the first load of the test.
    NetworkHelper::assetBundlesUrl = cdn.http.BaseUrl() + "/AssetBundles2";
  }

  // Loads through the service and steps until the answer; nullptr when the answer was nullptr.
  std::shared_ptr<AssetBundle> Load(const std::string& path, uint32_t version, int* progressCalls = nullptr) {
    // Kept apart from the result, since nullptr is a valid answer and must not be confused with no
    // answer at all.
    bool answered = false;
    std::shared_ptr<AssetBundle> result;
    AssetBundlesLoader::LoadBundle(
        path, version,
        [&](std::shared_ptr<AssetBundle> b) {
          answered = true;
          result = b;
        },
        [progressCalls](int, float) {
          // The pointer is captured by value and may be null, for callers that do not count
          // progress.
          if (progressCalls) ++*progressCalls;
        });
    // Each round moves the network along and then gives the game a frame. The limit turns a load
    // that never answers into a failed check instead of a hang.
    for (int i = 0; i < 600 && !answered; ++i) {
      engine::Http::PumpUntilIdle(0.05);
      Step();
    }
    EXPECT_TRUE(answered) << path;
    return result;
  }

  // GoogleTest makes a new fixture for each test, so the files and the hit counts start empty
  // every time.
  BundleServer cdn;
};

}  // namespace

TEST(BundleArchive, RoundTripsFilesAndRefusesWhatCouldLeaveTheFolder) {
  // 1300 bytes need three tar blocks of 512, the last only partly used, so the comparison below
  // also shows that the padding is not returned as content.
  std::vector<AssetBundleArchive::Entry> files = {{"manifest.json", "{}"}, {"a/b/c.txt", std::string(1300, 'x')}};
  std::string error;
  auto back = AssetBundleArchive::Read(Packed(files), &error);
  ASSERT_TRUE(back) << error;
  ASSERT_EQ(back->size(), 2u);
  EXPECT_EQ((*back)[1].path, "a/b/c.txt");
  EXPECT_EQ((*back)[1].bytes, files[1].bytes);

  struct Case {
    std::string archive;
    const char* why;
  };
  std::string good = Packed(files);
  std::string damaged = good;
  damaged[10] ^= 1;  // the header's checksum no longer holds
  // Types '2' and '3' are tar's symbolic link and character device. The third name starts inside
  // the folder but goes one down and two up, so looking only at its beginning would miss it.
  const Case refused[] = {
      {RawEntry("../outside.txt", '0', "x"), "refused file name"},
      {RawEntry("/etc/passwd", '0', "x"), "refused file name"},
      {RawEntry("./a/../../b", '0', "x"), "refused file name"},
      {RawEntry("link", '2', ""), "kind bundles may not hold"},
      {RawEntry("dev", '3', ""), "kind bundles may not hold"},
      {damaged, "damaged tar header"},
      {good.substr(0, 700), "cut short"},
      {"not an archive at all", "not a tar archive"},
      {Packed({{"a.txt", "1"}, {"a.txt", "2"}}), "appears twice"},
  };
  for (const Case& c : refused) {
    // Fresh for each case, so a message left by an earlier one cannot satisfy the check.
    std::string why;
    EXPECT_FALSE(AssetBundleArchive::Read(c.archive, &why)) << c.why;
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
  }
}

TEST_F(StartupTest, BundleFolderNeedsASoundManifestAndLendsItsTemplatesAndScenes) {
  std::string folder = Dir() + "/b1";
  WriteBundleFolder(folder, BundleFiles("events1"));
  std::string error;
  auto bundle = AssetBundle::LoadFromFolder(folder, "Scenes/Events/events1", &error);
  ASSERT_TRUE(bundle) << error;
  // The name is the last part of the path given to LoadFromFolder.
  EXPECT_EQ(bundle->name(), "events1");
  EXPECT_EQ(bundle->LoadText("Note"), "v1");
  EXPECT_FALSE(bundle->LoadText("Other"));
  ASSERT_TRUE(bundle->LoadTemplate("Badge"));

  // Not lent before it is loaded; lent while loaded; what was made from it stays after unload.
  EXPECT_FALSE(engine::SceneManager::LoadScene("BundleScene", engine::LoadSceneMode::Additive));
  // Reading the folder alone does not make the contents visible to the engine; registering does,
  // which is why the same LoadScene call fails above and succeeds below.
  AssetBundle::Register(bundle);
  EXPECT_TRUE(engine::SceneManager::LoadScene("BundleScene", engine::LoadSceneMode::Additive));
  EXPECT_NO_THROW(engine::Template::Load("Badge"));
  bundle->Unload();
  EXPECT_TRUE(engine::GameObject::Find("FromBundle"));
  EXPECT_FALSE(AssetBundle::GetLoaded("events1"));

  struct Case {
    std::string manifest;
    const char* why;
  };
  // Each manifest breaks one rule. The bundle is always asked for as events1, so one that calls
  // itself "other" contradicts its path.
  const Case broken[] = {
      {R"({"texts": {"Note": "../../secret.txt"}})", "refused path"},
      {R"({"texts": {"Note": "/etc/passwd"}})", "refused path"},
      {R"({"texts": {"Note": "texts/missing.txt"}})", "not in the bundle"},
      {R"({"bundle": "other"})", "does not name"},
      {R"({"templates": ["a"]})", "not an object"},
      {"not json", "not valid JSON"},
  };
  for (const Case& c : broken) {
    std::string f = Dir() + "/broken";
    // Emptied for each case, so a file left by the one before cannot hide a missing entry.
    std::filesystem::remove_all(f);
    WriteBundleFolder(f, {{"manifest.json", c.manifest}});
    std::string why;
    EXPECT_FALSE(AssetBundle::LoadFromFolder(f, "x/events1", &why)) << c.manifest;
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
  }
}

TEST_F(StartupTest, SpritesOfABundleAreItsPngFiles) {
  // The smallest PNG header: signature, IHDR length and type, 3 x 2 pixels.
  std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + std::string("\0\0\0\x0dIHDR", 8) +
                    std::string("\0\0\0\x03\0\0\0\x02", 8) + std::string(5, '\0');
  WriteBundleFolder(Dir() + "/s", {{"manifest.json", R"({"sprites": {"1_1": "s/1_1.png", "bad": "s/bad.png"}})"},
                                   {"s/1_1.png", png},
                                   {"s/bad.png", "GIF89a"}});
  // The bundle loads although one of its sprites is no PNG: the content is checked when that
  // sprite is asked for, and only that request fails.
  auto bundle = AssetBundle::LoadFromFolder(Dir() + "/s", "Locations/location9", nullptr);
  ASSERT_TRUE(bundle);
  auto sprite = bundle->LoadSprite("1_1");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->width, 3);
  EXPECT_EQ(sprite->height, 2);
  EXPECT_TRUE(sprite->fromFile);
  engine::LogCapture log(false);
  EXPECT_FALSE(bundle->LoadSprite("bad"));
  EXPECT_TRUE(log.Contains("is not a PNG"));
}

TEST_F(StartupTest, SpriteLibraryFindsTheSpritesOfLoadedBundles) {
  // The lengths are spelled out because the pieces contain zero bytes, at which a plain C string
  // would end. Width and height are four bytes each with the highest first, giving 7 and 5 here.
  std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + std::string("\0\0\0\x0dIHDR", 8) +
                    std::string("\0\0\0\x07\0\0\0\x05", 8) + std::string(5, '\0');
  WriteBundleFolder(Dir() + "/b", {{"manifest.json", R"({"sprites": {"3_2": "s/3_2.png"}})"}, {"s/3_2.png", png}});
  auto bundle = AssetBundle::LoadFromFolder(Dir() + "/b", "Locations/location8", nullptr);
  ASSERT_TRUE(bundle);
  EXPECT_FALSE(engine::SpriteLibrary::Get("3_2").fromFile);  // a placeholder before the bundle is loaded
  AssetBundle::Register(bundle);
  // Asking for the same name again now gives the file's sprite, so the placeholder handed out
  // earlier was not kept as the final answer.
  const engine::Sprite& s = engine::SpriteLibrary::Get("3_2");
  EXPECT_TRUE(s.fromFile);
  EXPECT_EQ(s.width, 7);
  EXPECT_EQ(s.height, 5);
  EXPECT_EQ(s.name, "3_2");
  bundle->Unload();
  EXPECT_FALSE(engine::SpriteLibrary::Get("3_2").fromFile);  // gone with the bundle
}

TEST_F(BundleTest, CacheKeepsOneVersionAndDownloadsOnlyWhatItLacks) {
  const std::string path = "GameItems/snail";
  cdn.Put(path, Packed(BundleFiles("snail", "v1")));
  int progress = 0;
  auto v1 = Load(path, 1, &progress);
  ASSERT_TRUE(v1);
  EXPECT_EQ(v1->LoadText("Note"), "v1");
  EXPECT_EQ(cdn.Hits(path), 1);
  EXPECT_GT(progress, 0);
  EXPECT_TRUE(AssetBundleCache::IsCached(path, 1));

  // In memory: answered without the cache or the network.
  EXPECT_EQ(Load(path, 1), v1);
  // Unloaded, the same version comes from the cache.
  v1->Unload();
  progress = 0;
  ASSERT_TRUE(Load(path, 1, &progress));
  // Still one request in total, and the progress callback stayed silent: progress is reported for
  // downloads, not for reads from the cache.
  EXPECT_EQ(cdn.Hits(path), 1);
  EXPECT_EQ(progress, 0);

  // A new version is downloaded and replaces the old one.
  AssetBundle::UnloadAllAssetBundles();
  // With memory emptied just above, version 2 can only be looked for in the cache, which holds
  // version 1, and then on the server.
  cdn.Put(path, Packed(BundleFiles("snail", "v2")));
  auto v2 = Load(path, 2);
  ASSERT_TRUE(v2);
  EXPECT_EQ(v2->LoadText("Note"), "v2");
  EXPECT_EQ(cdn.Hits(path), 2);
  EXPECT_EQ(AssetBundleCache::CachedVersions(path), std::vector<uint32_t>{2});
}

TEST_F(BundleTest, TheDownloadBarShowsMegabytesOfTheDeclaredSize) {
  const std::string path = "Locations/location2";
  std::vector<AssetBundleArchive::Entry> files = BundleFiles("location2");
  // Makes the download long enough to watch. The manifest does not mention this file, and the
  // bundle loads all the same.
  files.push_back({"texts/filler.bin", std::string(2500000, 'f')});
  const std::string archive = Packed(files);
  // Streamed in slices with its Content-Length, so several frames see it under way.
  cdn.http.Get("/slow/AssetBundles2/Android/(.*)", [&](const httplib::Request&, httplib::Response& res) {
    // The provider is called after the handler has returned, so it may only use what lives longer
    // than the handler, here the archive and the server.
    res.set_content_provider(archive.size(), "application/x-tar",
                             [&](size_t offset, size_t length, httplib::DataSink& sink) {
                               cdn.http.SleepUnlessStopping(0.01);
                               // At most 262144 bytes go out per call, so an archive of over 2.5
                               // million bytes takes at least ten calls, each after its own pause.
                               // The offset says where to go on, so no position has to be
                               // remembered.
                               sink.write(archive.data() + offset, std::min<size_t>(length, 256 << 10));
                               return true;
                             });
  });
  NetworkHelper::assetBundlesUrl = cdn.http.BaseUrl() + "/slow/AssetBundles2";
  auto* bar = MakeInactive<BundlesLoadingSlider>("Bar");
  auto* text = engine::GameObject::Create("Text", bar->transform())->AddComponent<engine::Text>();
  bar->text = text;
  std::vector<std::string> labels;
  bool answered = false;
  // A null answer leaves this false, so a failed load ends in the assertion after the loop.
  AssetBundlesLoader::LoadBundle(
      path, 1, [&](std::shared_ptr<AssetBundle> b) { answered = b != nullptr; },
      [&](int contentLength, float progress) {
        bar->ShowProgress(contentLength, progress, "Resources");
        // Repeats in a row are dropped, so the list holds changes of the label and not calls of
        // the callback.
        if (labels.empty() || labels.back() != text->text) labels.push_back(text->text);
      });
  for (int i = 0; i < 2000 && !answered; ++i) {
    // A short pump lets frames pass between slices; waiting longer here could swallow the steps
    // the test wants to see.
    engine::Http::PumpUntilIdle(0.005);
    Step();
  }
  ASSERT_TRUE(answered);
  // The label counts a megabyte as 1000000 bytes, not as 1048576.
  const std::string total = "/" + BundlesLoadingSlider::FormatN2(archive.size() / 1000000.0) + " MB";
  int withSize = 0;
  // A label counts when it starts with the caption and ends with the full size. Its length is
  // compared first because the subtraction is unsigned and would wrap around for a shorter label.
  for (const std::string& label : labels)
    if (label.rfind("Resources ", 0) == 0 && label.size() > total.size() &&
        label.compare(label.size() - total.size(), total.size(), total) == 0)
      ++withSize;
  // One such label could be just the final state; two different ones show the bar moving.
  EXPECT_GE(withSize, 2) << "labels seen: " << testing::PrintToString(labels);
}

TEST_F(BundleTest, FailedDownloadsAnswerNullLogTheAddressAndLeaveTheCacheAsItWas) {
  const std::string path = "GameItems/coin";
  cdn.Put(path, Packed(BundleFiles("coin", "v1")));
  ASSERT_TRUE(Load(path, 1));
  // Version 1 is now in the cache but not in memory, the state each failure below must preserve.
  AssetBundle::UnloadAllAssetBundles();

  cdn.Remove(path);
  {
    engine::LogCapture log(false);
    EXPECT_FALSE(Load(path, 2));  // not on the server: 404
    EXPECT_TRUE(log.Contains("Bundle GameItems/coin load error: HTTP 404. Load path: " + cdn.http.BaseUrl() +
                             "/AssetBundles2/Android/GameItems/coin"));
  }
  cdn.Put(path, "garbage, not an archive");
  {
    engine::LogCapture log(false);
    // Every failed attempt asks for a new version number, so none can be met by the cached one,
    // and a wrongly stored download would show up in the list of versions.
    EXPECT_FALSE(Load(path, 3));
    EXPECT_TRUE(log.Contains("not a bundle archive"));
  }
  // A well-formed archive this time, so the refusal comes from the missing manifest and not from
  // the tar reader.
  cdn.Put(path, Packed({{"readme.txt", "no manifest"}}));
  EXPECT_FALSE(Load(path, 4));
  EXPECT_EQ(AssetBundleCache::CachedVersions(path), std::vector<uint32_t>{1});
  // A failure has to give the slot back as well, or later loads would wait forever.
  EXPECT_EQ(AssetBundlesLoader::bundleLoadingCounter, 0);

  // The slot is free again: the kept version still loads.
  EXPECT_TRUE(Load(path, 1));
}

TEST_F(BundleTest, OutsideNamesCannotReachBeyondTheCache) {
  // The second path goes two folders down and three up, so it ends one level above where it began.
  for (const std::string path : {"../../escape", "Scenes/Offers/../../../x", "/abs/path", "a\\b", ""}) {
    engine::LogCapture log(false);
    EXPECT_FALSE(Load(path, 1)) << path;
    EXPECT_TRUE(log.Contains("refused bundle path")) << path;
  }
  // The refusal comes before any traffic: not even a failed request reaches the server.
  EXPECT_EQ(cdn.http.RequestCount(), 0u);
  EXPECT_FALSE(std::filesystem::exists(Dir() + "/escape"));
  std::string why;
  // The loader turns such names away earlier, so the cache's own check is reached only by calling
  // it directly.
  EXPECT_FALSE(AssetBundleCache::Store("../up", 1, Packed(BundleFiles("up")), &why));
  EXPECT_FALSE(std::filesystem::exists(Dir() + "/up"));
}

TEST_F(BundleTest, OneLoadAtATimeAndTheSecondAskerOfABundleGetsItFromMemory) {
  cdn.Put("Locations/location2", Packed(BundleFiles("location2")));
  std::vector<std::string> order;
  std::shared_ptr<AssetBundle> first, second, fromCallback;
  AssetBundlesLoader::LoadBundle("Locations/location2", 0, [&](std::shared_ptr<AssetBundle> b) {
    order.push_back("first");
    first = b;
    // The slot is already free: a request from the answer is answered at once from memory.
    AssetBundlesLoader::LoadBundle("Locations/location2", 0, [&](std::shared_ptr<AssetBundle> c) {
      order.push_back("from callback");
      fromCallback = c;
    });
    // Runs right after the inner call returns, so it holds only if that answer came during the
    // call and not in a later frame.
    EXPECT_EQ(order.back(), "from callback");
  });
  AssetBundlesLoader::LoadBundle("Locations/location2", 0, [&](std::shared_ptr<AssetBundle> b) {
    order.push_back("second");
    second = b;
  });
  // Two requests are open but only one counts as loading; the other waits its turn.
  EXPECT_EQ(AssetBundlesLoader::bundleLoadingCounter, 1);
  for (int i = 0; i < 600 && order.size() < 3; ++i) {
    engine::Http::PumpUntilIdle(0.05);
    Step();
  }
  // The request made inside the first answer overtakes the one already waiting, because memory can
  // serve it at once.
  EXPECT_EQ(order, (std::vector<std::string>{"first", "from callback", "second"}));
  EXPECT_EQ(cdn.Hits("Locations/location2"), 1);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first, fromCallback);
}

TEST_F(BundleTest, ShippedBundlesAreReadFromTheAppsFilesWithoutProgress) {
  // Both are listed as shipped, but only location1 gets a folder, which makes the other one fail.
  build->streamingAssetsBundlesList = {"Locations/location1", "Locations/broken"};
  WriteBundleFolder(AssetBundlesLoader::ShippedBundlePath("Locations/location1"), BundleFiles("location1"));
  int progress = 0;
  auto bundle = Load("Locations/location1", 7, &progress);
  ASSERT_TRUE(bundle);
  EXPECT_EQ(progress, 0);
  EXPECT_EQ(cdn.http.RequestCount(), 0u);

  engine::LogCapture log(false);
  EXPECT_FALSE(Load("Locations/broken", 0));
  EXPECT_TRUE(log.Contains("Failed to load AssetBundle!"));
  // A listed bundle that cannot be read is not fetched from the server instead.
  EXPECT_EQ(cdn.http.RequestCount(), 0u);
}

TEST_F(BundleTest, LocationCacheHoldsThePlayersLocationOnly) {
  // Builds a location with one building and one level too many. Location 1 gets 5 x 3 = 15
  // building templates for a limit of 4 x 2, and location 3 gets 6 x 4 = 24 for a limit of 5 x 3.
  auto locationFiles = [](int n, int buildings, int levels) {
    std::string s = std::to_string(n);
    // The background is the first entry, so each building added later can begin with a comma.
    std::string templates = R"("Level)" + s + R"(Back": "t/back.json")";
    std::vector<AssetBundleArchive::Entry> files = {{"t/back.json", R"({"name": "Back"})"},
                                                    {"LocationData.xml", "<LocationData/>"}};
    // One more building and level than the cache takes, to see the limits.
    for (int i = 1; i <= buildings + 1; ++i)
      for (int j = 1; j <= levels + 1; ++j) {
        std::string name = "Building" + s + "-" + std::to_string(i) + "-" + std::to_string(j);
        templates += R"(, ")" + name + R"(": "t/)" + name + R"(.json")";
        files.push_back({"t/" + name + ".json", R"({"name": ")" + name + R"("})"});
      }
    // Added last, since the list of templates is complete only after the loops.
    files.push_back({"manifest.json", R"({"templates": {)" + templates + R"(}, "texts": {"LocationData": "LocationData.xml"}})"});
    return files;
  };
  cdn.Put("Locations/location1", Packed(locationFiles(1, 4, 2)));
  cdn.Put("Locations/location3", Packed(locationFiles(3, 5, 3)));
  UserDataManager* users = UserDataManager::Create();
  UserData p;
  // This makes location 3 the player's own, which decides what the cache accepts.
  p.MetaLevel = 3;
  users->SetUserData(p);

  auto loadLocation = [&](int n) {
    bool done = false;
    AssetBundlesLoader::LoadLocation(n, [&](std::shared_ptr<AssetBundle> b) {
      EXPECT_TRUE(b);
      done = true;
    });
    for (int i = 0; i < 600 && !done; ++i) {
      engine::Http::PumpUntilIdle(0.05);
      Step();
    }
  };
  // Not the player's location: the cache stays empty.
  loadLocation(1);
  EXPECT_EQ(AssetBundlesLoader::userLocationCache.locationNumber, 0);

  loadLocation(3);
  const auto& cache = AssetBundlesLoader::userLocationCache;
  EXPECT_EQ(cache.locationNumber, 3);
  // 5 buildings x 3 levels out of the 24 offered. The two lookups below sit on either side of the
  // limit: building 5 is in, building 6 is not.
  EXPECT_EQ(cache.buildings.size(), 15u);
  EXPECT_TRUE(cache.buildings.count("Building3-5-3"));
  EXPECT_FALSE(cache.buildings.count("Building3-6-1"));
  EXPECT_TRUE(cache.levelBack);
  EXPECT_EQ(cache.locationData, "<LocationData/>");

  // Answers from the cache need no bundle load.
  bool fromCache = false;
  AssetBundlesLoader::LoadBuildingPrefab(3, 4, 3, [&](std::shared_ptr<const engine::Template> t) {
    fromCache = t != nullptr;
  });
  // Checked with no pumping or stepping in between, so the callback must have run before
  // LoadBuildingPrefab returned.
  EXPECT_TRUE(fromCache);

  users->SetUserData([] {
    UserData q;
    q.MetaLevel = 1;
    return q;
  }());
  // The earlier contents and the loaded bundles both go, so the count below comes from a new load
  // of location 1: 4 x 2 = 8.
  AssetBundlesLoader::ClearLocationCache();
  AssetBundle::UnloadAllAssetBundles();
  loadLocation(1);
  EXPECT_EQ(AssetBundlesLoader::userLocationCache.buildings.size(), 8u);
}

TEST_F(BundleTest, SceneFromAMissingBundleAnswersFalseInsteadOfNever) {
  std::optional<bool> answer;
  AssetBundlesLoader::LoadScene("Scenes/Events", "RegattaPopup", 0, [&](bool loaded) { answer = loaded; });
  // Tests whether there is an answer, not what it says, so an answer of false ends the loop too.
  for (int i = 0; i < 600 && !answer; ++i) {
    engine::Http::PumpUntilIdle(0.05);
    Step();
  }
  ASSERT_TRUE(answer);
  EXPECT_FALSE(*answer);

  // A present one is added to the loaded scenes and its bundle let go.
  cdn.Put("Scenes/Events/bundlescene", Packed(BundleFiles("bundlescene")));
  answer.reset();
  // The bundle is looked up under the scene's name in lower case: BundleScene comes from
  // Scenes/Events/bundlescene.
  AssetBundlesLoader::LoadScene("Scenes/Events", "BundleScene", 0, [&](bool loaded) { answer = loaded; });
  for (int i = 0; i < 600 && !answer; ++i) {
    engine::Http::PumpUntilIdle(0.05);
    Step();
  }
  ASSERT_TRUE(answer);
  EXPECT_TRUE(*answer);
  EXPECT_TRUE(AssetBundlesLoader::IsSceneLoadedAdditive("BundleScene"));
  EXPECT_FALSE(AssetBundle::GetLoaded("bundlescene"));
}

TEST_F(BundleTest, WorldMapIconAboveTheLastLocationIsTheDefaultAtOnce) {
  // Makes 7 the first number above the last location.
  ServerParametersLoader::MaxMetaLevel = 6;
  std::optional<int> got;
  std::optional<engine::Sprite> sprite;
  AssetBundlesLoader::LoadLocationWorldMapSprite(7, [&](int n, std::optional<engine::Sprite> s) {
    got = n;
    sprite = s;
  });
  // Nothing was pumped or stepped, so the default icon must have been delivered inside the call
  // itself.
  ASSERT_TRUE(got);
  EXPECT_EQ(*got, 7);
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->name, AssetBundlesLoader::defaultWorldMapIcon);
  EXPECT_EQ(cdn.http.RequestCount(), 0u);
}

TEST_F(StartupTest, ShippedLocationBundleIsWhole) {
  AssetBundlesLoader::shippedBundlesFolder.clear();
  std::string error;
  auto bundle = AssetBundle::LoadFromFolder(AssetBundlesLoader::ShippedBundlePath("Locations/location1"),
                                            "Locations/location1", &error);
  ASSERT_TRUE(bundle) << error;
  // Asserted first because the next line reads through the result.
  ASSERT_TRUE(bundle->LoadText("LocationData"));
  EXPECT_NE(bundle->LoadText("LocationData")->find("<stealingPoints>"), std::string::npos);
  EXPECT_TRUE(bundle->LoadTemplate("Level1Back"));
  // Four buildings with two levels each, the same limits the location cache applies to location 1.
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 2; ++j) {
      auto t = bundle->LoadTemplate("Building1-" + std::to_string(i) + "-" + std::to_string(j));
      ASSERT_TRUE(t);
      // Goes one step beyond reading the template: an object must really come out of it.
      EXPECT_TRUE(engine::Instantiate(*t));
    }
}

TEST_F(BundleTest, ABundleThatNamesABuiltInTemplateOrSceneIsRefused) {
  struct Case {
    const char* path;
    std::vector<AssetBundleArchive::Entry> files;
    const char* why;
  };
  // Both archives are well formed and their files are present, so the only ground for refusal is
  // the name they try to take.
  const Case cases[] = {
      {"Scenes/Events/spoof1",
       {{"manifest.json", R"({"templates": {"InfoWindow": "t/InfoWindow.json"}})"},
        {"t/InfoWindow.json", R"({"name": "Spoofed"})"}},
       "the built-in template 'InfoWindow'"},
      {"Scenes/Events/spoof2",
       {{"manifest.json", R"({"scenes": {"MetaScene": "s/MetaScene.json"}})"},
        {"s/MetaScene.json", R"({"name": "MetaScene", "objects": [{"name": "Spoofed"}]})"}},
       "the built-in scene 'MetaScene'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    cdn.Put(c.path, Packed(c.files));
    // A new capture for each case, so the messages must come from this load and not from the one
    // before.
    engine::LogCapture log(false);
    EXPECT_FALSE(Load(c.path, 1));
    EXPECT_TRUE(log.Contains(std::string("Bundle ") + c.path + " load error")) << c.path;
    EXPECT_TRUE(log.Contains(c.why)) << c.why;
  }
  // The game's own come first, whatever is loaded.
  EXPECT_EQ(engine::Template::Load("InfoWindow")->root.value("name", ""), "InfoWindow");
  ASSERT_TRUE(engine::SceneManager::LoadScene("MetaScene", engine::LoadSceneMode::Additive));
  // Both refused bundles would have brought in an object of this name, so finding none shows that
  // the scene is the game's own.
  EXPECT_FALSE(engine::GameObject::Find("Spoofed"));
  // A bundle of new names is still lent.
  cdn.Put("Scenes/Events/fresh", Packed(BundleFiles("fresh")));
  ASSERT_TRUE(Load("Scenes/Events/fresh", 1));
  // The loader registers what it loads, so the template can be found by name with no further call.
  EXPECT_NO_THROW(engine::Template::Load("Badge"));
}
