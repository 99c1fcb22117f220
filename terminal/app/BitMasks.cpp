#include "BitMasks.h"

// The difference of the two bits as a signed 32-bit number puts bit 31 first
// when b has it; that order is kept, but as +1/-1, so that the comparison
// stays antisymmetric (the plain difference is negative both ways at bit 31).
int CompareBitMasks(uint32_t a, uint32_t b)
{
    for (int bit = 0; bit < 32; ++bit) {
        const uint32_t mask = 1u << bit;
        if ((a & mask) == (b & mask))
            continue;
        const int aHasIt = (a & mask) != 0 ? 1 : -1;
        return bit == 31 ? -aHasIt : aHasIt;
    }
    return 0;
}
