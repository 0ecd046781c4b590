/*
 * Builds objects from JSON templates and whole scenes from JSON served by name, then checks the
 * fields, references, hook order, error texts and load timing that result. The template tests
 * parse text with T or Template::FromText and build it with Instantiate; the scene tests register
 * a source and load through SceneManager. Holder shows what the JSON set, and Recorder writes its
 * hooks to a shared journal that SetUp empties. Synchronous builds show their result on return,
 * while asynchronous loads move on only as Step runs frames.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "Journal.h"
#include "engine/core/Template.h"

using namespace engine;

namespace {

// A component with fields of each kind a template sets.
class Holder : public Component {
 public:
  // The defaults here aren't zero, so a field that a template leaves out can be seen to keep its
  // own value, as speed does with 1.5.
  int count = 3;
  float speed = 1.5f;
  std::string label = "none";
  Vector3 offset{};
  std::vector<int> numbers;
  Ref<GameObject> target;
  Ref<Recorder> recorder;
  std::vector<Ref<GameObject>> list;

  // The names given here are the keys a template may use for this component, so "cuont" in the
  // error cases is refused. Ref fields are written as paths and resolved to objects or components.
  template <class V>
  void Fields(V& v) {
    v("count", count);
    v("speed", speed);
    v("label", label);
    v("offset", offset);
    v("numbers", numbers);
    v("target", target);
    v("recorder", recorder);
    v("list", list);
  }
};

ENGINE_COMPONENT(Holder, "Holder");
ENGINE_COMPONENT(Recorder, "Recorder");

class Templates : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Journal().clear();
  }
  static std::shared_ptr<const Template> T(const char* text) { return Template::FromText(text, "test.json"); }
};

// Paths start at the object that holds the component: "." is Popup itself and Panel/Close its
// grandchild. For recorder the path finds Panel, then the component of the field's type on it. The
// disabled Recorder and the inactive Close show that the two states hold back different hooks.
const char* kPopup = R"({
  "name": "Popup",
  "transform": { "position": [1, 2, 0] },
  "components": [
    { "type": "Holder", "count": 7, "label": "hi", "offset": [0, 1, 0], "numbers": [1, 2],
      "target": "Panel/Close", "recorder": "Panel", "list": [".", "Panel"] },
    { "type": "Recorder", "tagName": "root" },
    { "type": "Recorder", "tagName": "off", "enabled": false }
  ],
  "children": [
    { "name": "Panel", "components": [ { "type": "Recorder", "tagName": "panel" } ],
      "children": [ { "name": "Close", "active": false,
                      "components": [ { "type": "Recorder", "tagName": "close" } ] } ] }
  ]
})";

TEST_F(Templates, InstantiateSetsFieldsResolvesPathsAndRunsHooksInHierarchyOrder) {
  GameObject* g = Instantiate(*T(kPopup));
  auto* h = g->GetComponent<Holder>();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->count, 7);
  EXPECT_EQ(h->speed, 1.5f);  // absent: the component's default stays
  EXPECT_EQ(h->label, "hi");
  EXPECT_EQ(h->offset, Vector3(0, 1, 0));
  EXPECT_EQ(h->numbers, (std::vector<int>{1, 2}));
  EXPECT_EQ(h->target->name, "Close");
  EXPECT_EQ(h->recorder->tagName, "panel");
  ASSERT_EQ(h->list.size(), 2u);
  EXPECT_EQ(h->list[0].Get(), g);
  EXPECT_EQ(g->transform()->localPosition, Vector3(1, 2, 0));
  EXPECT_FALSE(g->GetComponents<Recorder>()[1]->enabled());
  // Awake for disabled components too; OnEnable only for enabled ones.
  Journal().erase(std::remove(Journal().begin(), Journal().end(), "off.Awake"), Journal().end());
  // Awake for every active object first, parents before children; inactive Close waits.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"root.Awake", "panel.Awake", "root.OnEnable", "panel.OnEnable"}));
}

TEST_F(Templates, LoadErrorsNameTheFileAndThePlace) {
  // expected is only a part of the message. Places are written as object path, component index and
  // field, so a wrong count gives A.components[0](Holder).count and a bad key in child B gives
  // A/B.
  struct Case {
    const char* json;
    const char* expected;
  } cases[] = {
      {R"({"name":"A","components":[{"type":"Nope"}]})", "test.json: A.components[0]: unknown component type 'Nope'"},
      {R"({"name":"A","components":[{"type":"Holder","cuont":1}]})", "unknown field 'cuont'"},
      {R"({"name":"A","components":[{"type":"Holder","target":"Missing/Child"}]})", "path 'Missing/Child' finds nothing"},
      {R"({"name":"A","components":[{"type":"Holder","count":"seven"}]})", "A.components[0](Holder).count"},
      {R"({"name":"A","children":[{"name":"B","colour":1}]})", "A/B: unknown key 'colour'"},
      {R"({"name":"A","components":[{"type":"Holder","recorder":"."}]})", "has no component of the field's type"},
      {R"({"name":"A", )", "not valid JSON"},
  };
  for (const auto& c : cases) {
    try {
      Instantiate(*T(c.json));
      ADD_FAILURE() << "no error for " << c.json;
    } catch (const TemplateError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
  // A failed build leaves nothing behind.
  Step();
  // Several cases put a Holder on A before they fail, so one left over from a half-built object
  // would be found here.
  EXPECT_EQ(SceneManager::FindObjectOfType<Holder>(true), nullptr);
}

TEST_F(Templates, CopyPointsInsideReferencesIntoTheCopyAndKeepsOutsideOnes) {
  GameObject* outside = GameObject::Create("Outside");
  GameObject* g = Instantiate(*T(kPopup));
  // This entry pointed at Panel, inside the template. Turned outward, it must still be the same
  // object in the copy, while target and list[0] move to the copy's own objects.
  g->GetComponent<Holder>()->list[1] = outside;
  GameObject* copy = Instantiate(g);
  auto* h = copy->GetComponent<Holder>();
  EXPECT_EQ(copy->name, "Popup(Clone)");
  // The path is looked up from the copy, so a reference carried over unchanged would fail here: it
  // would be the Close of the object copied from.
  EXPECT_EQ(h->target.Get(), copy->transform()->Find("Panel/Close")->gameObject());
  EXPECT_EQ(h->list[0].Get(), copy);
  EXPECT_EQ(h->list[1].Get(), outside);
  EXPECT_EQ(h->count, 7);
  EXPECT_FALSE(copy->GetComponents<Recorder>()[1]->enabled());
}

TEST_F(Templates, NestedTemplateTakesOverridesAndSourcesServeNames) {
  Template::ClearCache();
  Template::AddSource([](std::string_view name) -> std::optional<std::pair<std::string, std::string>> {
    if (name == "Badge")
      return std::make_pair(std::string(R"({"name":"Badge","components":[{"type":"Holder","count":1}]})"),
                            std::string("mem:Badge"));
    return std::nullopt;
  });
  // The first child overrides name and position and keeps count == 1 from Badge. The second
  // overrides only active, which shows that one use of a template doesn't affect the other.
  GameObject* g = Instantiate(*T(R"({"name":"Root","children":[
      {"template":"Badge","name":"B1","transform":{"position":[3,0,0]}},
      {"template":"Badge","active":false}]})"));
  ASSERT_EQ(g->transform()->childCount(), 2);
  GameObject* b1 = g->transform()->GetChild(0)->gameObject();
  EXPECT_EQ(b1->name, "B1");
  EXPECT_EQ(b1->GetComponent<Holder>()->count, 1);
  EXPECT_EQ(b1->transform()->localPosition, Vector3(3, 0, 0));
  EXPECT_FALSE(g->transform()->GetChild(1)->gameObject()->activeSelf());
  try {
    Instantiate(*T(R"({"name":"Root","children":[{"template":"Unknown"}]})"));
    ADD_FAILURE();
  } catch (const TemplateError& e) {
    EXPECT_NE(std::string(e.what()).find("Unknown"), std::string::npos);
  }
}

TEST_F(Templates, NestingIsBoundedWithAnErrorNamingTheTemplate) {
  // Children nested `depth` deep, then a template that includes itself.
  auto nested = [](int depth) {
    std::string json;
    for (int i = 0; i < depth; ++i) json += R"({"name":"N","children":[)";
    json += R"({"name":"Leaf"})";
    for (int i = 0; i < depth; ++i) json += "]}";
    return json;
  };
  GameObject* fine = Instantiate(*Template::FromText(nested(kMaxTemplateDepth - 2), "mem:Deep"));
  EXPECT_NE(fine->transform()->Find("N/N/N"), nullptr);
  Template::ClearCache();
  Template::AddSource([](std::string_view name) -> std::optional<std::pair<std::string, std::string>> {
    // Each Loop brings in another Loop, so only the depth limit can end the build.
    if (name == "Loop") return std::make_pair(std::string(R"({"name":"L","children":[{"template":"Loop"}]})"), std::string("mem:Loop"));
    return std::nullopt;
  });
  // One text is far too deep by itself; the other is a single level that pulls in Loop. The error
  // must name the text where the limit was passed, so the second expects mem:Loop and not
  // mem:Outer.
  for (auto [json, label] : {std::pair{nested(20000), std::string("mem:TooDeep")},
                             std::pair{std::string(R"({"template":"Loop"})"), std::string("mem:Outer")}}) {
    SCOPED_TRACE(label);
    try {
      Instantiate(*Template::FromText(json, label));
      ADD_FAILURE() << "no error";
    } catch (const TemplateError& e) {
      EXPECT_NE(std::string(e.what()).find("more than 256 levels deep"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(label == "mem:Outer" ? "mem:Loop" : "mem:TooDeep"), std::string::npos);
    }
  }
  Template::ClearCache();
}

class Scenes : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Journal().clear();
    SceneManager::ClearSceneSources();
    // "/A" in One starts at the scene's roots, which lets B refer to another root. Broken is valid
    // JSON with an unknown component type, so it fails in the build and not in the reading.
    SceneManager::AddSceneSource([](std::string_view name) -> std::optional<SceneText> {
      if (name == "One")
        return SceneText{R"({"name":"One","objects":[{"name":"A","components":[{"type":"Recorder","tagName":"a"}]},
                               {"name":"B","components":[{"type":"Holder","target":"/A"}]}]})",
                         "mem:One"};
      if (name == "Two")
        return SceneText{R"({"name":"Two","objects":[{"name":"C","components":[{"type":"Recorder","tagName":"c"}]}]})",
                         "mem:Two"};
      if (name == "Broken") return SceneText{R"({"name":"Broken","objects":[{"name":"X","components":[{"type":"Zzz"}]}]})", "mem:Broken"};
      return std::nullopt;
    });
  }
  void TearDown() override {
    SceneManager::ClearSceneSources();
    EngineTest::TearDown();
  }
};

TEST_F(Scenes, SingleReplacesAdditiveAddsAndPersistentObjectsSurvive) {
  GameObject* keep = GameObject::Create("Keep");
  SceneManager::DontDestroyOnLoad(keep);
  Ref<GameObject> keepRef(keep);
  Scene* one = SceneManager::LoadScene("One");
  ASSERT_NE(one, nullptr);
  EXPECT_FALSE(SceneManager::IsLoaded("Test"));
  EXPECT_EQ(GameObject::Find("B")->GetComponent<Holder>()->target.Get(), GameObject::Find("A"));
  SceneManager::LoadScene("Two", LoadSceneMode::Additive);
  EXPECT_TRUE(SceneManager::IsLoaded("One"));
  auto recorders = SceneManager::FindObjectsOfType<Recorder>();
  ASSERT_EQ(recorders.size(), 2u);
  EXPECT_EQ(recorders[0]->tagName, "a");  // load order
  EXPECT_EQ(recorders[1]->tagName, "c");

  // The default mode replaces both loaded scenes, including the older Two of the same name. Keep
  // was moved out of the scenes' reach, so it outlives this load as it did the first.
  SceneManager::LoadScene("Two");
  EXPECT_FALSE(SceneManager::IsLoaded("One"));
  EXPECT_TRUE(keepRef);
  EXPECT_EQ(GameObject::Find("Keep"), keep);
}

TEST_F(Scenes, AsyncLoadReportsProgressWaitsForActivationAndCallsBackAtEndOfFrame) {
  auto op = SceneManager::LoadSceneAsync("Two", LoadSceneMode::Additive);
  // Holds the load once the scene has been read: progress goes from 0 to 0.9 in one Step and stays
  // there however many follow. Setting it to true lets the next Step build the scene and call the
  // callback.
  op->allowSceneActivation = false;
  bool called = false;
  op->OnCompleted([&](AsyncOperation& o) {
    called = true;
    EXPECT_TRUE(o.error.empty());
  });
  EXPECT_EQ(op->progress, 0.0f);
  Step();
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  Step(3);
  EXPECT_FALSE(op->isDone);
  EXPECT_FALSE(SceneManager::IsLoaded("Two"));
  op->allowSceneActivation = true;
  Step();
  EXPECT_TRUE(op->isDone);
  EXPECT_TRUE(called);
  EXPECT_TRUE(SceneManager::IsLoaded("Two"));
  EXPECT_NE(GameObject::Find("C"), nullptr);

  // With activation allowed from the start, the next frame reads and builds it.
  auto now = SceneManager::LoadSceneAsync("One", LoadSceneMode::Additive);
  Step();
  EXPECT_TRUE(now->isDone);
  EXPECT_TRUE(SceneManager::IsLoaded("One"));
}

TEST_F(Scenes, FailedLoadsCompleteWithAnErrorAndUnloadDestroysObjects) {
  // An unknown name and a failing build both end as a completed operation with an error, not as an
  // exception from LoadSceneAsync or Step.
  auto missing = SceneManager::LoadSceneAsync("Nowhere", LoadSceneMode::Additive);
  auto broken = SceneManager::LoadSceneAsync("Broken", LoadSceneMode::Additive);
  int failures = 0;
  missing->OnCompleted([&](AsyncOperation& o) { failures += !o.error.empty(); });
  broken->OnCompleted([&](AsyncOperation& o) { failures += !o.error.empty(); });
  Step(3);
  EXPECT_EQ(failures, 2);
  EXPECT_NE(broken->error.find("unknown component type 'Zzz'"), std::string::npos);
  EXPECT_FALSE(SceneManager::IsLoaded("Broken"));

  SceneManager::LoadScene("Two", LoadSceneMode::Additive);
  Ref<GameObject> c(GameObject::Find("C"));
  // The name handed in lives in the scene being unloaded.
  auto op = SceneManager::UnloadSceneAsync(SceneManager::GetSceneByName("Two")->name());
  // The objects go during the call itself; only the operation waits for the next Step to be done.
  EXPECT_FALSE(c);
  EXPECT_FALSE(op->isDone);
  Step();
  EXPECT_TRUE(op->isDone);
}

}  // namespace
