// Where the bundle builder takes bundle content from and writes the bundles to. Used when
// bundles are built; nothing reads it while the game runs.
#pragma once

#include <string>
#include <vector>

#include "shell/ScriptableObject.h"

struct AssetBundlesConfigurationEelement {
  std::string bundlesFolder;
  std::string outputFolder;
  template <class V>
  void Fields(V& v) {
    v("bundlesFolder", bundlesFolder);
    v("outputFolder", outputFolder);
  }
};

class AssetBundlesConfiguration : public ScriptableObject {
 public:
  std::vector<AssetBundlesConfigurationEelement> elements;
  template <class V>
  void Fields(V& v) {
    v("elements", elements);
  }
};
