#include "params/value_store.h"

#include <variant>

#include "params/enhanced_table.h"
#include "params/param_state.h"
#include "params/standard_table.h"

namespace quillon {

namespace detail {

constinit ValueStore values{};

}  // namespace detail

namespace {

constexpr detail::ValueStore START_VALUES{};

// Only texts and choices can take a shape their editors never give them.
bool shape_ok(TextValue* t) { return t->well_formed(); }
bool shape_ok(ChoiceValue* c) { return c->index_valid(c->index); }
bool shape_ok(ChoiceTableValue* t) {
    const int n = choice_count(t->choices);
    for (uint16_t i : t->indexes)
        if (i >= n) return false;
    return true;
}
template <class V>
bool shape_ok(V) {
    return true;
}

// One dispatch on the row's shape: the check runs over every row after each decode.
bool well_formed(const ParamDef& def) {
    return std::visit([](auto value) { return shape_ok(value); }, def.value);
}

}  // namespace

void reset_params() { detail::values = START_VALUES; }

const ParamDef* first_malformed_value() {
    for (ParamTable table : {standard::table(), enhanced::table()})
        for (const ParamDef& def : table)
            if (!well_formed(def)) return &def;
    return nullptr;
}

}  // namespace quillon
