#include "cells/colour.h"

#include <array>
#include <cmath>

namespace {

constexpr double pi = 3.14159265358979323846;

double radians(double degrees) { return degrees * pi / 180; }

double degrees(double radians) { return radians * 180 / pi; }

// CIELAB's cube root, with its linear part near black.
double lab_f(double t) {
  constexpr double epsilon = 216.0 / 24389;  // (6/29)^3
  constexpr double kappa = 24389.0 / 27;     // (29/3)^3
  return t > epsilon ? std::cbrt(t) : (kappa * t + 16) / 116;
}

double chroma(double a, double b) { return std::sqrt(a * a + b * b); }

double seventh_power(double x) {
  const double x2 = x * x;
  return x2 * x2 * x2 * x;
}

// The cosines and sines of the hue offsets of T, in degrees.
const double cos30 = std::cos(radians(30));
const double sin30 = std::sin(radians(30));
const double cos6 = std::cos(radians(6));
const double sin6 = std::sin(radians(6));
const double cos63 = std::cos(radians(63));
const double sin63 = std::sin(radians(63));

// A hue angle in degrees, 0 to 360; 0 where there is no chroma.
double hue(double b, double a) {
  if (a == 0 && b == 0) return 0;
  const double h = degrees(std::atan2(b, a));
  return h < 0 ? h + 360 : h;
}

}  // namespace

double linear_from_srgb(int channel) {
  // Every channel is decoded again and again: once each, then looked up.
  static const std::array<double, 256> table = [] {
    std::array<double, 256> light;
    for (int v = 0; v < 256; ++v) light[v] = linear_from_srgb_value(v / 255.0);
    return light;
  }();
  return table[channel];
}

int srgb_from_linear(double light) {
  return static_cast<int>(
      std::floor(srgb_value_from_linear(light) * 255 + 0.5));
}

double linear_from_srgb_value(double c) {
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double srgb_value_from_linear(double light) {
  if (!(light > 0)) return 0;
  if (light >= 1) return 1;
  return light <= 0.0031308 ? 12.92 * light
                            : 1.055 * std::pow(light, 1 / 2.4) - 0.055;
}

Lab lab_from_srgb(int red, int green, int blue) {
  return lab_from_linear(linear_from_srgb(red), linear_from_srgb(green),
                         linear_from_srgb(blue));
}

Lab lab_from_linear(double r, double g, double b) {
  // sRGB's primaries to XYZ, and D65's white as those primaries add up.
  const double x = 0.4124564 * r + 0.3575761 * g + 0.1804375 * b;
  const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
  const double z = 0.0193339 * r + 0.1191920 * g + 0.9503041 * b;
  const double fx = lab_f(x / 0.9504700);
  const double fy = lab_f(y / 1.0000001);
  const double fz = lab_f(z / 1.0888300);
  Lab lab;
  lab.l = 116 * fy - 16;
  lab.a = 500 * (fx - fy);
  lab.b = 200 * (fy - fz);
  return lab;
}

namespace {

// The pair's a' and C': a* is stretched near the neutral axis, by how
// little chroma the pair has on average.
struct Stretched {
  double a1, a2, c1, c2;
};

Stretched stretched(const Lab& first, const Lab& second) {
  const double mean_chroma =
      (chroma(first.a, first.b) + chroma(second.a, second.b)) / 2;
  const double c7 = seventh_power(mean_chroma);
  const double g = 0.5 * (1 - std::sqrt(c7 / (c7 + 6103515625.0)));  // 25^7
  const double a1 = (1 + g) * first.a;
  const double a2 = (1 + g) * second.a;
  return {a1, a2, chroma(a1, first.b), chroma(a2, second.b)};
}

}  // namespace

double ciede2000_floor(const Lab& first, const Lab& second) {
  const Stretched s = stretched(first, second);
  const double mean_l = (first.l + second.l) / 2;
  const double l50 = (mean_l - 50) * (mean_l - 50);
  const double l =
      (second.l - first.l) / (1 + 0.015 * l50 / std::sqrt(20 + l50));
  const double mean_c = (s.c1 + s.c2) / 2;
  const double c = std::fabs(s.c2 - s.c1) / (1 + 0.045 * mean_c);
  // delta H'^2 = 2 C'1 C'2 (1 - cos delta h') = 2 (C'1 C'2 - a'1 a'2 -
  // b1 b2), and S_H is at most 1 + 0.015 C' x 1.5725 (T's largest value).
  const double h2 = 2 * (s.c1 * s.c2 - s.a1 * s.a2 - first.b * second.b);
  const double h = std::sqrt(h2 > 0 ? h2 : 0) / (1 + 0.015 * mean_c * 1.58);
  // R_T is never above 0 nor below -sqrt(3): the chroma and hue terms with
  // their cross term are at least c^2 + h^2 - sqrt(3) c h while h is above
  // sqrt(3)/2 c, and at least c^2 / 4 however small h is.
  const double rest =
      h > 0.8660254 * c ? c * c + h * h - 1.7320509 * c * h : c * c / 4;
  return std::sqrt(l * l + (rest > 0 ? rest : 0));
}

double ciede2000(const Lab& first, const Lab& second) {
  const Stretched s = stretched(first, second);
  const double a1 = s.a1;
  const double a2 = s.a2;
  const double c1 = s.c1;
  const double c2 = s.c2;
  const double h1 = hue(first.b, a1);
  const double h2 = hue(second.b, a2);

  const double delta_l = second.l - first.l;
  const double delta_c = c2 - c1;
  double delta_h = 0;
  if (c1 * c2 != 0) {
    delta_h = h2 - h1;
    if (delta_h > 180) delta_h -= 360;
    if (delta_h < -180) delta_h += 360;
  }
  const double delta_big_h =
      2 * std::sqrt(c1 * c2) * std::sin(radians(delta_h / 2));

  const double mean_l = (first.l + second.l) / 2;
  const double mean_c = (c1 + c2) / 2;
  // The mean hue, the short way round; with no chroma on one side, the sum.
  double mean_h = h1 + h2;
  if (c1 * c2 != 0) {
    if (std::fabs(h1 - h2) > 180) mean_h += mean_h < 360 ? 360 : -360;
    mean_h /= 2;
  }
  // cos(k h + offset) for k = 1 to 4 from one sine and cosine of h.
  const double angle = radians(mean_h);
  const double cos1 = std::cos(angle);
  const double sin1 = std::sin(angle);
  const double cos2 = 2 * cos1 * cos1 - 1;
  const double sin2 = 2 * sin1 * cos1;
  const double cos3 = cos2 * cos1 - sin2 * sin1;
  const double sin3 = sin2 * cos1 + cos2 * sin1;
  const double cos4 = 2 * cos2 * cos2 - 1;
  const double sin4 = 2 * sin2 * cos2;
  const double t = 1 - 0.17 * (cos1 * cos30 + sin1 * sin30) + 0.24 * cos2 +
                   0.32 * (cos3 * cos6 - sin3 * sin6) -
                   0.20 * (cos4 * cos63 + sin4 * sin63);
  const double from_blue = (mean_h - 275) / 25;
  const double rotation_angle = 30 * std::exp(-from_blue * from_blue);
  const double mean_c7 = seventh_power(mean_c);
  const double rc = 2 * std::sqrt(mean_c7 / (mean_c7 + 6103515625.0));
  const double l50 = (mean_l - 50) * (mean_l - 50);
  const double sl = 1 + 0.015 * l50 / std::sqrt(20 + l50);
  const double sc = 1 + 0.045 * mean_c;
  const double sh = 1 + 0.015 * mean_c * t;
  const double rt = -std::sin(radians(2 * rotation_angle)) * rc;

  const double l = delta_l / sl;
  const double c = delta_c / sc;
  const double h = delta_big_h / sh;
  return std::sqrt(l * l + c * c + h * h + rt * c * h);
}
