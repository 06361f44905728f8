/*
 * Compares the order code's package and band characters with those last recorded as applied and,
 * when a customised package differs, offers its test-data file. Only a successful load goes on to
 * update that record and redraw the page; every earlier exit returns 0 before either step.
 */
#include "planning/test_data_offer.h"

#include <cstdio>
#include <string_view>

#include "files/data_file.h"
#include "files/test_data.h"
#include "pages/pages.h"
#include "params/enhanced_table.h"
#include "params/order_code_layout.h"
#include "params/save_lists.h"
#include "planning/applied_order.h"
#include "planning/field_rules.h"
#include "planning/package_tests.h"
#include "platform/dos_files.h"
#include "screen/windows.h"

namespace quillon {

namespace {

bool can_open(const char* name) {
    std::FILE* f = dos_open(name, DOS_READ);
    if (f == nullptr) return false;
    std::fclose(f);
    return true;
}

// After test data were loaded the order code they hold counts as applied.
void record_applied_test_data() {
    const std::string_view code = order_code_text();
    AppliedOrderState& applied = applied_order();
    // Copies exactly the counted characters and adds no terminator, so the comparison in
    // offer_test_data gives each array's length explicitly.
    for (size_t i = 0; i < OC_PACKAGE_CHARS; ++i) applied.package[i] = code[OC_PACKAGE + i];
    for (size_t i = 0; i < OC_BAND_CHARS; ++i) applied.bands[i] = code[OC_TX_BAND + i];
    applied.selcall = PackageHasSelcall() != 0;
    applied.ctcss = PackageHasCtcss() != 0;
    applied.economiser = PackageHasEconomiser() != 0;
    applied.dtmf = PackageHasDtmf() != 0;
    applied.rx_lockout = PackageHasRxLockout() != 0;
    remember_tone_systems();
}

}  // namespace

int16_t offer_test_data() {
    if (!customised_package()) return 0;
    const std::string_view code = order_code_text();
    // A change in either the package or the bands is enough to go on; only when both match is
    // there nothing to offer.
    const AppliedOrderState& applied = applied_order();
    if (code.substr(OC_PACKAGE, OC_PACKAGE_CHARS) == std::string_view(applied.package, OC_PACKAGE_CHARS) &&
        code.substr(OC_TX_BAND, OC_BAND_CHARS) == std::string_view(applied.bands, OC_BAND_CHARS))
        return 0;

    char name[16];
    test_data_file_name(name, sizeof name);
    // Tested before the question, so a package without a readable file passes without a prompt.
    if (!can_open(name)) return 0;
    if (warning_box("Press 'Y' to load test data for this package") != 'Y') return 0;
    // Here -1 means success.
    if (load_data_file(name, DATA_VERSION_CURRENT, enhanced_save_list()) != -1) return 0;

    // Must follow the load, since it reads the order code afresh.
    record_applied_test_data();
    draw_page(page_def(PAGE_CHANNEL_DATA));
    return -1;
}

}  // namespace quillon
