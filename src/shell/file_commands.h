// The commands of the file page: listing the stored data files, loading and saving.
#pragma once

#include "pages/page_types.h"

namespace quillon {

PageDef list_files_command(PageDef page);
PageDef load_data_command(PageDef page);
PageDef save_data_command(PageDef page);

// No stored-files search under way.
void reset_file_commands();

}  // namespace quillon
