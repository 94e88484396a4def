#include "sdk/core/rest/MainHttpClient.h"

namespace Plovy::Http {

void MainHttpClient::Init() {
    updateEntry_ = PlovyUpdateManager::AddUpdate([this] { client_.Poll(); });
}

MainHttpClient::~MainHttpClient() {
    if (updateEntry_ && PlovyUpdateManager::IsHaveInstance()) PlovyUpdateManager::RemoveUpdate(*updateEntry_);
}

} // namespace Plovy::Http
