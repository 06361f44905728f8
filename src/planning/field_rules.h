// Package defaults and field-change rules: what follows when the order code or one of a
// few key fields changes. Everything written here is an Enhanced value.
#pragma once

#include <cstdint>

namespace quillon {

struct FieldDef;
struct FreqTableValue;
struct FlagTableValue;

// Brings the package-dependent values into line with the working order code, acting only
// on what differs from the order code applied last (AppliedOrderState). The after-edit of
// the order-code field; also run at start-up, after an upload and after RX lockout or TX
// inhibit were changed by hand.
void apply_order_code(const FieldDef& field);
void apply_order_code();

// Runs the field's after-edit rule, if it has one, with the cursor off while the rule
// redraws what it changed: after an edit, and wherever a value is set as if typed.
void run_after_edit(const FieldDef& field);

// After-edit operations of the fields.
void hardware_type_changed(const FieldDef& field);
void frequencies_changed(const FieldDef& field);
void tones_changed(const FieldDef& field);
void options_fitted_changed(const FieldDef& field);
void economiser_timing_changed(const FieldDef& field);
void standard_tone_system_changed(const FieldDef& field);
void enhanced_tone_system_changed(const FieldDef& field);
void special_tones_changed(const FieldDef& field);

// 1 + the index of the last channel with a frequency; 0 when none has one.
int channel_count(const FreqTableValue& table);
// A new band for the transmit or the receive table: band number, frequencies outside the
// band, VCO offsets, the current channel and the channel count.
void band_changed(FreqTableValue& table, FlagTableValue& vco_offsets);
// Economiser live and dead time for a set with or without CTCSS.
void set_economiser_times(bool with_ctcss);
// The selcall defaults of the package, and their removal.
void selcall_on();
void selcall_off();

// The tone systems the data now hold count as the ones last chosen: data loaded (a data
// file, the initial data, test data, a radio uploaded) change no tone system, so that
// passing through the tone-system field keeps the durations and thresholds they hold, and
// choosing another brings its defaults.
void remember_tone_systems();

// The remembered tone-system indexes back to 0.
void reset_field_rules();

}  // namespace quillon
