// The program may be started with stdin, stdout or stderr closed (`zelvocat 2>&-`). Whatever it
// opens next would then get one of those numbers: the terminal as fd 2 would be replaced by
// the stderr capture, a catalog file as fd 1 would receive output meant for the screen.
#pragma once

namespace platform {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed, so every later open gets
// a number above 2. Call it first thing in main, before anything is opened.
void FillClosedStandardStreams();

// Under a file size limit (ulimit -f) a write past it fails with EFBIG, as on a full disk,
// instead of ending the program by SIGXFSZ: a page being saved gives its error and the old
// page is kept, output that cannot be written ends with its error line. Programs started
// from here get the default back.
void LetWritesFailAtTheFileSizeLimit();

}  // namespace platform
