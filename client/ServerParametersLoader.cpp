/*
 * Turns one request into run-wide settings. Load posts it through NetworkHelper, the callback
 * hands the answer to Apply, and only a true result leads to Done. Apply fills static values that
 * other classes read, so it needs no live loader.
 */
#include "client/ServerParametersLoader.h"

#include "client/DataStorage.h"
#include "client/NetworkHelper.h"
#include "client/ServerServices.h"
#include "client/UserDataManager.h"
#include "engine/core/Template.h"
#include "engine/io/Log.h"
#include "protocol/APIMessages.h"
#include "protocol/APIPaths.h"
#include "protocol/XMLUtil.h"

ENGINE_COMPONENT(ServerParametersLoader, "ServerParametersLoader");

namespace {

void ShowLoadError(const std::string& reason) {
  // The same text goes to the log and the window. The window gets no handler, so closing it does
  // not ask the server again.
  std::string message = "Server parameters load error: " + reason;
  engine::Log(message);
  ServerServices::InfoWindow().Show(ServerServices::Localize("Error"), message, "", {});
}

}  // namespace

bool ServerParametersLoader::Apply(const APIMessage& answer) {
  if (answer.Code != APIMessageCodes::OK) {
    ShowLoadError(answer.ToString());
    return false;
  }
  // Reading into a local first means that a failed read leaves the static values as they were.
  ServerParameters parameters;
  std::string error;
  if (!answer.HasContent() || !answer.ReadContent(parameters, &error)) {
    // The error text is still empty when HasContent is false, because ReadContent is then not
    // called.
    ShowLoadError(error.empty() ? "the answer has no content" : error);
    return false;
  }
  MaxMetaLevel = parameters.MaxMetaLevel;
  XMLVersions::Version = parameters.XMLVersion;
  BundleVersions::bundlesVersions = parameters.AssetBundlesVersions;
  // Views that already show a profile must be told, since NextMetaLevelAvailable depends on the
  // value just set.
  if (UserDataManager* manager = UserDataManager::Instance(); manager && manager->HasProfile())
    manager->SendDataUpdatedEvent();
  if (ServerServices::Build().GetServerMode() == ServerMode::None)
    DataStorage::LoadXML("maxMetaLevel", XMLVersions::Version,
                         [](const std::string& text) { XMLUtil::AddToCache("maxMetaLevel", text); });
  return true;
}

void ServerParametersLoader::Load() {
  Loader::Load();
  NetworkHelper* net = NetworkHelper::Instance();
  if (!net) net = NetworkHelper::Create();
  // The answer may come after this component is destroyed, so the callback holds a Ref and not
  // `this`.
  engine::Ref<ServerParametersLoader> self(this);
  net->Post<APIMessage>(std::string(APIPaths::LOAD_SERVER_PARAMETERS), [self](const APIMessage& answer) {
    // The parameters apply whoever asked; a step destroyed meanwhile is not told. A refused
    // answer leaves the step loading and not done: start-up waits there, and the launcher
    // does not ask again every frame.
    bool applied = Apply(answer);
    if (ServerParametersLoader* loader = self.Get(); loader && applied) loader->Done();
  });
}
