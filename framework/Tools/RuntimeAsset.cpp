/*
 * Non-template coroutine behind background loading; its by-value parameters keep the request and
 * the callback's captures alive while it is suspended.
 */
#include "framework/Tools/RuntimeAsset.h"

namespace runtime_asset_detail {

engine::Routine AwaitLoad(std::shared_ptr<engine::AsyncOperation> request, std::function<void()> onDone) {
    if (request) co_await request;
    if (onDone) onDone();
}

}  // namespace runtime_asset_detail
