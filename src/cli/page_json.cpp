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
    if (last == std::string_view::npos) return {};
    const size_t first = v.field != nullptr && v.field->display == show_text ? 0 : text.find_first_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

std::string value_json(const JsonMember* m) {
    if (m == nullptr) return "null";
    if (!m->array) return json_string(m->values.front());
    std::string out = "[";
    for (size_t i = 0; i < m->values.size(); ++i) out += (i ? ", " : "") + json_string(m->values[i]);
    return out + "]";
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
        if (page != page_) {
            out_ += page_ == PAGE_END ? "{\n" : "\n  },\n";
            out_ += "  " + json_string(page_title(page)) + ": {\n";
            page_ = page;
        } else {
            out_ += ",\n";
        }
        out_ += "    " + json_string(key) + ": " + value;
    }
    std::string finish() { return page_ == PAGE_END ? "{}\n" : out_ + "\n  }\n}\n"; }

private:
    PageId page_ = PAGE_END;
    std::string out_;
};

}  // namespace

std::string json_string(std::string_view cp437_text) {
    std::string out = "\"";
    for (char ch : cp437_text) {
        const auto b = static_cast<unsigned char>(ch);
        if (b == '"' || b == '\\') {
            out += '\\';
            out += ch;
        } else if (b < 0x20 || b == 0x7F) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04X", unsigned{b});
            out += esc;
        } else {
            out += utf8_from_cp437(std::string_view(&ch, 1));
        }
    }
    return out + "\"";
}

std::vector<JsonMember> json_members() {
    std::vector<JsonMember> out;
    for (const PageValue& v : page_values()) {
        const std::string text = json_text(v);
        if (v.channel != 0 || v.part == 2) {
            const std::string& key = v.part == 2 ? v.joined : v.label;
            JsonMember* m = nullptr;
            for (JsonMember& e : out)
                if (e.page == v.page && e.key == key && e.array) m = &e;
            if (m != nullptr) {
                m->values.push_back(text);
                continue;
            }
        }
        if (v.part == 1)
            out.push_back({v.page, v.joined, true, {text}});
        else
            out.push_back({v.page, v.label, v.channel != 0, {text}});
    }
    return out;
}

std::string customisation_json(const std::vector<JsonMember>& members) {
    ObjectWriter w;
    for (const JsonMember& m : members) w.member(m.page, m.key, value_json(&m));
    return w.finish();
}

std::string difference_json(const std::vector<JsonMember>& first, const std::vector<JsonMember>& second) {
    using Key = std::tuple<PageId, std::string>;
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
        if (b == nullptr || b->array != m.array || b->values != m.values)
            rows.emplace_back(m.page, m.key, pair_json(value_json(&m), value_json(b)));
    }
    for (const JsonMember& m : second)
        if (other(in_first, m) == nullptr) {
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
