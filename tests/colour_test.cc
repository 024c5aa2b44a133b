#include "cells/colour.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Sharma, Wu and Dalal, "The CIEDE2000 Color-Difference Formula:
// Implementation Notes, Supplementary Test Data, and Mathematical
// Observations", Color Research and Application 30 (2005), table 1: every
// pair, with its published difference to four decimals.
struct Pair {
  Lab first;
  Lab second;
  double difference;
};

const Pair sharma_table[] = {
    {{50.0000, 2.6772, -79.7751}, {50.0000, 0.0000, -82.7485}, 2.0425},
    {{50.0000, 3.1571, -77.2803}, {50.0000, 0.0000, -82.7485}, 2.8615},
    {{50.0000, 2.8361, -74.0200}, {50.0000, 0.0000, -82.7485}, 3.4412},
    {{50.0000, -1.3802, -84.2814}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, -1.1848, -84.8006}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, -0.9009, -85.5211}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, 0.0000, 0.0000}, {50.0000, -1.0000, 2.0000}, 2.3669},
    {{50.0000, -1.0000, 2.0000}, {50.0000, 0.0000, 0.0000}, 2.3669},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0009}, 7.1792},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0010}, 7.1792},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0011}, 7.2195},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0012}, 7.2195},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0009, -2.4900}, 4.8045},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0010, -2.4900}, 4.8045},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0011, -2.4900}, 4.7461},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 0.0000, -2.5000}, 4.3065},
    {{50.0000, 2.5000, 0.0000}, {73.0000, 25.0000, -18.0000}, 27.1492},
    {{50.0000, 2.5000, 0.0000}, {61.0000, -5.0000, 29.0000}, 22.8977},
    {{50.0000, 2.5000, 0.0000}, {56.0000, -27.0000, -3.0000}, 31.9030},
    {{50.0000, 2.5000, 0.0000}, {58.0000, 24.0000, 15.0000}, 19.4535},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.1736, 0.5854}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.2972, 0.0000}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 1.8634, 0.5757}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.2592, 0.3350}, 1.0000},
    {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    {{63.0109, -31.0961, -5.8663}, {62.8187, -29.7946, -4.0864}, 1.2630},
    {{61.2901, 3.7196, -5.3901}, {61.4292, 2.2480, -4.9620}, 1.8731},
    {{35.0831, -44.1164, 3.7933}, {35.0232, -40.0716, 1.5901}, 1.8645},
    {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
    {{36.4612, 47.8580, 18.3852}, {36.2715, 50.5065, 21.2231}, 1.4146},
    {{90.8027, -2.0831, 1.4410}, {91.1528, -1.6435, 0.0447}, 1.4441},
    {{90.9257, -0.5406, -0.9208}, {88.6381, -0.8985, -0.7239}, 1.5381},
    {{6.7747, -0.2908, -2.4247}, {5.8714, -0.0985, -2.2286}, 0.6377},
    {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
};

TEST(Ciede2000, EveryPairOfThePublishedTableEitherWayRound) {
  int row = 0;
  for (const Pair& pair : sharma_table) {
    ++row;
    EXPECT_NEAR(ciede2000(pair.first, pair.second), pair.difference, 0.00005)
        << "row " << row;
    EXPECT_NEAR(ciede2000(pair.second, pair.first), pair.difference, 0.00005)
        << "row " << row << ", the other way round";
  }
}

// The floor the nearest look's search rules candidates out by must never
// be above the difference itself: on the published pairs, on colours of
// every kind, and where a hue term is largest (the blues, where R_T is).
TEST(Ciede2000, TheFloorIsNeverAboveTheDifference) {
  for (const Pair& pair : sharma_table) {
    EXPECT_LE(ciede2000_floor(pair.first, pair.second),
              ciede2000(pair.first, pair.second));
  }
  std::mt19937 random(2005);
  std::uniform_real_distribution<double> lightness(0, 100);
  std::uniform_real_distribution<double> axis(-128, 128);
  std::uniform_real_distribution<double> near(-3, 3);
  for (int i = 0; i < 200000; ++i) {
    const Lab first{lightness(random), axis(random), axis(random)};
    // Half the pairs far apart, half close, where the bound is tightest.
    const Lab second = i % 2 == 0
                           ? Lab{lightness(random), axis(random), axis(random)}
                           : Lab{first.l + near(random), first.a + near(random),
                                 first.b + near(random)};
    const double floor = ciede2000_floor(first, second);
    const double difference = ciede2000(first, second);
    ASSERT_LE(floor, difference * (1 + 1e-12))
        << first.l << " " << first.a << " " << first.b << " / " << second.l
        << " " << second.a << " " << second.b;
  }
}

// sRGB colours in CIELAB under D65 as colour references publish them.
TEST(LabFromSrgb, PublishedValues) {
  struct Case {
    int rgb[3];
    Lab lab;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{255, 255, 255}, {100, 0, 0}},
      {{255, 0, 0}, {53.2408, 80.0925, 67.2032}},
      {{0, 255, 0}, {87.7347, -86.1827, 83.1793}},
      {{0, 0, 255}, {32.2970, 79.1875, -107.8602}},
      {{128, 128, 128}, {53.5850, 0, 0}},
  };
  for (const Case& c : cases) {
    const Lab lab = lab_from_srgb(c.rgb[0], c.rgb[1], c.rgb[2]);
    SCOPED_TRACE(testing::Message()
                 << c.rgb[0] << " " << c.rgb[1] << " " << c.rgb[2]);
    EXPECT_NEAR(lab.l, c.lab.l, 0.001);
    EXPECT_NEAR(lab.a, c.lab.a, 0.001);
    EXPECT_NEAR(lab.b, c.lab.b, 0.001);
  }
}

TEST(SrgbTransfer, DecodesAndEncodesBack) {
  EXPECT_EQ(linear_from_srgb(0), 0);
  EXPECT_EQ(linear_from_srgb(255), 1);
  EXPECT_NEAR(linear_from_srgb(10), 10 / 255.0 / 12.92, 1e-12);  // linear part
  EXPECT_NEAR(linear_from_srgb(128), 0.2158605, 1e-7);
  for (int v = 0; v < 256; ++v) {
    EXPECT_EQ(srgb_from_linear(linear_from_srgb(v)), v);
  }
  // Half a cell of white on black, as a screen's light adds up.
  EXPECT_EQ(srgb_from_linear(0.5), 188);
  EXPECT_EQ(srgb_from_linear(-0.1), 0);
  EXPECT_EQ(srgb_from_linear(1.5), 255);
}

}  // namespace
