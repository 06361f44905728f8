// The Channel Data page's package-dependent columns and its channel rows. The field layer
// draws them and hands its drawing in at start-up, so that the order-code rules below the
// screens can show and erase them as the package changes. Each does nothing unless the
// Channel Data page is on screen.
#pragma once

namespace quillon {

struct ChannelPageOps {
    void (*show_ctcss_columns)() = nullptr;
    void (*erase_ctcss_columns)() = nullptr;
    void (*show_selcall_columns)() = nullptr;
    void (*erase_selcall_columns)() = nullptr;
    void (*redraw_rows)() = nullptr;
};
void install_channel_page(const ChannelPageOps& ops);

void show_ctcss_columns();
void erase_ctcss_columns();
void show_selcall_columns();
void erase_selcall_columns();
// The channel rows again after their values changed.
void redraw_channel_rows();
// The whole page again, optionally after blanking the inside of its window.
void redraw_channel_page(bool blank_first);

}  // namespace quillon
