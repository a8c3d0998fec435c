#ifndef TINTPAIR_CORE_STD_STREAMS_H
#define TINTPAIR_CORE_STD_STREAMS_H

namespace tintpair {

// Makes the console safe to print to whatever the program was started with:
// a closed descriptor 0, 1 or 2 is opened on /dev/null, a reader that goes
// away costs only the lines it misses, and stdout holds no buffer. Called
// first in main, before the toolkit opens anything.
void prepareStandardStreams();

}  // namespace tintpair

#endif
