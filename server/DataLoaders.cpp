/*
 * Fetches named XML texts through DataStorage and files them in the XMLUtil cache. Load marks the
 * loader busy, and its callback stores the text before calling Done, which flips the flags. The
 * moves data reload has its own callback and leaves those flags alone.
 */
#include "server/DataLoaders.h"

#include "engine/io/Log.h"
#include "server/DataStorage.h"
#include "server/ServerParameters.h"
#include "server/ServerServices.h"

void DataLoader::Load() {
  isDone = false;
  loadingInProcess = true;
  progress = 0;
  const std::string name = fileName();
  DataStorage::LoadXML(name, XMLVersions::Version, [this, name](const std::string& text) {
    XMLUtil::AddToCache(name, text);
    Done();
  });
}

void DataLoader::Done() {
  loadingInProcess = false;
  progress = 1;
  isDone = true;
}

// The base flags are set first, so connectStore already sees isDone as true.
void BankDataLoader::Done() {
  DataLoader::Done();
  if (connectStore) connectStore();
}

void MovesDataLoader::ReloadMovesDataXML(std::function<void()> callback) {
  auto done = [callback](const std::string& text) {
    XMLUtil::AddToCache("movesData", text);
    Forget();
    if (callback) callback();
  };
  // The in-process server has no "load_xml": mode None reads the shipped copy again.
  if (ServerServices::Build().GetServerMode() == ServerMode::None)
    DataStorage::LoadXML("movesData", XMLVersions::Version, done);
  else
    DataStorage::ForceLoadXML("movesData", XMLVersions::Version, "movesDataVersion", done);
}
