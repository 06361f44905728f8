#include "fields/page_layouts.h"

namespace quillon {

namespace {
// The pages hold no fields yet: their layouts come with the field screens.
constexpr FieldDef no_fields[] = {FieldDef{}};
}  // namespace

FieldList page_fields(PageId) { return FieldList{no_fields, 0}; }

const FieldDef* find_field(PageId page, const ParamDef& param) {
    const FieldList list = page_fields(page);
    for (int i = 0; i < list.count && !list.fields[i].empty(); ++i)
        if (list.fields[i].param == &param) return &list.fields[i];
    return nullptr;
}

void redraw_field(const FieldDef& field) {
    if (field.display != nullptr && field.applies()) field.display(field);
}

void redraw_field(PageId page, const ParamDef& param) {
    if (const FieldDef* f = find_field(page, param)) redraw_field(*f);
}

}  // namespace quillon
