// The after-edit rules of single fields: channel counts, CTCSS use, economiser timing,
// tone-system defaults and the special tones.
#include "planning/field_rules.h"

#include <iterator>

#include "pages/pages.h"
#include "params/enhanced_table.h"
#include "params/standard_table.h"
#include "planning/package_tests.h"
#include "screen/input.h"

namespace quillon {

namespace {

// Tone-system indexes before the last change of a tone-system field.
int16_t remembered_system_1 = 0;
int16_t remembered_system_2 = 0;

// One row of defaults, which apply_tone_defaults copies together into the duration, noise and tone
// parameters of one tone system.
struct ToneSystemDefaults {
    uint16_t encode_tone_duration;
    uint16_t noise_threshold;
    uint16_t tone_threshold;
};

// By tone-system index: KS400 CCIR, EEA, ZVEI, DZVEI, CML CCIR, EEA, ZVEI, DZVEI, SZVEI, Special.
constexpr ToneSystemDefaults TONE_SYSTEM_DEFAULTS[] = {
    {10, 12, 32}, {4, 6, 16}, {7, 8, 24}, {7, 7, 20}, {10, 12, 32},
    {4, 6, 16},   {7, 7, 20}, {7, 7, 20}, {7, 7, 20}, {7, 7, 20},
};
// Taken from the array itself, so the range test in apply_tone_defaults follows when a row is
// added.
constexpr int TONE_SYSTEM_COUNT = static_cast<int>(std::size(TONE_SYSTEM_DEFAULTS));

// The tones a set uses unless they were customised.
constexpr uint16_t STANDARD_GROUP_TONE = 10;
constexpr uint16_t STANDARD_REPEAT_TONE = 14;
constexpr uint16_t STANDARD_RESET_TONE = 12;

// An index outside the table leaves all three parameters as they were. Index 1, for example,
// stores 4, 6 and 16.
void apply_tone_defaults(int system, const ParamDef& duration, const ParamDef& noise, const ParamDef& tone) {
    if (system < 0 || system >= TONE_SYSTEM_COUNT) return;
    const ToneSystemDefaults& d = TONE_SYSTEM_DEFAULTS[system];
    duration.number().value = d.encode_tone_duration;
    noise.number().value = d.noise_threshold;
    tone.number().value = d.tone_threshold;
}

void redraw_here(const ParamDef& row) { redraw_field(current_page(), row); }

}  // namespace

// Searches from the top down, so unused channels below the last used one still count: with only
// channels 1 and 5 filled the result is 5.
int channel_count(const FreqTableValue& table) {
    for (int c = CHANNEL_COUNT; c > 0; --c)
        if (table.freqs[c - 1] != 0) return c;
    return 0;
}

// A channel may have a frequency in one direction only, so the longer table decides: transmit up
// to 3 and receive up to 7 gives 7 channels.
void frequencies_changed(const FieldDef&) {
    const int tx = channel_count(enhanced::tx_frequencies().freq_table());
    const int rx = channel_count(enhanced::rx_frequencies().freq_table());
    enhanced::no_of_channels().number().value = static_cast<uint16_t>(tx > rx ? tx : rx);
}

void tones_changed(const FieldDef&) {
    const auto& encode = enhanced::ctcss_encode_tones().tone_table().tones;
    const auto& decode = enhanced::ctcss_decode_tones().tone_table().tones;
    auto& used = enhanced::ctcss_used().flag_table().flags;
    // A tone in either direction is enough to mark the channel, and clearing both tones clears the
    // mark again.
    for (int c = 0; c < CHANNEL_COUNT; ++c) used[c] = encode[c] != 0 || decode[c] != 0 ? 1 : 0;
}

// The two times swap places, so live and dead time together come to 44 in both cases.
void set_economiser_times(bool with_ctcss) {
    // The economiser listens longer when it has to wait for a CTCSS tone.
    enhanced::economiser_live_time().number().value = with_ctcss ? 29 : 15;
    enhanced::economiser_dead_time().number().value = with_ctcss ? 15 : 29;
}

void options_fitted_changed(const FieldDef&) {
    if (enhanced::economiser_fitted().flag().is_set()) {
        set_economiser_times(PackageHasCtcss() != 0);
        return;
    }
    enhanced::economiser_live_time().number().value = 0;
    enhanced::economiser_dead_time().number().value = 0;
}

void economiser_timing_changed(const FieldDef& field) {
    auto& dead = enhanced::economiser_dead_time().number().value;
    auto& link = enhanced::link_establishment_time().number().value;
    // The link must stay established at least as long as the economiser sleeps.
    if (dead <= link) return;
    // The field just edited keeps its value and the other gives way. With dead time 29 and link
    // time 20, an edit of the dead time raises the link to 29, while an edit of the link lowers
    // the dead time to 20. For another field neither changes.
    if (field.param == &enhanced::economiser_dead_time())
        link = dead;
    else if (field.param == &enhanced::link_establishment_time())
        dead = link;
}

// Reads the Standard tone system but writes the Enhanced working parameters of the first system.
// It does not consult the remembered indexes, so each run brings the defaults back.
void standard_tone_system_changed(const FieldDef&) {
    apply_tone_defaults(standard::selcall_tone_system().choice().index, enhanced::encode_tone_duration(),
                        enhanced::noise_threshold(), enhanced::tone_threshold());
    redraw_here(enhanced::encode_tone_duration());
}

void enhanced_tone_system_changed(const FieldDef&) {
    auto& system_1 = enhanced::selcall_tone_system().choice();
    auto& system_2 = enhanced::selcall_tone_system_2().choice();
    const bool second = SequencesUseSecondSystem() != 0;
    // Without a second system in use the second index follows the first, so the comparison below
    // also sees its change and refreshes the second set of timings.
    if (!second) system_2.set_index(system_1.index);
    if (system_1.index != remembered_system_1)
        apply_tone_defaults(system_1.index, enhanced::encode_tone_duration(), enhanced::noise_threshold(),
                            enhanced::tone_threshold());
    if (system_2.index != remembered_system_2)
        apply_tone_defaults(system_2.index, enhanced::encode_tone_duration_2(), enhanced::noise_threshold_2(),
                            enhanced::tone_threshold_2());
    // Stored only after both comparisons, which need the old indexes to tell a real change from
    // passing through the field.
    remembered_system_1 = static_cast<int16_t>(system_1.index);
    remembered_system_2 = static_cast<int16_t>(system_2.index);

    redraw_here(enhanced::encode_tone_duration());
    if (second) {
        redraw_here(enhanced::encode_tone_duration_2());
        redraw_here(enhanced::selcall_tone_system_2());
    }
}

void special_tones_changed(const FieldDef&) {
    const uint16_t group_1 = enhanced::group_tone().number().value;
    const uint16_t group_2 = enhanced::group_tone_2().number().value;
    const uint16_t repeat_1 = enhanced::repeat_tone().number().value;
    const uint16_t repeat_2 = enhanced::repeat_tone_2().number().value;
    const uint16_t reset_1 = enhanced::reset_tone().number().value;
    const uint16_t reset_2 = enhanced::reset_tone_2().number().value;
    // One tone that differs from the standard 10, 14 or 12 of its role is enough to set the flag.
    const bool custom = group_1 != STANDARD_GROUP_TONE || group_2 != STANDARD_GROUP_TONE ||
                        repeat_1 != STANDARD_REPEAT_TONE || repeat_2 != STANDARD_REPEAT_TONE ||
                        reset_1 != STANDARD_RESET_TONE || reset_2 != STANDARD_RESET_TONE;
    enhanced::custom_group_repeat().flag().value = custom ? FLAG_SET : 0;
    // Only the French system gives the second tone system tones of its own.
    if (!enhanced::french_system_enabled().flag().is_set()) {
        enhanced::group_tone_2().number().value = group_1;
        enhanced::repeat_tone_2().number().value = repeat_1;
        enhanced::reset_tone_2().number().value = reset_1;
    }
}

void run_after_edit(const FieldDef& field) {
    if (field.after_edit == nullptr) return;
    cursor_off();
    field.after_edit(field);
    cursor_on();
}

void remember_tone_systems() {
    remembered_system_1 = static_cast<int16_t>(enhanced::selcall_tone_system().choice().index);
    remembered_system_2 = static_cast<int16_t>(enhanced::selcall_tone_system_2().choice().index);
}

// Index 0 is itself a table entry, so after this a tone system of index 0 counts as unchanged.
void reset_field_rules() {
    remembered_system_1 = 0;
    remembered_system_2 = 0;
}

}  // namespace quillon
