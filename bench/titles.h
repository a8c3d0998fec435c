#ifndef TINTPAIR_BENCH_TITLES_H
#define TINTPAIR_BENCH_TITLES_H

// The baselines' window titles. The driver finds each program's window by its
// title, and they are as long as tintpair's so setting one costs the same.
inline constexpr char kBareWindowTitle[] = "bench  bare window baseline: clear and swap only; a drag asks for a frame";
inline constexpr char kTriangleWindowTitle[] =
    "bench  one-triangle baseline: one blended triangle; drag asks for a frame";

#endif
