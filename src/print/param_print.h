// How parameter rows are printed in the report, by their PrintKind.
#pragma once

namespace quillon {

struct FieldDef;
struct ParamDef;
class PrinterStream;

// Prints the row at the field's place; a row without a print kind prints nothing.
void print_param(const FieldDef& field, const ParamDef& def, PrinterStream& out);
bool has_print(const ParamDef& def);

}  // namespace quillon
