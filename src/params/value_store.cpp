#include "params/value_store.h"

#include "params/enhanced_table.h"
#include "params/param_state.h"
#include "params/standard_table.h"

namespace quillon {

namespace detail {

constinit ValueStore values{};

}  // namespace detail

namespace {

constexpr detail::ValueStore START_VALUES{};

bool well_formed(const ParamDef& def) {
    if (const TextValue* t = def.value_if<TextValue>()) return t->well_formed();
    if (const ChoiceValue* c = def.value_if<ChoiceValue>()) return c->index_valid(c->index);
    if (const ChoiceTableValue* t = def.value_if<ChoiceTableValue>()) {
        const int n = choice_count(t->choices);
        for (uint16_t i : t->indexes)
            if (i >= n) return false;
    }
    return true;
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
