// A component that writes every hook it receives into a shared journal.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"

// A static inside an inline function gives every source file the same list. Entries pile up until
// cleared, so fixtures clear it in SetUp.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

class Recorder : public engine::Component {
 public:
  std::string tagName = "r";
  int updates = 0;
  // Counts freed recorders of all tags, apart from OnDestroy, which runs earlier. It carries over
  // between tests, so zero it before measuring.
  static inline int destructed = 0;

  explicit Recorder(std::string tag = "r") : tagName(std::move(tag)) {}

  template <class V>
  void Fields(V& v) {
    v("tagName", tagName);
  }
  ~Recorder() override { ++destructed; }
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void Update() override {
    ++updates;
    Log("Update");
  }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }

 private:
  void Log(const char* hook) { Journal().push_back(tagName + "." + hook); }
};
