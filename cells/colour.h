#ifndef QUORVEL_CELLS_COLOUR_H_
#define QUORVEL_CELLS_COLOUR_H_

// Colour as a person sees it on a screen: light adds up linearly, so
// averages and mixes are taken in linear light (the sRGB transfer function
// decoded), and how far apart two colours look is CIEDE2000 in CIELAB
// under D65, sRGB's white.

// An sRGB channel (0 to 255) as linear light, 0 to 1.
double linear_from_srgb(int channel);

// Linear light (0 to 1, clamped) as an sRGB channel, rounded half up.
int srgb_from_linear(double light);

// The same two for an sRGB value from 0 to 1 (a 16-bit sample / 65535),
// unrounded.
double linear_from_srgb_value(double value);
double srgb_value_from_linear(double light);

struct Lab {
  double l = 0;
  double a = 0;
  double b = 0;
};

// The sRGB colour red, green, blue (0 to 255 each) in CIELAB (D65).
Lab lab_from_srgb(int red, int green, int blue);

// The same for a colour in linear light, each channel 0 to 1.
Lab lab_from_linear(double red, double green, double blue);

// The CIEDE2000 colour difference (Sharma, Wu and Dalal, 2005), with the
// parametric factors kL, kC and kH at 1.
double ciede2000(const Lab& first, const Lab& second);

// A floor under ciede2000(first, second), cheap beside it since it needs no
// trigonometry: the lightness term exactly, the chroma term exactly, and
// the least the hue term and the rotation term can add to them.
double ciede2000_floor(const Lab& first, const Lab& second);

#endif  // QUORVEL_CELLS_COLOUR_H_
