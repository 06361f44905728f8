// The report's print operations of parameter rows, by the print kind each row names.
#include <array>

#include "params/param_def.h"

namespace quillon {

namespace {

using PrintOp = void (*)(const FieldDef&, const ParamDef&, PrinterStream&);

// Each kind goes in by its enum as it is written, e.g. ops[PK_TEXT] = print_text.
// A null entry is an absent operation: the row is not printed.
constexpr std::array<PrintOp, PK_COUNT> PRINT_OPS = [] {
    std::array<PrintOp, PK_COUNT> ops{};
    return ops;
}();

}  // namespace

bool has_print(const ParamDef& def) { return PRINT_OPS[def.print] != nullptr; }

void print_param(const FieldDef& field, const ParamDef& def, PrinterStream& out) {
    if (const PrintOp op = PRINT_OPS[def.print]) op(field, def, out);
}

}  // namespace quillon
