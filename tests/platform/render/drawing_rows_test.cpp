/*
 * Checks the copying of a drawing for one band of rows, which leaves out shapes that cannot paint
 * there. A table tests single shapes against a band, where keeping too much is allowed but
 * dropping a visible shape is not. A second test rasterizes a busy picture twice, once with shapes
 * left out and once with everything kept, and demands equal pixels.
 */
#include "platform/render/drawing_rows.h"

#include <sstream>

#include "platform/content/content.h"
#include "platform/engine_test.h"
#include "platform/render/rasterizer.h"

namespace vornic {
namespace {

/// The drawing copied for the rows, printed.
std::string CopiedForRows(const std::string& shapes, double top, double bottom) {
  // The shapes need a root element to be parsed. Raw format adds no indentation or line breaks to
  // the result.
  pugi::xml_document drawing;
  drawing.load_string(("<svg width=\"1000\" height=\"1000\">" + shapes + "</svg>").c_str());
  pugi::xml_document copy;
  CopyForRows(drawing.child("svg"), top, bottom, copy);
  std::ostringstream text;
  copy.print(text, "", pugi::format_raw);
  return text.str();
}

TEST(DrawingRows, AShapeIsLeftOutOnlyWhenItSurelyPaintsNothingInTheBand) {
  struct Case {
    // The literals use svg as delimiter because an attribute such as rotate(90) followed by its
    // quote would end a plain raw string.
    const char* shape;
    double top;
    double bottom;
    bool kept;
  };
  // Extents decide where they can be worked out: a circle at 95 with radius 10 reaches 105 and
  // stays for rows from 100, one at 50 ends at 60 and goes. Under translate 300 and scale 2 the
  // circle covers 310 to 330, so a band ending at 310 still keeps it. A percentage, a turn, an id,
  // a transform in a style or a path with a number missing keeps the shape, however far off its
  // plain coordinates look.
  constexpr Case kCases[] = {
      {R"svg(<circle cy="50" r="10"/>)svg", 100, 200, false},
      {R"svg(<circle cy="95" r="10"/>)svg", 100, 200, true},
      {R"svg(<rect y="300" height="50" width="10"/>)svg", 100, 200, false},
      {R"svg(<rect y="90%" height="1" width="10"/>)svg", 0, 10, true},
      {R"svg(<polygon points="0,10 5,20 10,500"/>)svg", 300, 310, true},
      // Radii too small for the ends grow: turned upright, this arc reaches 500 below and above.
      {R"svg(<path d="M0 0 A100 1 90 0 1 10 0"/>)svg", 300, 400, true},
      {R"svg(<path d="M0 0 a100 100 0 0 0 10 0"/>)svg", 300, 400, false},
      // The smooth curve's first control point mirrors the one before, and bends it down to 44.
      {R"svg(<path d="M0 0 C0 0 0 -100 0 0 S0 0 0 0"/>)svg", 40, 60, true},
      {R"svg(<path d="M0 0 q0 100 0 0 t0 0"/>)svg", 40, 60, true},
      {R"svg(<path d="M0 0 q0 100 0 0 t0 0"/>)svg", 110, 200, false},
      {R"svg(<path d="M0 0 h10 v30 H0 V0 z m0 500 l5 5"/>)svg", 600, 700, false},
      {R"svg(<path d="M0 0 h10 v30 H0 V0 z m0 500 l5 5"/>)svg", 500, 501, true},
      // A wide stroke's miter reaches twice its width beyond the line.
      {R"svg(<path d="M0 0 L100 0" stroke="red" stroke-width="40"/>)svg", 60, 90, true},
      {R"svg(<path d="M0 0 L100 0" style="stroke-width: 40"/>)svg", 60, 70, true},
      {R"svg(<path d="M0 0 L100 0" style="stroke-width: 40"/>)svg", 90, 100, false},
      {R"svg(<g transform="translate(0 300) scale(2)"><circle cy="10" r="5"/></g>)svg", 305, 310, true},
      {R"svg(<g transform="translate(0 300) scale(2)"><circle cy="10" r="5"/></g>)svg", 0, 50, false},
      {R"svg(<g transform="translate(0 300)"><circle cy="0" r="5" transform="scale(1 -1)"/></g>)svg", 290, 300, true},
      {R"svg(<g transform="rotate(90)"><circle cy="0" r="1"/></g>)svg", 500, 600, true},
      {R"svg(<circle id="sun" cy="0" r="1"/>)svg", 500, 600, true},
      {R"svg(<circle cy="0" r="1" style="transform: translate(0, 550px)"/>)svg", 500, 600, true},
      {R"svg(<path d="M0 0 L5 5 10"/>)svg", 500, 600, true},
  };
  for (const Case& test : kCases) {
    const std::string copy = CopiedForRows(test.shape, test.top, test.bottom);
    // Looks for the shape's own tag, as an enclosing group could remain in the copy with nothing
    // in it.
    const bool kept = copy.find("<circle") != std::string::npos || copy.find("<rect") != std::string::npos ||
                      copy.find("<path") != std::string::npos || copy.find("<polygon") != std::string::npos;
    EXPECT_EQ(kept, test.kept) << test.shape << " in rows " << test.top << " to " << test.bottom;
  }
}

class DrawingInBands : public EngineTest {};

// Every kind of shape, spread over the height, many of them on the edges between bands.
TEST_F(DrawingInBands, PaintTheSamePixelsAsWhenNothingIsLeftOut) {
  // The background spans the full height, so it belongs to every band.
  std::string shapes = R"svg(<rect width="400" height="400" fill="#123"/>)svg";
  for (int i = 0; i < 16; ++i) {
    const int y = i * 25;
    // Steps of 25 over 16 rounds spread the shapes from 0 to 375 in a drawing 400 high.
    shapes += fmt::format(R"svg(<circle cx="{0}" cy="{1}" r="9" fill="#f80" opacity="0.7"/>)svg", 20 + i * 20, y);
    shapes +=
        fmt::format(R"svg(<path d="M{0} {1} q 10 -30 20 0 t 20 0 c 5 10 10 10 15 0 s 10 -10 15 0 a 8 20 30 1 1 )svg"
                    R"svg(10 5 z" fill="#4c8" stroke="#fff" stroke-width="3" stroke-linejoin="miter"/>)svg",
                    i * 20, y + 12);
    shapes += fmt::format(R"svg(<g transform="translate(300 {0}) scale(0.5)"><ellipse cx="40" cy="10" rx="30" )svg"
                          R"svg(ry="14" fill="#88f"/><polyline points="0,0 20,30 40,-10" stroke="#ff0" fill="none" )svg"
                          R"svg(stroke-width="6"/></g>)svg",
                          y);
    shapes +=
        fmt::format(R"svg(<line x1="0" y1="{0}" x2="400" y2="{1}" stroke="#f0f" stroke-width="2"/>)svg", y, y + 7);
  }
  // Wide strokes whose lines lie just past the edge of a band of 115 rows, and paint into it.
  for (int edge = 1; edge < 7; ++edge) {
    // 800 rows for 400 units make 2 rows a unit, so a band edge falls every 57.5 units. The line
    // lies 5 past the edge and its stroke reaches 10 to either side, so it paints 5 units back
    // into the band before.
    shapes += fmt::format(R"svg(<path d="M0 {0} L400 {0}" stroke="#0ff" stroke-width="20"/>)svg", edge * 57.5 + 5);
  }
  const auto write = [&](const std::string& name, const std::string& inside) {
    content.Write("art/" + name + ".svg",
                  R"svg(<svg width="400" height="400" viewBox="0 0 400 400">)svg" + inside + "</svg>");
  };
  // The same shapes are written twice. The turn by 0 degrees in the second picture moves nothing
  // but keeps every shape, which makes it the reference.
  write("shapes", shapes);
  // Nothing under a turn can be left out.
  write("kept", R"svg(<g transform="rotate(0)">)svg" + shapes + "</g>");
  // The pictures are written before the engine starts on the folder; the scene itself can be
  // empty.
  Start("");

  // Large enough to be rasterized in bands.
  const PixelImage banded = RasterizePicture(Content::FindPicture("shapes"), 600, 800);
  const PixelImage whole = RasterizePicture(Content::FindPicture("kept"), 600, 800);
  // Has to stop the test on a mismatch, since the loops below index both images by the size of the
  // first.
  ASSERT_EQ(banded.Size(), whole.Size());
  int differing = 0;
  for (int y = 0; y < banded.Height(); ++y) {
    // A comparison adds 1 for each pixel that differs, so a failure tells how many there are.
    for (int x = 0; x < banded.Width(); ++x) differing += banded.Row(y)[x] != whole.Row(y)[x];
  }
  EXPECT_EQ(differing, 0);

  pugi::xml_document drawing;
  drawing.load_string((R"svg(<svg viewBox="0 0 400 400">)svg" + shapes + "</svg>").c_str());
  pugi::xml_document band;
  // Equal pixels would also result if nothing were ever left out. A band of 50 out of 400 units
  // must therefore keep less than half of the shapes.
  CopyForRows(drawing.child("svg"), 0, 50, band);
  EXPECT_LT(std::distance(band.child("svg").begin(), band.child("svg").end()),
            std::distance(drawing.child("svg").begin(), drawing.child("svg").end()) / 2);
}

}  // namespace
}  // namespace vornic
