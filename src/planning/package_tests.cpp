/*
 * Derives what a set offers from three characters of the working order code, read again on each
 * call, so no answer is kept here to go stale. The package digit picks the family, and the same
 * option character means different things under different packages, so an option counts only
 * together with its digit. Some Enhanced answers come from the parameter table instead. Yes may be
 * -1, 1 or a stored flag value, so callers must test for nonzero.
 */
#include "planning/package_tests.h"

#include "params/enhanced_table.h"
#include "params/order_code_layout.h"

namespace quillon {

namespace {

// Characters of the working order code: d5 the package digit, d6 and d7 the options.
char d5() { return package_digit(); }
char d6() { return order_code_at(OC_OPTION_1); }
char d7() { return order_code_at(OC_OPTION_2); }

bool in(char c, const char* set) {
    for (; *set != '\0'; ++set)
        if (*set == c) return true;
    return false;
}

// These two tests split all characters at '6', so one that is no digit still lands on a side: a
// blank counts as standard, a letter as enhanced.
bool standard_code() { return d5() <= '5'; }
bool enhanced_set() { return d5() >= '6'; }
bool selcall_package() { return in(d5(), "459"); }
bool contains(const ParamDef& row, char c) {
    for (char t : row.text().text())
        if (t == c) return true;
    return false;
}

}  // namespace

int16_t IsStandardPackage() { return standard_code() ? -1 : 0; }
int16_t IsEnhancedPackage() { return enhanced_set() ? -1 : 0; }
int16_t PackageHasCtcss() { return in(d5(), "125789") ? -1 : 0; }
int16_t PackageHasDtmf() { return in(d5(), "238") ? -1 : 0; }
int16_t PackageHasSelcall() { return selcall_package() ? -1 : 0; }
int16_t IsStandardSelcallPackage() { return in(d5(), "45") ? -1 : 0; }
int16_t IsEnhancedSelcallPackage() { return d5() == '9' ? 1 : 0; }

int16_t PackageHasEconomiser() {
    if (enhanced_set()) return static_cast<int16_t>(enhanced::economiser_fitted().flag().value);
    if (in(d5(), "0123")) return d7() == '1' ? -1 : 0;
    return 0;
}

int16_t PackageHasRxLockout() {
    if (customised_package()) return static_cast<int16_t>(enhanced::rx_lockout().flag().value);
    if (in(d5(), "0123") && d6() == '1') return -1;
    // Every option but "always open" brings lockout: package 4 with d7 '2' gives -1, with '1' it
    // falls through to 0.
    if (selcall_package() && d7() != '1') return -1;
    if (in(d5(), "78") && d7() == '1') return -1;
    return 0;
}

// Under a selcall package d7 selects one case: '0' opens on call, '1' is always open, '2' has no
// identities. At most one of these four functions says yes.
int16_t SelcallOpensOnCall() { return selcall_package() && d7() == '0' ? -1 : 0; }
int16_t SelcallAlwaysOpen() { return selcall_package() && d7() == '1' ? -1 : 0; }
int16_t StandardSelcallNoIdentities() { return standard_code() && in(d5(), "45") && d7() == '2' ? -1 : 0; }
int16_t EnhancedSelcallNoIdentities() { return enhanced_set() && d5() == '9' && d7() == '2' ? -1 : 0; }

int16_t ShowStandardIdentities() {
    return standard_code() && selcall_package() && !StandardSelcallNoIdentities() ? 1 : 0;
}

int16_t ShowEnhancedIdentities() {
    return enhanced_set() && selcall_package() && !EnhancedSelcallNoIdentities() ? 1 : 0;
}

int16_t SelcallAlarmOff() { return selcall_package() && d6() == '0' ? -1 : 0; }
// A customised package answers yes to both single shot and repeat whatever d6 holds, so the alarm
// tests do not exclude one another.
int16_t SelcallAlarmSingleShot() { return selcall_package() && (customised_package() || d6() == '1') ? -1 : 0; }
int16_t SelcallAlarmRepeat() { return selcall_package() && (customised_package() || d6() == '2') ? -1 : 0; }

int16_t ShowStandardAlarmSequence() {
    return IsStandardSelcallPackage() && (SelcallAlarmSingleShot() || SelcallAlarmRepeat()) ? 1 : 0;
}

int16_t SequencesUseSecondSystem() {
    if (!enhanced_set()) return 0;
    // One opening bracket in any of the six sequences is enough.
    for (const ParamDef* row :
         {&enhanced::send_sequence(), &enhanced::alarm_sequence(), &enhanced::call_acknowledge_sequence(),
          &enhanced::remote_reset_acknowledge(), &enhanced::ptt_press_sequence(),
          &enhanced::ptt_release_sequence()})
        if (contains(*row, '(')) return -1;
    return 0;
}

int16_t FieldNeverShown() { return 0; }

int16_t FrenchSystemShown() { return static_cast<int16_t>(enhanced::french_system_enabled().flag().value); }

}  // namespace quillon
