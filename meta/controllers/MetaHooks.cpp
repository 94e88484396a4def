/*
 * Keeps the current hooks object, which is never null: it starts as a do-nothing MetaHooks and
 * installing null puts a new one back, so Current needs no check.
 */
#include "meta/controllers/MetaHooks.h"

namespace Kestrune {

namespace {

std::shared_ptr<MetaHooks>& Installed() {
    static std::shared_ptr<MetaHooks> hooks = std::make_shared<MetaHooks>();
    return hooks;
}

} // namespace

MetaHooks& MetaHooks::Current() { return *Installed(); }

void MetaHooks::Install(std::shared_ptr<MetaHooks> hooks) {
    Installed() = hooks ? std::move(hooks) : std::make_shared<MetaHooks>();
}

} // namespace Kestrune
