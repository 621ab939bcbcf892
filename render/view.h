#ifndef PLENKO_RENDER_VIEW_H
#define PLENKO_RENDER_VIEW_H

// How the client area shows the domain: the one map between pixels and
// domain points that the drawing and the mouse both use. Pixels count from
// the top left, y downwards, pixel (i, j) covering [i, i+1) x [j, j+1);
// the domain has y upwards. The domain is a rectangle 1 wide and H tall,
// the unit square among them, or a period of that shape, shown alone or with its eight neighbouring
// copies around it: at zoom 1 what is shown is centred and as large as the
// client area allows at its own aspect, or, stretched, covers the area.
// Everything is in double precision: deep in a zoom a float cannot tell
// neighbouring pixels apart.
class View {
public:
  struct Xy {
    double x, y;
  };
  struct Box {
    double x0, y0, x1, y1;
  };

  static constexpr double min_zoom = 0.25;
  // Deep enough for one cell of ten million generators to fill the view,
  // not so deep that float generators stand more than a pixel apart.
  static constexpr double max_zoom = 16384;

  void resize(int width, int height);
  // Device pixels per pixel of the desktop's layout: 2 on a screen scaled
  // by 2, where lines and dots are drawn twice as wide to look the same.
  void set_pixel_ratio(double ratio) { device_ratio = ratio; }
  void set_stretched(bool on) { stretch = on; }
  // The domain's height, and whether its neighbouring copies show too.
  void set_domain(double height, bool with_copies);
  void fit();
  // Without pixels there is no scale, and a zoom or a pan leaves the view as
  // it was: dividing by the scale would make its centre infinite for good.
  // Keeps the domain point under the pixel (px, py) where it is.
  void zoom_about(double px, double py, double factor);
  // Moves the picture by (dx, dy) pixels.
  void pan(double dx, double dy);

  int width() const { return w; }
  int height() const { return h; }
  bool has_pixels() const { return w > 0 && h > 0; }
  bool stretched() const { return stretch; }
  bool copies_shown() const { return copies; }
  double pixel_ratio() const { return device_ratio; }
  // A width or size of `pixels` layout pixels, in the device pixels drawn.
  float device_pixels(float pixels) const { return float(pixels * device_ratio); }
  double domain_height() const { return domain_h; }
  double zoom() const { return magnification; }
  Xy centre() const { return mid; }
  // Pixels per domain unit along each axis.
  double scale_x() const;
  double scale_y() const;

  bool operator==(const View& o) const
  {
    return w == o.w && h == o.h && stretch == o.stretch && magnification == o.magnification &&
           mid.x == o.mid.x && mid.y == o.mid.y && domain_h == o.domain_h && copies == o.copies &&
           device_ratio == o.device_ratio;
  }
  bool operator!=(const View& o) const { return !(*this == o); }

  Xy to_domain(double px, double py) const;
  Xy to_pixel(double x, double y) const;
  // The domain rectangle that the client area shows.
  Box visible() const;
  // The domain, with its copies when they show: what is drawn on white.
  Box shown() const;
  // The part of the domain to build layers for: copies show all of it.
  Box to_build() const;

private:
  double fit_scale_x() const;
  double fit_scale_y() const;
  void keep_shown_in_sight();
  int tiles() const { return copies ? 3 : 1; }

  int w = 0, h = 0;
  bool stretch = false;
  double magnification = 1;
  Xy mid{0.5, 0.5};
  double domain_h = 1;
  bool copies = false;
  double device_ratio = 1;
};

#endif
