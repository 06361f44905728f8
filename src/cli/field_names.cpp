#include "cli/field_names.h"

#include <algorithm>
#include <cctype>

#include "cli/page_text.h"
#include "fields/field_entry.h"
#include "fields/page_layouts.h"
#include "planning/package_tests.h"
#include "pages/pages.h"
#include "params/param_def.h"
#include "params/texts.h"

namespace quillon {

namespace {

enum class NameKind { SINGLE, CHANNELS, PAIR, TONE_LINE };

struct NameEntry {
    PageId page;
    const FieldDef* field;
    std::string name;
    NameKind kind;
    int index;  // PAIR: 0 the first value, 1 the second; TONE_LINE: the indication
};

std::string lower(std::string_view s) {
    std::string out;
    for (char c : s) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool same_name(std::string_view a, std::string_view b) { return lower(trimmed(a)) == lower(trimmed(b)); }

// Every value a page can show, named, page by page in show's order.
std::vector<NameEntry> name_entries() {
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
    return out;
}

std::string written(const NameEntry& e) {
    switch (e.kind) {
    case NameKind::CHANNELS: return e.name + "[N]";
    case NameKind::PAIR: return e.name + "[" + std::to_string(e.index + 1) + "]";
    default: return e.name;
    }
}

size_t distance(std::string_view a, std::string_view b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t up = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

// The three names nearest to what was given.
std::string nearest(std::string_view given, const std::vector<NameEntry>& entries) {
    std::vector<std::pair<size_t, std::string>> ranked;
    const std::string key = lower(trimmed(given));
    for (const NameEntry& e : entries) {
        const std::string name = written(e);
        if (std::none_of(ranked.begin(), ranked.end(), [&](const auto& r) { return r.second == name; }))
            ranked.emplace_back(distance(key, lower(e.name)), name);
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string out;
    for (size_t i = 0; i < ranked.size() && i < 3; ++i) out += (i ? ", " : "") + quoted(ranked[i].second);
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
std::string pages_showing(std::string_view base, bool numbered, const std::vector<NameEntry>& entries) {
    std::string out;
    std::vector<PageId> listed;
    for (const NameEntry& e : entries) {
        const bool entry_numbered = e.kind == NameKind::CHANNELS || e.kind == NameKind::PAIR;
        if (!same_name(e.name, base) || entry_numbered != numbered ||
            std::find(listed.begin(), listed.end(), e.page) != listed.end())
            continue;
        listed.push_back(e.page);
        out += (out.empty() ? "" : " or the ") + page_name(e.page);
    }
    return out;
}

}  // namespace

bool find_named_field(std::string_view name, NamedField& out, std::string& error) {
    const std::vector<NameEntry> entries = name_entries();
    std::string_view rest = trimmed(name);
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
        std::string_view digits = open == std::string_view::npos ? "" : trimmed(rest.substr(open + 1, rest.size() - open - 2));
        if (lower(digits).starts_with("channel ")) digits = trimmed(digits.substr(8));
        if (digits.empty() || digits.size() > 3 ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            error = "expected LABEL or LABEL[N], not " + quoted(rest);
            return false;
        }
        number = std::stoi(std::string(digits));
        base = trimmed(rest.substr(0, open));
    }

    std::vector<const NameEntry*> found;
    const NameEntry* needs_number = nullptr;
    for (const NameEntry& e : entries) {
        if ((page != PAGE_END && e.page != page) || !same_name(e.name, base)) continue;
        const bool numbered = e.kind == NameKind::CHANNELS || e.kind == NameKind::PAIR;
        if (numbered != (number != 0)) {
            if (e.kind == NameKind::CHANNELS) needs_number = &e;
            continue;
        }
        if (e.kind == NameKind::PAIR && e.index != number - 1) continue;
        found.push_back(&e);
    }
    if (found.empty()) {
        const std::string given(rest);
        if (needs_number != nullptr)
            error = quoted(needs_number->name) + " is a channel column: give its channel, as " +
                    quoted(needs_number->name + "[1]") + " to " + quoted(needs_number->name + "[20]");
        else if (number != 0 && std::any_of(entries.begin(), entries.end(), [&](const NameEntry& e) {
                     return same_name(e.name, base) && (page == PAGE_END || e.page == page);
                 }))
            error = quoted(base) + " has no value [" + std::to_string(number) + "]";
        else if (const std::string elsewhere = pages_showing(base, number != 0, entries); page != PAGE_END && !elsewhere.empty())
            error = quoted(base) + " is not on the " + page_name(page) + ": it is on the " + elsewhere;
        else
            error = "unknown field " + quoted(given) + (page != PAGE_END ? " on the " + page_title(page) : "") +
                    "; nearest: " + nearest(base, entries);
        return false;
    }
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
                const std::string n = quoted(page_title(e->page) + ":" + written(*e));
                if (names.find(n) == std::string::npos) names += (names.empty() ? "" : ", ") + n;
            }
            error = quoted(rest) + " is on more than one page: give the page, as " + names;
            return false;
        }
        const auto editable =
            std::find_if(found.begin(), found.end(), [](const NameEntry* e) { return field_takes_entries(*e->field); });
        const PageId chosen = editable != found.end() ? (*editable)->page : found.front()->page;
        std::erase_if(found, [&](const NameEntry* e) { return e->page != chosen; });
    }

    out = NamedField{};
    out.page = found.front()->page;
    for (const NameEntry* e : found) out.fields.push_back(e->field);
    out.index = found.front()->kind == NameKind::CHANNELS ? number - 1 : found.front()->kind == NameKind::TONE_LINE ? found.front()->index : 0;
    out.name = found.front()->kind == NameKind::CHANNELS ? found.front()->name + "[" + std::to_string(number) + "]"
                                                         : written(*found.front());
    return true;
}

const FieldDef* shown_named_field(const NamedField& named, std::string& error) {
    for (const FieldDef* f : named.fields)
        if (f->applies()) return f;
    const bool never = std::all_of(named.fields.begin(), named.fields.end(),
                                   [](const FieldDef* f) { return f->condition == FieldNeverShown; });
    if (never)
        error = "no page shows " + quoted(named.name);
    else
        error = "the " + page_name(named.page) + " does not show " + quoted(named.name) + " for this order code";
    return nullptr;
}

std::vector<std::string> field_names() {
    std::vector<std::string> out;
    for (const NameEntry& e : name_entries()) {
        const std::string name = written(e);
        if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
    }
    return out;
}

}  // namespace quillon
