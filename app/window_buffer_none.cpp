#include "app/window_buffer.h"

// A browser's canvas, and a window elsewhere, gets a buffer of its size now.
bool bufferKeepsCreatedSize()
{
    return false;
}
