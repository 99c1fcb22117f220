// Ordering of two 32-bit masks for the task list's sorting.
#pragma once

#include <cstdint>

// Compares bit 0 first, then 1 to 31: at the first bit where the masks differ
// the result is positive when a has it and negative when b has it; for bit 31
// the other way round (the order the task list has always shown). 0 for equal
// masks. The order is consistent: swapping a and b swaps the sign.
[[nodiscard]] int CompareBitMasks(uint32_t a, uint32_t b);
