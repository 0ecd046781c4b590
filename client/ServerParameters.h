// What "load_server_parameters" answers, and the run-wide values taken from it: the version
// of the configuration set and the versions of the content bundles.
#pragma once

#include <map>
#include <string>

struct ServerParameters {
  int MaxMetaLevel = 0;  // the number of locations
  int XMLVersion = 0;    // -1: fetch every file on every start and cache nothing
  std::map<std::string, int> AssetBundlesVersions;

  template <class V>
  void Fields(V& v) {
    v("MaxMetaLevel", MaxMetaLevel);
    v("XMLVersion", XMLVersion);
    v("AssetBundlesVersions", AssetBundlesVersions);
  }
};

class XMLVersions {
 public:
  static inline int Version = 0;
};

class BundleVersions {
 public:
  static constexpr int defaultBundlesVersion = 0;
  static inline std::map<std::string, int> bundlesVersions;
  static int GetBundlesVersion(const std::string& name) {
    auto it = bundlesVersions.find(name);
    return it == bundlesVersions.end() ? defaultBundlesVersion : it->second;
  }
};
