#include "platform/clock.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono;

TEST(ClockTest, TheNextSecondIsWhereTheWallClockTicksNotOneSecondLater) {
  const steady_clock::time_point steady{seconds(1000)};
  struct Case {
    system_clock::duration wall;
    steady_clock::duration wait;
  };
  for (const Case c :
       {Case{seconds(5) + milliseconds(300), milliseconds(700)}, Case{seconds(5), seconds(1)},
        Case{seconds(5) + nanoseconds(999'999'999), nanoseconds(1)},
        Case{-milliseconds(250), milliseconds(250)}}) {
    EXPECT_EQ(platform::NextWallSecond(system_clock::time_point{c.wall}, steady), steady + c.wait)
        << duration_cast<milliseconds>(c.wall).count();
  }
}

}  // namespace
