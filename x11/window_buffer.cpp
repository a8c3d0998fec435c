#include "app/window_buffer.h"

// Mesa's drivers read the window's size when the context is first made
// current and again only after a swap.
bool bufferKeepsCreatedSize()
{
    return true;
}
