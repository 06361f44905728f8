// Command-line options as rows {name, takes a value, apply}: the screens program and the
// command-line jobs read their options through the same matcher, so "--name value",
// "--name=value" and the errors for a missing or unwanted value are the same everywhere.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace quillon {

template <class Target>
struct OptionRow {
    const char* name;
    bool takes_value;
    // Stores the option; returns false with an error for a bad value.
    bool (*apply)(Target& target, std::string_view value, std::string& error);
    // With takes_value false: a value may still follow as "--name=value" (never as the
    // next word); alone, the option is applied with an empty value.
    bool value_optional = false;
};

enum class OptionMatch {
    NONE,   // argv[i] names none of the rows
    TAKEN,  // applied; i is on the option's last word
    BAD,    // a row matched but its value was missing, unwanted or refused; error says why
};

// Matches argv[i] against the rows and applies the row it names. A separate value is
// taken from argv[i + 1], and i moves onto it.
template <class Target>
OptionMatch match_option(std::span<const OptionRow<Target>> rows, int argc, const char* const* argv, int& i,
                         Target& target, std::string& error) {
    std::string_view arg = argv[i];
    std::string_view value;
    bool has_inline_value = false;
    if (const size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
        value = arg.substr(eq + 1);
        arg = arg.substr(0, eq);
        has_inline_value = true;
    }
    const OptionRow<Target>* row = nullptr;
    for (const OptionRow<Target>& r : rows)
        if (arg == r.name) row = &r;
    if (row == nullptr) return OptionMatch::NONE;
    if (row->takes_value && !has_inline_value) {
        if (i + 1 >= argc) {
            error = "option '" + std::string(arg) + "' needs a value";
            return OptionMatch::BAD;
        }
        value = argv[++i];
    } else if (!row->takes_value && has_inline_value && !row->value_optional) {
        error = "option '" + std::string(arg) + "' takes no value";
        return OptionMatch::BAD;
    }
    if (!row->apply(target, value, error)) {
        error = "option '" + std::string(arg) + "': " + error;
        return OptionMatch::BAD;
    }
    return OptionMatch::TAKEN;
}

// The error for an argument no row takes.
inline std::string unknown_argument(std::string_view arg) {
    if (const size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos)
        arg = arg.substr(0, eq);
    return arg.starts_with("-") ? "unknown option '" + std::string(arg) + "'"
                                : "unexpected argument '" + std::string(arg) + "'";
}

}  // namespace quillon
