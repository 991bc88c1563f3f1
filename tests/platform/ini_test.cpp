#include "platform/ini.h"

#include <gmock/gmock.h>

#ifdef __SANITIZE_ADDRESS__
extern "C" std::size_t __sanitizer_get_current_allocated_bytes(); // Not in every compiler's headers.
#else
#include <malloc.h>
#endif

namespace platform {
namespace {

/// The bytes that the program holds from the allocator, not counting what the allocator keeps for itself.
std::size_t heapInUse() {
#ifdef __SANITIZE_ADDRESS__
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

TEST(Ini, AValueChangedAgainAndAgainTakesNoMoreMemory) {
    Ini ini("[game]\nstardust=1\nrank=2\n");
    const std::string longValue(4096, 'x');
    const std::size_t before = heapInUse();
    for (int i = 0; i < 20000; ++i) ini.setText("game", "stardust", longValue + std::to_string(i % 2));
    EXPECT_LT(heapInUse(), before + (1 << 20)) << "a long game's saves would grow without bound";
}

TEST(Ini, AChangedValueKeepsItsPlaceAndItsComment) {
    Ini ini("[game]\n; the player's money\nstardust=1\nrank=2\n\n[planets]\nname1=Styx\n");
    ini.setNumber("game", "stardust", 7);
    ini.setNumber("game", "level", 3);
    EXPECT_EQ(ini.serialised(),
              "[game]\n\n; the player's money\nstardust=7\nrank=2\nlevel=3\n\n\n[planets]\nname1=Styx\n");
}

} // namespace
} // namespace platform
