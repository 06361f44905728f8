/*
 * Turns the values shown on the pages into JSON text. json_members flattens page_values() into
 * keyed members, gathering the channels of a label or the two parts of a joined value into arrays;
 * customisation_json writes such a list out, and difference_json pairs two lists and writes the
 * members that differ as [first, second]. Both write through ObjectWriter, which opens a new page
 * object whenever the page changes, so the members of a page must arrive together or its key would
 * appear twice.
 */
#include "cli/page_json.h"

#include <cstdio>
#include <map>
#include <tuple>

#include "cli/page_text.h"
#include "fields/field_display.h"
#include "platform/cp437.h"

namespace quillon {

namespace {

// A text keeps the spaces it starts with (they are part of it on the page); other values
// are shown aligned in their place, and only what is written counts.
std::string json_text(const PageValue& v) {
    const std::string_view text = v.text;
    const size_t last = text.find_last_not_of(' ');
    // A blank value becomes an empty string; past this point a character other than a space
    // exists, so the search for the first one succeeds.
    if (last == std::string_view::npos) return {};
    const size_t first = v.field != nullptr && v.field->display == show_text ? 0 : text.find_first_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

void append_json_string(std::string& out, std::string_view cp437_text) {
    out += '"';
    for (char ch : cp437_text) {
        const auto b = static_cast<unsigned char>(ch);
        if (b == '"' || b == '\\') {
            out += '\\';
            out += ch;
        } else if (b < 0x20 || b == 0x7F) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04X", unsigned{b});
            out += esc;
        } else if (b < 0x80) {
            out += ch;
        } else {
            // CP437 has one byte per character, so converting byte by byte splits nothing.
            out += utf8_from_cp437(std::string_view(&ch, 1));
        }
    }
    out += '"';
}

void append_value_json(std::string& out, const JsonMember* m) {
    // No member at all is null, as distinct from a blank value, which is written "".
    if (m == nullptr) {
        out += "null";
    } else if (!m->array) {
        append_json_string(out, m->values.front());
    } else {
        out += '[';
        for (size_t i = 0; i < m->values.size(); ++i) {
            if (i) out += ", ";
            append_json_string(out, m->values[i]);
        }
        out += ']';
    }
}

std::string value_json(const JsonMember* m) {
    std::string out;
    append_value_json(out, m);
    return out;
}

std::string pair_json(const std::string& first, const std::string& second) {
    std::string out(1, '[');
    out += first;
    out += ", ";
    out += second;
    out += ']';
    return out;
}

// Pages and members in order, page objects opened and closed around them.
class ObjectWriter {
public:
    void member(PageId page, const std::string& key, const std::string& value) {
        start(page, key);
        out_ += value;
    }
    void member(const JsonMember& m) {
        start(m.page, m.key);
        append_value_json(out_, &m);
    }
    std::string finish() {
        // PAGE_END stands for nothing written yet, so an empty list, or two lists without a
        // difference, gives an empty object.
        if (page_ == PAGE_END) return "{}\n";
        out_ += "\n  }\n}\n";
        return std::move(out_);
    }

private:
    void start(PageId page, const std::string& key) {
        if (page != page_) {
            // Separators go before what they introduce, so no trailing comma is left when finish()
            // closes the last page.
            out_ += page_ == PAGE_END ? "{\n" : "\n  },\n";
            out_ += "  ";
            append_json_string(out_, page_title(page));
            out_ += ": {\n";
            page_ = page;
        } else {
            out_ += ",\n";
        }
        out_ += "    ";
        append_json_string(out_, key);
        out_ += ": ";
    }

    PageId page_ = PAGE_END;
    std::string out_;
};

}  // namespace

std::string json_string(std::string_view cp437_text) {
    std::string out;
    append_json_string(out, cp437_text);
    return out;
}

std::vector<JsonMember> json_members() {
    std::vector<JsonMember> out;
    // Indices, not pointers, since push_back may move the members of out.
    std::vector<size_t> arrays;  // the members that are arrays, for their next values
    for (const PageValue& v : page_values()) {
        std::string text = json_text(v);
        // A second part is looked up by its joined name, a channel's value by its label. Without
        // an array to join, it falls through and starts a member itself.
        if (v.channel != 0 || v.part == 2) {
            const std::string& key = v.part == 2 ? v.joined : v.label;
            JsonMember* m = nullptr;
            for (size_t i : arrays)
                if (out[i].page == v.page && out[i].key == key) m = &out[i];
            if (m != nullptr) {
                m->values.push_back(std::move(text));
                continue;
            }
        }
        if (v.part == 1 || v.channel != 0) arrays.push_back(out.size());
        if (v.part == 1)
            out.push_back({v.page, v.joined, true, {std::move(text)}});
        else
            out.push_back({v.page, v.label, v.channel != 0, {std::move(text)}});
    }
    return out;
}

std::string customisation_json(const std::vector<JsonMember>& members) {
    ObjectWriter w;
    for (const JsonMember& m : members) w.member(m);
    return w.finish();
}

std::string difference_json(const std::vector<JsonMember>& first, const std::vector<JsonMember>& second) {
    using Key = std::tuple<PageId, std::string>;
    // The maps point into the callers' vectors, which stay unchanged here; of duplicate keys,
    // emplace keeps the first.
    std::map<Key, const JsonMember*> in_first, in_second;
    for (const JsonMember& m : first) in_first.emplace(Key{m.page, m.key}, &m);
    for (const JsonMember& m : second) in_second.emplace(Key{m.page, m.key}, &m);
    auto other = [](const std::map<Key, const JsonMember*>& in, const JsonMember& m) -> const JsonMember* {
        const auto it = in.find(Key{m.page, m.key});
        return it == in.end() ? nullptr : it->second;
    };
    // Pages keep the order the first shows them in; a member only the second shows joins
    // its page there, or a page of its own after the first's.
    std::vector<std::tuple<PageId, std::string, std::string>> rows;
    for (const JsonMember& m : first) {
        const JsonMember* b = other(in_second, m);
        // The array flag counts too: "5" and ["5"] hold the same values but are written
        // differently, so they are listed.
        if (b == nullptr || b->array != m.array || b->values != m.values)
            rows.emplace_back(m.page, m.key, pair_json(value_json(&m), value_json(b)));
    }
    for (const JsonMember& m : second)
        if (other(in_first, m) == nullptr) {
            // The scan runs on to the page's last row: with rows of pages A, A, B, a new member of
            // A goes in at index 2, before B. That keeps the page together for ObjectWriter. The
            // position is searched afresh for each member because insert invalidates iterators.
            auto at = rows.end();
            for (auto it = rows.begin(); it != rows.end(); ++it)
                if (std::get<0>(*it) == m.page) at = it + 1;
            rows.insert(at, {m.page, m.key, pair_json("null", value_json(&m))});
        }
    ObjectWriter w;
    for (const auto& [page, key, value] : rows) w.member(page, key, value);
    return w.finish();
}

}  // namespace quillon
