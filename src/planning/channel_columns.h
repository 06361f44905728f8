// The package-dependent columns of the Channel Data page, drawn and erased as the package
// changes. Each does nothing unless the Channel Data page is on screen.
#pragma once

namespace quillon {

void show_ctcss_columns();
void erase_ctcss_columns();
void show_selcall_columns();
void erase_selcall_columns();
// The channel rows again after their values changed.
void redraw_channel_rows();
// The whole page again, optionally after blanking the inside of its window.
void redraw_channel_page(bool blank_first);

}  // namespace quillon
