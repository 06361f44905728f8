/*
 * Turns the name of a value, as the pages label it, into the page field or fields behind it, and
 * explains a name it cannot resolve. A table of names is made from the page layouts on first use
 * and kept; lookups, suggestions and the full list read it. A lookup splits the name into page,
 * label and number, narrows the label's entries by page and number, and settles labels that stand
 * on several pages. The result may hold several fields, so a second step picks the one that
 * applies to the order code then in force.
 */
#include "cli/field_names.h"

#include <algorithm>
#include <limits>
#include <span>

#include "cli/name_distance.h"
#include "cli/page_text.h"
#include "fields/field_entry.h"
#include "fields/page_layouts.h"
#include "planning/package_tests.h"
#include "pages/pages.h"
#include "params/param_def.h"
#include "params/texts.h"

namespace quillon {

namespace {

// CHANNELS and PAIR entries are matched by a name with a number in brackets, SINGLE and TONE_LINE
// entries by the bare label.
enum class NameKind { SINGLE, CHANNELS, PAIR, TONE_LINE };

struct NameEntry {
    PageId page;
    const FieldDef* field;
    std::string name;
    NameKind kind;
    int index;  // PAIR: 0 the first value, 1 the second; TONE_LINE: the indication
    std::string key = {};      // the name as compared: lower case
    std::string written = {};  // as the messages write it
    bool first_written = false;  // the first entry written so
};

// The names are ASCII: only A to Z have a lower case, whatever the locale.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// A name as given, as it is compared: case and spaces at either end do not count.
std::string key_of(std::string_view given) { return lower(trimmed(given)); }

bool same_name(std::string_view a, std::string_view b) { return key_of(a) == key_of(b); }

// A PAIR's index counts from 0 and its written number from 1: index 1 is written "Encode tone
// durations[2]". A channel column keeps a literal N, as one entry stands for all its channels.
std::string written(const NameEntry& e) {
    switch (e.kind) {
    case NameKind::CHANNELS: return e.name + "[N]";
    case NameKind::PAIR: return e.name + "[" + std::to_string(e.index + 1) + "]";
    default: return e.name;
    }
}

// Every value a page can show, named, page by page in show's order. The pages' tables
// are fixed, so the names are made once: `--set` looks up every argument in them.
std::vector<NameEntry> make_name_entries() {
    std::vector<NameEntry> out;
    for (const ListedPage& listed : listed_pages()) {
        const PageId page = listed.page;
        const FieldList list = page_fields(page);
        for (int i = 0; i < list.count && !list.fields[i].empty(); ++i) {
            const FieldDef& f = list.fields[i];
            if (f.param == nullptr) continue;
            if (is_channel_column(f)) {
                if (const char* heading = channel_column_heading(f)) out.push_back({page, &f, heading, NameKind::CHANNELS, 0});
            } else if (is_tone_set(f)) {
                for (int k = 0; k < 16; ++k) out.push_back({page, &f, tone_set_label(f, k), NameKind::TONE_LINE, k});
            } else if (shows_single_value(f)) {
                // A pair gets both its names when its second field comes up; they share one label,
                // and the index tells them apart.
                if (const FieldDef* first = pair_first(page, f)) {
                    const std::string label = pair_label(*first, f);
                    out.push_back({page, first, label, NameKind::PAIR, 0});
                    out.push_back({page, &f, label, NameKind::PAIR, 1});
                } else {
                    out.push_back({page, &f, std::string(trimmed(f.param->label)), NameKind::SINGLE, 0});
                }
            }
        }
    }
    for (NameEntry& e : out) {
        e.key = key_of(e.name);
        e.written = written(e);
        // Looks back over the entries before this one, whose written forms earlier turns of this
        // loop have filled in.
        e.first_written = std::none_of(out.data(), &e, [&](const NameEntry& o) { return o.written == e.written; });
    }
    return out;
}

// by_key points into entries, so entries must not grow once the pointers are taken, and a copy of
// the table would still point into the first one. Moving it is fine, since a moved vector hands
// over its buffer.
struct NameTable {
    std::vector<NameEntry> entries;
    std::vector<const NameEntry*> by_key;  // sorted by key, in show's order where keys are alike
};

struct ByKey {
    bool operator()(const NameEntry* a, const NameEntry* b) const { return a->key < b->key; }
    bool operator()(const NameEntry* a, const std::string& key) const { return a->key < key; }
    bool operator()(const std::string& key, const NameEntry* b) const { return key < b->key; }
};

const NameTable& name_table() {
    static const NameTable table = [] {
        NameTable t{make_name_entries(), {}};
        for (const NameEntry& e : t.entries) t.by_key.push_back(&e);
        // The stable sort keeps show's order among equal keys, which the choice of a page in
        // find_named_field relies on.
        std::stable_sort(t.by_key.begin(), t.by_key.end(), ByKey{});
        return t;
    }();
    return table;
}

const std::vector<NameEntry>& name_entries() { return name_table().entries; }

// The entries of a name, in show's order.
std::span<const NameEntry* const> entries_named(const std::string& key) {
    const std::vector<const NameEntry*>& by_key = name_table().by_key;
    // An unknown key gives an empty span. The span stays valid after the return, because the table
    // is static and not changed once made.
    const auto [first, last] = std::equal_range(by_key.begin(), by_key.end(), key, ByKey{});
    return {first, last};
}

// The three names nearest to what was given; of names as near, the first in show's order.
std::string nearest(std::string_view given, const std::vector<NameEntry>& entries) {
    constexpr size_t SHOWN = 3;
    std::vector<std::pair<size_t, const NameEntry*>> ranked;  // the nearest so far, nearest first
    NameDistance distance(key_of(given));
    const NameEntry* last = nullptr;
    size_t d = 0;
    for (const NameEntry& e : entries) {
        if (!e.first_written) continue;
        // Once three names are held, a newcomer must beat the third's distance: with 1, 2 and 4
        // held, a name at 4 is passed over, and one at 2 goes in after the other 2 and pushes out
        // the 4.
        const size_t limit = ranked.size() < SHOWN ? std::numeric_limits<size_t>::max() : ranked.back().first;
        // Names that differ only in their number ("[1]", "[2]") follow each other.
        if (last == nullptr || e.key != last->key) d = distance.to(e.key, limit);
        last = &e;
        if (d >= limit) continue;
        const auto at = std::upper_bound(ranked.begin(), ranked.end(), d, [](size_t v, const auto& r) { return v < r.first; });
        ranked.insert(at, {d, &e});
        if (ranked.size() > SHOWN) ranked.pop_back();
    }
    std::string out;
    for (size_t i = 0; i < ranked.size(); ++i) out += (i ? ", " : "") + quoted(ranked[i].second->written);
    return out;
}

// The page a prefix names: its title, with or without "HQ520 ".
bool page_named(std::string_view prefix, PageId& page) {
    for (const ListedPage& listed : listed_pages()) {
        const std::string title = page_title(listed.page);
        std::string_view bare = title;
        if (bare.starts_with("HQ520 ")) bare.remove_prefix(6);
        if (same_name(prefix, title) || same_name(prefix, bare)) {
            page = listed.page;
            return true;
        }
    }
    return false;
}

// The pages that show a value of this name, as "the X page" ("X page or the Y page").
std::string pages_showing(std::span<const NameEntry* const> named, bool numbered) {
    std::string out;
    std::vector<PageId> listed;
    for (const NameEntry* e : named) {
        const bool entry_numbered = e->kind == NameKind::CHANNELS || e->kind == NameKind::PAIR;
        // Entries of the other form are left out, so "Label[2]" is not sent to a page that has
        // just a plain "Label".
        if (entry_numbered != numbered || std::find(listed.begin(), listed.end(), e->page) != listed.end()) continue;
        listed.push_back(e->page);
        out += (out.empty() ? "" : " or the ") + page_name(e->page);
    }
    return out;
}

}  // namespace

bool find_named_field(std::string_view name, NamedField& out, std::string& error) {
    std::string_view rest = trimmed(name);
    // PAGE_END stands for no page given; the entries of all pages are then considered.
    PageId page = PAGE_END;
    if (const size_t colon = rest.find(':'); colon != std::string_view::npos) {
        if (!page_named(rest.substr(0, colon), page)) {
            std::string pages;
            for (const ListedPage& listed : listed_pages()) pages += (pages.empty() ? "" : ", ") + quoted(page_title(listed.page));
            error = "no page " + quoted(trimmed(rest.substr(0, colon))) + "; the pages are " + pages;
            return false;
        }
        rest = trimmed(rest.substr(colon + 1));
    }
    // "Label[N]": a channel, or one of a pair; "Label [channel N]" as diff names a channel.
    int number = 0;
    std::string_view base = rest;
    if (rest.ends_with(']')) {
        const size_t open = rest.rfind('[');
        // Without a '[' this is empty and refused below, so open is a real position by the time
        // the base is cut. "Transmit Freqs [channel 3]" gives the number 3 and the base "Transmit
        // Freqs".
        std::string_view digits = open == std::string_view::npos ? "" : trimmed(rest.substr(open + 1, rest.size() - open - 2));
        if (lower(digits).starts_with("channel ")) digits = trimmed(digits.substr(8));
        // At most three digits, so stoi cannot go out of range.
        if (digits.empty() || digits.size() > 3 ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            error = "expected LABEL or LABEL[N], not " + quoted(rest);
            return false;
        }
        number = std::stoi(std::string(digits));
        base = trimmed(rest.substr(0, open));
    }

    const std::span<const NameEntry* const> named = entries_named(key_of(base));
    std::vector<const NameEntry*> found;
    const NameEntry* needs_number = nullptr;
    for (const NameEntry* e : named) {
        if (page != PAGE_END && e->page != page) continue;
        const bool numbered = e->kind == NameKind::CHANNELS || e->kind == NameKind::PAIR;
        if (numbered != (number != 0)) {
            if (e->kind == NameKind::CHANNELS) needs_number = e;
            continue;
        }
        // "[2]" picks index 1; "[3]" fits neither value of a pair and ends in the "has no value"
        // message.
        if (e->kind == NameKind::PAIR && e->index != number - 1) continue;
        found.push_back(e);
    }
    if (found.empty()) {
        const std::string given(rest);
        // The reasons go from the most specific to the least: a missing channel, a number the
        // label lacks, a label on another page, and last the nearest names, sought without the
        // number.
        if (needs_number != nullptr)
            error = quoted(needs_number->name) + " is a channel column: give its channel, as " +
                    quoted(needs_number->name + "[1]") + " to " + quoted(needs_number->name + "[20]");
        else if (number != 0 && std::any_of(named.begin(), named.end(), [&](const NameEntry* e) {
                     return page == PAGE_END || e->page == page;
                 }))
            error = quoted(base) + " has no value [" + std::to_string(number) + "]";
        else if (const std::string elsewhere = pages_showing(named, number != 0); page != PAGE_END && !elsewhere.empty())
            error = quoted(base) + " is not on the " + page_name(page) + ": it is on the " + elsewhere;
        else
            error = "unknown field " + quoted(given) + (page != PAGE_END ? " on the " + page_title(page) : "") +
                    "; nearest: " + nearest(base, name_entries());
        return false;
    }
    // The channel's range is checked after the search, so that channel 21 is answered with the
    // range and not as a name that was not found.
    if (found.front()->kind == NameKind::CHANNELS && (number < 1 || number > CHANNEL_COUNT)) {
        error = quoted(found.front()->name) + " has channels 1 to 20, not " + std::to_string(number);
        return false;
    }

    // A label two pages give names one field only where both show the same parameter and
    // one of them edits it ("Order code" on the File Page and on Channel Data).
    auto on_other_page = [&](const NameEntry* e) { return e->page != found.front()->page; };
    if (std::any_of(found.begin(), found.end(), on_other_page)) {
        const bool one_parameter = std::all_of(found.begin(), found.end(), [&](const NameEntry* e) {
            return e->field->param == found.front()->field->param;
        });
        if (!one_parameter) {
            std::string names;
            for (const NameEntry* e : found) {
                const std::string n = quoted(page_title(e->page) + ":" + e->written);
                // Two fields of one page can give the same name; it is suggested once.
                if (names.find(n) == std::string::npos) names += (names.empty() ? "" : ", ") + n;
            }
            error = quoted(rest) + " is on more than one page: give the page, as " + names;
            return false;
        }
        // The first entry that takes entries decides the page, else the first entry found. The
        // chosen page comes from found itself, so erasing the others leaves at least one.
        const auto editable =
            std::find_if(found.begin(), found.end(), [](const NameEntry* e) { return field_takes_entries(*e->field); });
        const PageId chosen = editable != found.end() ? (*editable)->page : found.front()->page;
        std::erase_if(found, [&](const NameEntry* e) { return e->page != chosen; });
    }

    // A failed lookup returns before this and leaves the caller's value as it was. Fields of one
    // page that share the name are all kept, for shown_named_field to choose from.
    out = NamedField{};
    out.page = found.front()->page;
    for (const NameEntry* e : found) out.fields.push_back(e->field);
    // Channel 3 becomes index 2. A pair's index stays 0, because its field already tells which of
    // the two values is meant.
    out.index = found.front()->kind == NameKind::CHANNELS ? number - 1 : found.front()->kind == NameKind::TONE_LINE ? found.front()->index : 0;
    out.name = found.front()->kind == NameKind::CHANNELS ? found.front()->name + "[" + std::to_string(number) + "]"
                                                         : found.front()->written;
    return true;
}

// Each field's condition is asked at the time of the call, so the order code must be in force
// before it, and the answer can change with the code. The first field that applies wins.
const FieldDef* shown_named_field(const NamedField& named, std::string& error) {
    for (const FieldDef* f : named.fields)
        if (f->applies()) return f;
    // Tells a name that no order code brings up from one that another order code may show. all_of
    // is true of an empty list, so a NamedField not filled in gets the first reason too.
    const bool never = std::all_of(named.fields.begin(), named.fields.end(),
                                   [](const FieldDef* f) { return f->condition == FieldNeverShown; });
    if (never)
        error = "no page shows " + quoted(named.name);
    else
        error = "the " + page_name(named.page) + " does not show " + quoted(named.name) + " for this order code";
    return nullptr;
}

// The names carry no page prefix; one that several pages write alike is listed once, at its first
// place in show's order.
std::vector<std::string> field_names() {
    std::vector<std::string> out;
    for (const NameEntry& e : name_entries())
        if (e.first_written) out.push_back(e.written);
    return out;
}

}  // namespace quillon
