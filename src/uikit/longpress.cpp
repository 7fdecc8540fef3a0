/*
 * Holds one replaceable callback; cancelling before one is set does nothing.
 */
#include "uikit/longpress.h"

namespace {

std::function<void()> cancel;

} // namespace

void cancelLongPress()
{
    if (cancel)
        cancel();
}

void setLongPressCanceller(std::function<void()> canceller)
{
    cancel = std::move(canceller);
}
