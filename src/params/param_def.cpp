/*
 * Holds the wrong-shape error of the row accessors and the forward search through a save list.
 */
#include "params/param_def.h"

#include <stdexcept>
#include <string>

namespace quillon {

void ParamDef::wrong_shape(const char* shape) const {
    throw std::logic_error("parameter \"" + std::string(label) + "\" (#" +
                           std::to_string(param_no) + ") has no " + shape + " value");
}

size_t find_file_entry(SaveList list, size_t from, uint16_t param_no) {
    // Headings share number 0 with the Standard order code; the codec test passes over them.
    for (size_t i = from; i < list.size(); ++i)
        if (list[i]->param_no == param_no && list[i]->file != nullptr) return i;
    return list.size();
}

}  // namespace quillon
