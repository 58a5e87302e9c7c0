// The test executable's start-up: like the game's, it registers the outside-service stand-ins before any
// engine is made. A test that needs a fake registers it with Kembra::Implementation<I>::Scoped, which puts
// the stand-in back when the test ends.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "backends/StandIns.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleMock(&argc, argv);
    backends::StandIns::Register();
    return RUN_ALL_TESTS();
}
