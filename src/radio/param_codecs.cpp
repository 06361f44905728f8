// The EEPROM encodings of parameter rows, by the encoding each row names.
#include <array>

#include "params/param_def.h"

namespace quillon {

namespace {

struct EepromCodec {
    void (*to_eeprom)(const ParamDef&, EepromImageRef image);
    void (*from_eeprom)(const ParamDef&, EepromImageRef image);
};

// Each encoding goes in by its enum as it is written, e.g.
// codecs[EE_FLAG] = {flag_to_eeprom, flag_from_eeprom}.
// A null entry is an absent operation: the image and the value stay as they are.
constexpr std::array<EepromCodec, EE_COUNT> EEPROM_CODECS = [] {
    std::array<EepromCodec, EE_COUNT> codecs{};
    return codecs;
}();

}  // namespace

bool has_eeprom_op(const ParamDef& def) {
    return EEPROM_CODECS[def.eeprom].to_eeprom != nullptr ||
           EEPROM_CODECS[def.eeprom].from_eeprom != nullptr;
}

void to_eeprom(const ParamDef& def, EepromImageRef image) {
    if (const auto op = EEPROM_CODECS[def.eeprom].to_eeprom) op(def, image);
}

void from_eeprom(const ParamDef& def, EepromImageRef image) {
    if (const auto op = EEPROM_CODECS[def.eeprom].from_eeprom) op(def, image);
}

}  // namespace quillon
