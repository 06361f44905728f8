// The package-dependent columns of the Channel Data page, drawn and erased as the package
// changes, and its channel rows: what the pages floor runs for the order-code rules.
#pragma once

#include "pages/channel_page.h"

namespace quillon {

ChannelPageOps channel_column_ops();

}  // namespace quillon
