#include "meta/controllers/MetaHooks.h"

#include "meta/controllers/reddot/RedDotManger.h"
#include "meta/controllers/reddot/RedDotType.h"

namespace Kestrune {

namespace {

std::shared_ptr<MetaHooks>& Installed() {
    static std::shared_ptr<MetaHooks> hooks = std::make_shared<MetaHooks>();
    return hooks;
}

} // namespace

void MetaHooks::RegisterRedDot(std::string_view node, std::function<bool()> show, std::function<bool()> gate) {
    RedDotManger* tree = RedDotManger::Current();
    if (auto type = ParseRedDotType(node); tree && type) tree->GetOrNew(*type).Register(std::move(show), std::move(gate));
}

void MetaHooks::RefreshRedDot(std::string_view node) {
    RedDotManger* tree = RedDotManger::Current();
    if (auto type = ParseRedDotType(node); tree && type) tree->Refresh(*type);
}

MetaHooks& MetaHooks::Current() { return *Installed(); }

void MetaHooks::Install(std::shared_ptr<MetaHooks> hooks) {
    Installed() = hooks ? std::move(hooks) : std::make_shared<MetaHooks>();
}

} // namespace Kestrune
