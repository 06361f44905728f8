/*
 * Forwards column and row drawing requests to the operations installed at start-up, and redraws
 * the whole page itself through its descriptor. Until operations are installed, the forwarded
 * requests do nothing.
 */
#include "pages/channel_page.h"

#include "pages/pages.h"
#include "screen/windows.h"

namespace quillon {

namespace {

ChannelPageOps channel_ops;

void run(void (*op)()) {
    if (op != nullptr) op();
}

}  // namespace

void install_channel_page(const ChannelPageOps& ops) { channel_ops = ops; }

void show_ctcss_columns() { run(channel_ops.show_ctcss_columns); }
void erase_ctcss_columns() { run(channel_ops.erase_ctcss_columns); }
void show_selcall_columns() { run(channel_ops.show_selcall_columns); }
void erase_selcall_columns() { run(channel_ops.erase_selcall_columns); }
void redraw_channel_rows() { run(channel_ops.redraw_rows); }

void redraw_channel_page(bool blank_first) {
    // draw_page makes the page it draws current, so without this test a rule could switch pages
    // under the user.
    if (current_page() != PAGE_CHANNEL_DATA) return;
    if (blank_first) clear_window(PAGE_CHANNEL_DATA);
    draw_page(page_def(PAGE_CHANNEL_DATA));
}

}  // namespace quillon
