// Standard input, output and error kept taken at start-up. A program started with one of
// them closed would otherwise give that descriptor number to the first file it opens (a
// radio's image, a port, a data file) and write its messages or results into that file.
#pragma once

namespace quillon {

// Puts /dev/null, opened for reading only, on each of descriptors 0, 1 and 2 that is
// closed: what is written there then fails, as a write to a closed stream does, and a job
// that has a result to give reports it. False when one could not be put there.
bool hold_standard_streams();

}  // namespace quillon
