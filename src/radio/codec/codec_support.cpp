/*
 * Looks up what the channel encodings share, reading the parameters afresh at each call; changing
 * the radio type between encoding and decoding therefore moves where records are sought.
 */
#include "radio/codec/codec_support.h"

#include "params/choice_lists.h"
#include "params/enhanced_table.h"

namespace quillon::codec {

int channels_in_use() { return enhanced::no_of_channels().number().value; }

int channel_record_size() {
    // "Radio Type" indexes: 0 unknown, 1 HQ520, 2 HQ521, 3 HQ523.
    return enhanced::radio_type().choice().index >= RADIO_TYPE_HQ521 ? ENHANCED_RECORD_SIZE : STANDARD_RECORD_SIZE;
}

// For codes 5, 7, 5 a search for 5 gives 2. The list must end with an item of empty text.
int last_item_with_code(const ChoiceItem* list, unsigned code) {
    int found = -1;
    for (int i = 0; !list[i].text.empty(); ++i)
        if (list[i].code == code) found = i;
    return found;
}

}  // namespace quillon::codec
